-- The closing of the demo exercise, computed from the rows of every earlier file, so that
-- rows added by any file keep the journal and the trial balances consistent. Runs last.
--
-- 1. Journal lines (court's chart, IE 4) for the movement no earlier file journaled: per
--    entity and day, the commitments of budget lines (522920101 debit, 622920101 credit) and
--    the budget revenue (621200000 credit, 621100000 debit) whose totals differ from the
--    journal get one pair of lines for the difference.
-- 2. The routine pair of each month (821110100 debit / 721110100 credit, 100.00) on the
--    month's last day for every entity that has no routine line there, so every month of
--    every entity has journal lines up to 31 December.
-- 3. The finalization of the journal on 31 December: the balances of the budget classes 5
--    and 6 are closed by IE 33 lines, those of the control classes 7 and 8 by IE 34 lines.
-- 4. The monthly trial balances CONPLA_TCE_MES, recomputed whole from the journal: months
--    01 to 12 without the closing lines (opening balance = every line before the month),
--    month 13 the exercise before the closing (opening balance = the opening lines, IE 1)
--    and month 14 the closing lines (opening balance = month 13's closing one). Balances
--    are debit minus credit: SALDO_FINAL = SALDO_INICIAL - CREDI + DEBIT.

SET TERM ^ ;

-- 1. Movement against the journal, per entity and day: a positive difference is debited to
--    the first account of its pair and credited to the second, a negative one the other way.
EXECUTE BLOCK AS
  DECLARE ug INTEGER;
  DECLARE dia DATE;
  DECLARE dif NUMERIC(15,2);
  DECLARE debito VARCHAR(21);
  DECLARE credito VARCHAR(21);
BEGIN
  FOR SELECT COALESCE(C.UG, J.UG), COALESCE(C.DATAE, J.DATAE),
             COALESCE(C.TOTAL, 0) - COALESCE(J.TOTAL, 0),
             COALESCE(C.DEBITO, J.DEBITO), COALESCE(C.CREDITO, J.CREDITO)
      FROM (-- commitments of budget lines (reversals negative) ...
            SELECT D.EMPRESA AS UG, E.DATAE, SUM(E.VADEM) AS TOTAL,
                   '522920101' AS DEBITO, '622920101' AS CREDITO
            FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA
            WHERE D.EXTRA = 'N' AND E.VADEM <> 0
              AND EXTRACT(YEAR FROM E.DATAE) = (SELECT MEXER FROM CADCLI)
            GROUP BY 1, 2
            UNION ALL
            -- ... and budget revenue
            SELECT D.EMPRESA, R.DTLAN, SUM(R.VAREC), '621100000', '621200000'
            FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA
            WHERE D.EXTRA = 'N'
              AND EXTRACT(YEAR FROM R.DTLAN) = (SELECT MEXER FROM CADCLI)
            GROUP BY 1, 2) C
      FULL OUTER JOIN
           (-- what the journal holds of each: the debits of 52292... and the credits of
            -- 6212... and 6213..., closing lines apart
            SELECT UG, DATAE, SUM(DEBIT) - SUM(CREDI) AS TOTAL,
                   '522920101' AS DEBITO, '622920101' AS CREDITO
            FROM CONDIA_TCE
            WHERE BALCO LIKE '52292%' AND IE NOT IN (32, 33, 34)
            GROUP BY 1, 2
            UNION ALL
            SELECT UG, DATAE, SUM(CREDI) - SUM(DEBIT), '621100000', '621200000'
            FROM CONDIA_TCE
            WHERE (BALCO LIKE '6212%' OR BALCO LIKE '6213%') AND IE NOT IN (32, 33, 34)
            GROUP BY 1, 2) J
        ON J.UG = C.UG AND J.DATAE = C.DATAE AND J.DEBITO = C.DEBITO
      INTO :ug, :dia, :dif, :debito, :credito
  DO
    IF (dif <> 0) THEN
    BEGIN
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
      VALUES (:ug, :debito, :dia, 4, IIF(:dif > 0, :dif, 0), IIF(:dif < 0, -:dif, 0));
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
      VALUES (:ug, :credito, :dia, 4, IIF(:dif < 0, -:dif, 0), IIF(:dif > 0, :dif, 0));
    END
END^

-- 2. The routine pair on the last day of every month of every entity.
EXECUTE BLOCK AS
  DECLARE ug INTEGER;
  DECLARE m INTEGER;
  DECLARE fim DATE;
BEGIN
  FOR SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA INTO :ug DO
  BEGIN
    m = 1;
    WHILE (m <= 12) DO
    BEGIN
      fim = DATEADD(-1 DAY TO DATEADD(m MONTH TO
              CAST((SELECT MEXER FROM CADCLI) || '-01-01' AS DATE)));
      IF (NOT EXISTS (SELECT 1 FROM CONDIA_TCE
                      WHERE UG = :ug AND DATAE = :fim AND IE BETWEEN 2 AND 4)) THEN
      BEGIN
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
        VALUES (:ug, '821110100', :fim, 4, 100.00, 0);
        INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
        VALUES (:ug, '721110100', :fim, 4, 0, 100.00);
      END
      m = m + 1;
    END
  END
END^

-- 3. The finalization of the journal: every balance of classes 5 to 8 closed on 31 December.
EXECUTE BLOCK AS
  DECLARE ug INTEGER;
  DECLARE balco VARCHAR(21);
  DECLARE saldo NUMERIC(15,2);
  DECLARE fim DATE;
BEGIN
  fim = CAST((SELECT MEXER FROM CADCLI) || '-12-31' AS DATE);
  FOR SELECT UG, BALCO, SUM(DEBIT) - SUM(CREDI)
      FROM CONDIA_TCE
      WHERE IE < 32 AND SUBSTRING(BALCO FROM 1 FOR 1) IN ('5', '6', '7', '8')
      GROUP BY UG, BALCO
      HAVING SUM(DEBIT) - SUM(CREDI) <> 0
      INTO :ug, :balco, :saldo
  DO
    INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
    VALUES (:ug, :balco, :fim,
            IIF(SUBSTRING(:balco FROM 1 FOR 1) IN ('5', '6'), 33, 34),
            IIF(:saldo < 0, -:saldo, 0), IIF(:saldo > 0, :saldo, 0));
END^

SET TERM ; ^

-- 4. The monthly trial balances, recomputed from the journal.
DELETE FROM CONPLA_TCE_MES;

INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
WITH RECURSIVE MESES (M) AS (
  SELECT 1 FROM RDB$DATABASE
  UNION ALL
  SELECT M + 1 FROM MESES WHERE M < 12
),
PERIODOS AS (
  SELECT M, LPAD(M, 2, '0') AS MES,
         DATEADD(M - 1 MONTH TO CAST((SELECT MEXER FROM CADCLI) || '-01-01' AS DATE)) AS INICIO,
         DATEADD(M MONTH TO CAST((SELECT MEXER FROM CADCLI) || '-01-01' AS DATE)) AS SEGUINTE
  FROM MESES
)
SELECT J.UG, P.MES, J.BALCO,
       SUM(IIF(J.DATAE < P.INICIO, J.DEBIT - J.CREDI, 0)),
       SUM(IIF(J.DATAE >= P.INICIO, J.DEBIT, 0)),
       SUM(IIF(J.DATAE >= P.INICIO, J.CREDI, 0)),
       SUM(J.DEBIT - J.CREDI)
FROM PERIODOS P
INNER JOIN CONDIA_TCE J ON J.DATAE < P.SEGUINTE AND J.IE < 32
GROUP BY J.UG, P.MES, J.BALCO;

INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
SELECT UG, '13', BALCO,
       SUM(IIF(IE = 1, DEBIT - CREDI, 0)),
       SUM(IIF(IE = 1, 0, DEBIT)),
       SUM(IIF(IE = 1, 0, CREDI)),
       SUM(DEBIT - CREDI)
FROM CONDIA_TCE
WHERE IE < 32
GROUP BY UG, BALCO;

INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
SELECT UG, '14', BALCO,
       SUM(IIF(IE < 32, DEBIT - CREDI, 0)),
       SUM(IIF(IE >= 32, DEBIT, 0)),
       SUM(IIF(IE >= 32, CREDI, 0)),
       SUM(DEBIT - CREDI)
FROM CONDIA_TCE
GROUP BY UG, BALCO;
