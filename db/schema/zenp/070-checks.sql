-- Tables, columns and the procedure CALCULA_APAGAR read by the consistency
-- checks the export runs before any file is written: the journal in the
-- audit court's chart and its monthly balances, the expense budget lines and
-- commitments with their sub-commitments, suppliers, fund links and bank
-- accounts, payment orders and their split over commitments and cheques, the
-- revenue codes, revenue budget lines and revenue entries.
-- DESDIS and RECDIS come from the main window's file; the tables created
-- here are read by later files too, which add their own columns.

CREATE TABLE CONDIA_TCE (
  UG INTEGER,
  BALCO VARCHAR(21),
  DATAE DATE,
  IE SMALLINT,
  DEBIT NUMERIC(15,2),
  CREDI NUMERIC(15,2)
);

CREATE TABLE CONPLA_TCE_MES (
  UG INTEGER NOT NULL,
  MES VARCHAR(2) NOT NULL,
  BALCO VARCHAR(21) NOT NULL,
  SALDO_INICIAL NUMERIC(15,2),
  CREDI NUMERIC(15,2),
  DEBIT NUMERIC(15,2),
  SALDO_FINAL NUMERIC(15,2),
  CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (UG, MES, BALCO)
);

CREATE TABLE DESPES (
  PKEMP INTEGER NOT NULL,
  PKEMPA INTEGER,
  NEMPG INTEGER,
  FICHA INTEGER,
  CODIF INTEGER,
  CODLO_ANT VARCHAR(8),
  DATAE DATE,
  VADEM NUMERIC(15,2),
  REFORCO CHAR(1),
  ANO_RESTO VARCHAR(4),
  VINGRUPO CHAR(3),
  VINCODIGO CHAR(3),
  DTLIQ DATE,
  VAPAG NUMERIC(15,2),
  DTPAG DATE,
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE TABLE DESSUB (
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  NUMSUBA INTEGER,
  VADEM NUMERIC(15,2),
  DATAE DATE,
  VAPAG NUMERIC(15,2),
  DTPAG DATE,
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

CREATE TABLE DESFOR (
  CODIF INTEGER NOT NULL,
  NOME VARCHAR(50),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE TABLE DESCON (
  CONTA VARCHAR(12) NOT NULL,
  BANCO VARCHAR(3),
  AGENCIA VARCHAR(6),
  RECUR VARCHAR(16),
  BALCO_TCE VARCHAR(21),
  EMPRESA INTEGER,
  CONTAC VARCHAR(16),
  CLASSPI CHAR(1),
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

CREATE TABLE VINCODIGO (
  VINGRUPO CHAR(3) NOT NULL,
  VINCODIGO CHAR(3) NOT NULL,
  VINCODIGONOME VARCHAR(80),
  CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

CREATE TABLE ORDPAG (
  ORDPG INTEGER NOT NULL,
  ORDPGSEQ INTEGER,
  EMPRESA INTEGER,
  COMP CHAR(1),
  DTPAG DATE,
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE TABLE RATEIO_PAGAMENTO (
  ID INTEGER NOT NULL,
  ORDPG INTEGER,
  ITEM INTEGER,
  PKEMP INTEGER,
  NEMPG INTEGER,
  NUMSUB INTEGER,
  EMPRESA INTEGER,
  CONTA VARCHAR(12),
  CHEQN VARCHAR(10),
  VALOR NUMERIC(15,2),
  DTLAN DATE,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

CREATE TABLE RECTAB (
  CODRE VARCHAR(20) NOT NULL,
  NOMRE VARCHAR(60),
  CODRE_ORIGEM VARCHAR(25),
  VALIDO CHAR(1),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

CREATE TABLE RECEIT (
  FICHA INTEGER,
  VAREC NUMERIC(15,2),
  DTLAN DATE
);

SET TERM ^ ;

-- Amounts still to pay per commitment at a date (the date included): one row
-- per commitment whose amount left to pay is above zero.
--   A commitment is a DESPES row with a positive amount that is not a
--   reinforcement; its reversals (negative amount) and reinforcements
--   (REFORCO 'S') name it in PKEMPA. Its committed amount at the date is the
--   sum of those rows dated up to the date.
--   A commitment split into sub-commitments (DESSUB rows) is liquidated and
--   paid through them: liquidated is the sum of their VADEM dated up to the
--   date (a reversal is negative), paid the sum of their VAPAG paid up to the
--   date. A commitment without sub-commitments keeps both on its own row: it
--   is liquidated whole on DTLIQ and paid VAPAG on DTPAG.
--   VADEM = committed - paid; PROCESSADO = liquidated - paid (liquidated and
--   unpaid); NPROCESSADO = committed - liquidated (not yet liquidated).
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (
  FICHA INTEGER,
  PKEMP INTEGER,
  CODIF INTEGER,
  VADEM NUMERIC(15,2),
  PROCESSADO NUMERIC(15,2),
  NPROCESSADO NUMERIC(15,2))
AS
  DECLARE empenhado NUMERIC(15,2);
  DECLARE liquidado NUMERIC(15,2);
  DECLARE pago NUMERIC(15,2);
  DECLARE dtliq DATE;
  DECLARE vapag NUMERIC(15,2);
  DECLARE dtpag DATE;
BEGIN
  FOR SELECT E.PKEMP, E.FICHA, E.CODIF, E.DTLIQ, E.VAPAG, E.DTPAG
      FROM DESPES E
      WHERE E.VADEM > 0
        AND COALESCE(E.REFORCO, '') <> 'S'
        AND (E.PKEMPA IS NULL OR E.PKEMPA = E.PKEMP)
        AND E.DATAE <= :DATA
      ORDER BY E.PKEMP
      INTO :PKEMP, :FICHA, :CODIF, :dtliq, :vapag, :dtpag
  DO
  BEGIN
    SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A
    WHERE A.DATAE <= :DATA
      AND (A.PKEMP = :PKEMP
           OR (A.PKEMPA = :PKEMP AND A.PKEMP <> :PKEMP AND (A.VADEM < 0 OR A.REFORCO = 'S')))
    INTO :empenhado;

    IF (EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = :PKEMP)) THEN
      SELECT COALESCE(SUM(CASE WHEN S.DATAE <= :DATA THEN S.VADEM ELSE 0 END), 0),
             COALESCE(SUM(CASE WHEN S.DTPAG <= :DATA THEN S.VAPAG ELSE 0 END), 0)
      FROM DESSUB S WHERE S.PKEMP = :PKEMP
      INTO :liquidado, :pago;
    ELSE
    BEGIN
      liquidado = CASE WHEN dtliq <= :DATA THEN empenhado ELSE 0 END;
      pago = CASE WHEN dtpag <= :DATA THEN COALESCE(vapag, 0) ELSE 0 END;
    END

    VADEM = empenhado - pago;
    PROCESSADO = liquidado - pago;
    NPROCESSADO = empenhado - liquidado;
    IF (VADEM > 0) THEN SUSPEND;
  END
END^

SET TERM ; ^
