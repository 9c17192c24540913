-- Objects of the family database that several of the export's files and
-- reports read: the invoice number of a sub-commitment, the commitment and
-- sub-commitment of a revenue entry (a
-- withholding) and the deduction line it refers to, the liquidations of the
-- commitments (VIEWLIQ) and the budget revenue of a period by classification
-- level (RECEITA_NIVEL).

-- The invoice number of a sub-commitment.
ALTER TABLE DESSUB
  ADD DOC VARCHAR(20);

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

-- Budget revenue by classification level for the period INI to FIM: one row
-- per budget revenue line (RECDIS rows not marked extra-budgetary).
--   N7 is the line's own code (level 7, the finest). N1 to N6 are the code
--   cut to the levels of the classification: its first 1, 2, 3, 4, 6 and 8
--   digits, the following digits written as zeros, the points of the code
--   kept ('1718.01.2.1.00.00' gives N5 '1718.01.0.0.00.00'). A level whose
--   own digits are all zeros (or missing) is one the code does not have: its
--   N is NULL. NOME1 to NOME7 are the names of those codes in RECTAB.
--   ORCADA_INICIAL and ORCADA_ATUAL are the line's forecast (TOTOR); MES is
--   what was collected from INI to FIM, ATUAL from 1 January of FIM's year to
--   FIM, both days included.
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
  ATUAL NUMERIC(15,2))
AS
  DECLARE codigo VARCHAR(20);
  DECLARE inicioAno DATE;
  DECLARE i INTEGER;
  DECLARE n INTEGER;
  DECLARE c CHAR(1);
  DECLARE m1 VARCHAR(20); DECLARE m2 VARCHAR(20); DECLARE m3 VARCHAR(20);
  DECLARE m4 VARCHAR(20); DECLARE m5 VARCHAR(20); DECLARE m6 VARCHAR(20);
  DECLARE s1 SMALLINT; DECLARE s2 SMALLINT; DECLARE s3 SMALLINT;
  DECLARE s4 SMALLINT; DECLARE s5 SMALLINT; DECLARE s6 SMALLINT;
BEGIN
  inicioAno = CAST('01.01.' || EXTRACT(YEAR FROM :FIM) AS DATE);
  FOR SELECT R.FICHA, R.CODRE, COALESCE(R.TOTOR, 0)
      FROM RECDIS R
      WHERE COALESCE(R.EXTRA, 'N') <> 'S'
      ORDER BY R.FICHA
      INTO :FICHA, :codigo, :ORCADA_INICIAL
  DO
  BEGIN
    ORCADA_ATUAL = ORCADA_INICIAL;
    SELECT COALESCE(SUM(CASE WHEN E.DTLAN >= :INI THEN E.VAREC ELSE 0 END), 0),
           COALESCE(SUM(E.VAREC), 0)
    FROM RECEIT E
    WHERE E.FICHA = :FICHA AND E.DTLAN >= :inicioAno AND E.DTLAN <= :FIM
    INTO :MES, :ATUAL;

    m1 = ''; m2 = ''; m3 = ''; m4 = ''; m5 = ''; m6 = '';
    s1 = 0; s2 = 0; s3 = 0; s4 = 0; s5 = 0; s6 = 0;
    n = 0;
    i = 1;
    WHILE (i <= CHAR_LENGTH(COALESCE(codigo, ''))) DO
    BEGIN
      c = SUBSTRING(codigo FROM i FOR 1);
      IF (c BETWEEN '0' AND '9') THEN
      BEGIN
        n = n + 1;
        m1 = m1 || IIF(n <= 1, c, '0');
        m2 = m2 || IIF(n <= 2, c, '0');
        m3 = m3 || IIF(n <= 3, c, '0');
        m4 = m4 || IIF(n <= 4, c, '0');
        m5 = m5 || IIF(n <= 6, c, '0');
        m6 = m6 || IIF(n <= 8, c, '0');
        IF (c <> '0') THEN
        BEGIN
          IF (n = 1) THEN s1 = 1;
          IF (n = 2) THEN s2 = 1;
          IF (n = 3) THEN s3 = 1;
          IF (n = 4) THEN s4 = 1;
          IF (n IN (5, 6)) THEN s5 = 1;
          IF (n IN (7, 8)) THEN s6 = 1;
        END
      END
      ELSE
      BEGIN
        m1 = m1 || c; m2 = m2 || c; m3 = m3 || c;
        m4 = m4 || c; m5 = m5 || c; m6 = m6 || c;
      END
      i = i + 1;
    END
    N1 = IIF(s1 = 1, m1, NULL);
    N2 = IIF(s2 = 1, m2, NULL);
    N3 = IIF(s3 = 1, m3, NULL);
    N4 = IIF(s4 = 1, m4, NULL);
    N5 = IIF(s5 = 1, m5, NULL);
    N6 = IIF(s6 = 1, m6, NULL);
    N7 = codigo;
    NOME1 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N1);
    NOME2 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N2);
    NOME3 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N3);
    NOME4 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N4);
    NOME5 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N5);
    NOME6 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N6);
    NOME7 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N7);
    SUSPEND;
  END
END^

SET TERM ; ^
