-- Objects of the family database that several of the export's files and
-- reports read: the invoice number of a sub-commitment, the commitment and
-- sub-commitment of a revenue entry (a
-- withholding) and the deduction line it refers to, the liquidations of the
-- commitments (VIEWLIQ), the budget revenue of a period by classification
-- level (RECEITA_NIVEL) and the payments of the exercise (VIEWVAPAG).

-- The invoice number of a sub-commitment.
ALTER TABLE DESSUB
  ADD DOC VARCHAR(20);

-- The discount and the annulled amount of a payment split.
ALTER TABLE RATEIO_PAGAMENTO
  ADD DESCO NUMERIC(15,2),
  ADD ANULA NUMERIC(15,2);

ALTER TABLE RECEIT
  ADD PKEMP INTEGER,
  ADD NUMSUB INTEGER,
  ADD FICHADEDUZ INTEGER;

-- One row per liquidation. A commitment split into sub-commitments (DESSUB)
-- is liquidated through them: each row is a liquidation, a reversal having a
-- negative VADEM and NUMSUBA naming the reversed sub-commitment; ANULA is the
-- amount a reversal annuls. A commitment without sub-commitments is liquidated
-- whole on DTLIQ under the sub-commitment number 0, for its committed amount
-- (with its reinforcements and reversals), as CALCULA_APAGAR counts it. The
-- history is the commitment's.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, ANULA, PRODU) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM,
       CAST(CASE WHEN S.VADEM < 0 THEN -S.VADEM ELSE 0 END AS NUMERIC(15,2)),
       E.PRODU
FROM DESSUB S
INNER JOIN DESPES E ON E.PKEMP = S.PKEMP
UNION ALL
SELECT E.PKEMP, 0, CAST(NULL AS INTEGER), E.DTLIQ,
       CAST((SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A
             WHERE A.PKEMP = E.PKEMP
                OR (A.PKEMPA = E.PKEMP AND A.PKEMP <> E.PKEMP
                    AND (A.VADEM < 0 OR A.REFORCO = 'S'))) AS NUMERIC(15,2)),
       CAST(0 AS NUMERIC(15,2)),
       E.PRODU
FROM DESPES E
WHERE E.DTLIQ IS NOT NULL
  AND E.VADEM > 0
  AND COALESCE(E.REFORCO, '') <> 'S'
  AND (E.PKEMPA IS NULL OR E.PKEMPA = E.PKEMP)
  AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP);

SET TERM ^ ;

-- One row per revenue budget line (RECDIS, extra-budget lines left out) with
-- its code at the seven levels of the classification 'dddd.dd.dd.dd': levels
-- 1 to 4 are the first one to four digits, 5 and 6 the next pairs, each
-- written in that shape with zeros after it and NULL when the level's own
-- digits are zero; N7 is always the line's own code. NOMEk is the level's name
-- in RECTAB. ORCADA_INICIAL and ORCADA_ATUAL are the line's forecast; MES is
-- what was collected from INI to FIM, ATUAL from 1 January of FIM's year to FIM.
CREATE PROCEDURE RECEITA_NIVEL (INI DATE, FIM DATE)
RETURNS (
  FICHA INTEGER,
  N1 VARCHAR(20), N2 VARCHAR(20), N3 VARCHAR(20), N4 VARCHAR(20),
  N5 VARCHAR(20), N6 VARCHAR(20), N7 VARCHAR(20),
  NOME1 VARCHAR(60), NOME2 VARCHAR(60), NOME3 VARCHAR(60), NOME4 VARCHAR(60),
  NOME5 VARCHAR(60), NOME6 VARCHAR(60), NOME7 VARCHAR(60),
  ORCADA_INICIAL NUMERIC(15,2),
  ORCADA_ATUAL NUMERIC(15,2),
  MES NUMERIC(15,2),
  ATUAL NUMERIC(15,2)
)
AS
  DECLARE FUNCTION NIVEL (D VARCHAR(10), DE INTEGER, ATE INTEGER) RETURNS VARCHAR(20)
  AS
    DECLARE P VARCHAR(10);
  BEGIN
    IF (SUBSTRING(D FROM DE + 1 FOR ATE - DE) = SUBSTRING('0000000000' FROM 1 FOR ATE - DE)) THEN
      RETURN NULL;
    P = SUBSTRING(D FROM 1 FOR ATE) || SUBSTRING('0000000000' FROM 1 FOR 10 - ATE);
    RETURN SUBSTRING(P FROM 1 FOR 4) || '.' || SUBSTRING(P FROM 5 FOR 2) || '.' ||
           SUBSTRING(P FROM 7 FOR 2) || '.' || SUBSTRING(P FROM 9 FOR 2);
  END

  DECLARE CODIGO VARCHAR(20);
  DECLARE D VARCHAR(40);
  DECLARE I INTEGER;
  DECLARE C CHAR(1);
  DECLARE JANEIRO DATE;
