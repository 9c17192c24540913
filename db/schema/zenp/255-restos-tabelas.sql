-- What the lists of carried-over commitments (restos a pagar) and the table of
-- credit kinds read beyond the earlier files: the names of the government
-- functions and sub-functions, and the payments and cancellations of the
-- carried-over commitments in the exercise (CALCULA_SITUACAO_COM_ANULACAO).

-- TABFUNCAO is created only when no earlier file did (the financial balance reads it too).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABFUNCAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TABFUNCAO (FUNCAO VARCHAR(2) NOT NULL, NOME VARCHAR(60), '
      || 'CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO))';
END^
SET TERM ; ^

CREATE TABLE TABSUBFUNCAO (
  SUBFUNCAO VARCHAR(3) NOT NULL,
  NOME VARCHAR(60),
  CONSTRAINT PK_TABSUBFUNCAO PRIMARY KEY (SUBFUNCAO)
);

SET TERM ^ ;

-- Payments and cancellations, from 1 January of the date's year up to the
-- date (included), of the commitments carried over from earlier exercises:
-- one row per commitment dated before that 1 January (a DESPES row with a
-- positive amount that is not a reinforcement) that has any of them.
--   VAPAG: the payments. A commitment split into sub-commitments (DESSUB) is
--   paid through them (VAPAG on DTPAG); one without them on its own row.
--   VAPAGANULA: the payment reversals, negative amounts paid in the same way.
--   VADEMANULA: the cancellations, the commitment's reversals (DESPES rows
--   naming it in PKEMPA with a negative amount), negative as they are stored.
CREATE PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (
  FICHA INTEGER,
  PKEMP INTEGER,
  CODIF INTEGER,
  VAPAG NUMERIC(15,2),
  VAPAGANULA NUMERIC(15,2),
  VADEMANULA NUMERIC(15,2))
AS
  DECLARE inicio DATE;
  DECLARE proprio NUMERIC(15,2);
  DECLARE dtpag DATE;
BEGIN
  inicio = DATEADD(-EXTRACT(YEARDAY FROM :DATA) DAY TO :DATA);
  FOR SELECT E.PKEMP, E.FICHA, E.CODIF, E.VAPAG, E.DTPAG
      FROM DESPES E
      WHERE E.VADEM > 0
        AND COALESCE(E.REFORCO, '') <> 'S'
        AND (E.PKEMPA IS NULL OR E.PKEMPA = E.PKEMP)
        AND E.DATAE < :inicio
      ORDER BY E.PKEMP
      INTO :PKEMP, :FICHA, :CODIF, :proprio, :dtpag
  DO
  BEGIN
    IF (EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = :PKEMP)) THEN
      SELECT COALESCE(SUM(CASE WHEN S.VAPAG > 0 THEN S.VAPAG ELSE 0 END), 0),
             COALESCE(SUM(CASE WHEN S.VAPAG < 0 THEN S.VAPAG ELSE 0 END), 0)
      FROM DESSUB S
      WHERE S.PKEMP = :PKEMP AND S.DTPAG >= :inicio AND S.DTPAG <= :DATA
      INTO :VAPAG, :VAPAGANULA;
    ELSE
    BEGIN
      VAPAG = 0;
      VAPAGANULA = 0;
      IF (dtpag >= inicio AND dtpag <= DATA) THEN
      BEGIN
        IF (proprio > 0) THEN VAPAG = proprio;
        IF (proprio < 0) THEN VAPAGANULA = proprio;
      END
    END

    SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A
    WHERE A.PKEMPA = :PKEMP AND A.PKEMP <> :PKEMP AND A.VADEM < 0
      AND A.DATAE >= :inicio AND A.DATAE <= :DATA
    INTO :VADEMANULA;

    IF (VAPAG <> 0 OR VAPAGANULA <> 0 OR VADEMANULA <> 0) THEN SUSPEND;
  END
END^

SET TERM ; ^
