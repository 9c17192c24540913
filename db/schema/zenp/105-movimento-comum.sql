-- Revenue entries and payments as several export files read them: the columns
-- of RECEIT that tie an entry to a sub-commitment (withholdings) or to the
-- revenue line it deducts from, the procedure of budget revenue by
-- classification level for a period (RECEITA_NIVEL) and the view of the
-- exercise's payments (VIEWVAPAG).

ALTER TABLE RECEIT
  ADD PKEMP INTEGER,
  ADD NUMSUB INTEGER,
  ADD FICHADEDUZ INTEGER;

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

SET TERM ^ ;

-- Budget revenue per revenue line (RECDIS) for the period INI to FIM, both
-- included. The line's code CODRE ('dddd.dd...', segments joined by points) is
-- given at seven classification levels: N1 to N4 are its first 1 to 4
-- characters (category, origin, species, rubric), N5 and N6 the code up to the
-- end of its second and third segments (NULL when it has fewer), N7 the whole
-- code (level 7, the finest); each name NOMEn is the NOMRE of that code in
-- RECTAB, NULL when RECTAB has no such code. A line without a code has NULL
-- levels.
--   ORCADA_INICIAL and ORCADA_ATUAL: the line's forecast TOTOR.
--   MES: the entries collected on the line within the period; ATUAL: those
--   from 1 January of FIM's year up to FIM. Entries that deduct from a line
--   (FICHADEDUZ set) are not collections and are left out of both.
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
  DECLARE codre VARCHAR(20);
  DECLARE p1 INTEGER;
  DECLARE p2 INTEGER;
  DECLARE p3 INTEGER;
  DECLARE inicio_ano DATE;
BEGIN
  inicio_ano = CAST('01.01.' || EXTRACT(YEAR FROM :FIM) AS DATE);
  FOR SELECT R.FICHA, TRIM(R.CODRE), COALESCE(R.TOTOR, 0)
      FROM RECDIS R
      ORDER BY R.FICHA
      INTO :FICHA, :codre, :ORCADA_INICIAL
  DO
  BEGIN
    N1 = NULL; N2 = NULL; N3 = NULL; N4 = NULL; N5 = NULL; N6 = NULL; N7 = NULL;
    IF (codre IS NOT NULL AND codre <> '') THEN
    BEGIN
      p1 = POSITION('.', codre);
      p2 = CASE WHEN p1 > 0 THEN POSITION('.', codre, p1 + 1) ELSE 0 END;
      p3 = CASE WHEN p2 > 0 THEN POSITION('.', codre, p2 + 1) ELSE 0 END;
      N1 = SUBSTRING(codre FROM 1 FOR 1);
      N2 = SUBSTRING(codre FROM 1 FOR 2);
      N3 = SUBSTRING(codre FROM 1 FOR 3);
      N4 = SUBSTRING(codre FROM 1 FOR 4);
      IF (p2 > 0) THEN N5 = SUBSTRING(codre FROM 1 FOR p2 - 1);
      IF (p3 > 0) THEN N6 = SUBSTRING(codre FROM 1 FOR p3 - 1);
      N7 = codre;
    END
    NOME1 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N1);
    NOME2 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N2);
    NOME3 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N3);
    NOME4 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N4);
    NOME5 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N5);
    NOME6 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N6);
    NOME7 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N7);
    ORCADA_ATUAL = ORCADA_INICIAL;
    SELECT COALESCE(SUM(CASE WHEN A.DTLAN >= :INI THEN A.VAREC ELSE 0 END), 0),
           COALESCE(SUM(CASE WHEN A.DTLAN >= :inicio_ano THEN A.VAREC ELSE 0 END), 0)
    FROM RECEIT A
    WHERE A.FICHA = :FICHA AND A.FICHADEDUZ IS NULL AND A.DTLAN <= :FIM
    INTO :MES, :ATUAL;
    SUSPEND;
  END
END^

SET TERM ; ^