BEGIN
  JANEIRO = DATEADD(-EXTRACT(YEARDAY FROM FIM) DAY TO FIM);
  FOR SELECT R.FICHA, R.CODRE, COALESCE(R.TOTOR, 0) FROM RECDIS R
      WHERE COALESCE(R.EXTRA, 'N') <> 'S' AND R.CODRE IS NOT NULL
      INTO :FICHA, :CODIGO, :ORCADA_INICIAL
  DO
  BEGIN
    D = '';
    I = 1;
    WHILE (I <= CHAR_LENGTH(CODIGO)) DO
    BEGIN
      C = SUBSTRING(CODIGO FROM I FOR 1);
      IF (C BETWEEN '0' AND '9') THEN D = D || C;
      I = I + 1;
    END
    D = SUBSTRING(D || '0000000000' FROM 1 FOR 10);
    N1 = NIVEL(D, 0, 1);
    N2 = NIVEL(D, 1, 2);
    N3 = NIVEL(D, 2, 3);
    N4 = NIVEL(D, 3, 4);
    N5 = NIVEL(D, 4, 6);
    N6 = NIVEL(D, 6, 8);
    N7 = CODIGO;
    NOME1 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N1);
    NOME2 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N2);
    NOME3 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N3);
    NOME4 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N4);
    NOME5 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N5);
    NOME6 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N6);
    NOME7 = (SELECT NOMRE FROM RECTAB WHERE CODRE = :N7);
    ORCADA_ATUAL = ORCADA_INICIAL;
    MES = (SELECT COALESCE(SUM(E.VAREC), 0) FROM RECEIT E
           WHERE E.FICHA = :FICHA AND E.DTLAN >= :INI AND E.DTLAN <= :FIM);
    ATUAL = (SELECT COALESCE(SUM(E.VAREC), 0) FROM RECEIT E
             WHERE E.FICHA = :FICHA AND E.DTLAN >= :JANEIRO AND E.DTLAN <= :FIM);
    SUSPEND;
  END
END^

SET TERM ; ^

-- One row per payment of the exercise, on budget and extra-budget lines alike:
-- a commitment split into sub-commitments is paid through them (DESSUB.VAPAG
-- on DESSUB.DTPAG), one without sub-commitments on its own row (DESPES.VAPAG
-- on DESPES.DTPAG). A payment reversal is a negative amount.
CREATE VIEW VIEWVAPAG (FICHA, PKEMP, DTPAG, VAPAG) AS
SELECT E.FICHA, E.PKEMP, S.DTPAG, S.VAPAG
FROM DESSUB S
INNER JOIN DESPES E ON E.PKEMP = S.PKEMP
WHERE S.DTPAG IS NOT NULL AND S.VAPAG <> 0
UNION ALL
SELECT E.FICHA, E.PKEMP, E.DTPAG, E.VAPAG
FROM DESPES E
WHERE E.DTPAG IS NOT NULL AND E.VAPAG <> 0
  AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP);
