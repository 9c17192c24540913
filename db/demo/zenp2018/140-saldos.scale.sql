-- Journal lines of subsidiary accounts that the benchmarks multiply (orvik-mkdb --scale N runs
-- this file N times, :SCALE_I = 1..N): on the 15th of every month, for each of the three
-- entities, a control pair of destination (7) under a fund code of the run's own, and a
-- creditor account (4) of the run's own document year against the accumulated results
-- (no type). So the keys of the subsidiary-account balances grow with the runs; the trial
-- balances come from 900-exercicio-fechamento.sql.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE i INTEGER = :SCALE_I;
  DECLARE ug INTEGER;
  DECLARE m INTEGER;
  DECLARE dia DATE;
  DECLARE valor NUMERIC(15,2);
  DECLARE codigo CHAR(3);
  DECLARE ano VARCHAR(4);
BEGIN
  codigo = LPAD(MOD(i, 1000), 3, '0');
  ano = CAST(1000 + MOD(i, 1000) AS VARCHAR(4));
  FOR SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA INTO :ug DO
  BEGIN
    m = 1;
    WHILE (m <= 12) DO
    BEGIN
      dia = CAST('2018-' || LPAD(m, 2, '0') || '-15' AS DATE);
      valor = 100 + m + ug / 10.0;
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, VINGRUPO, VINCODIGO)
      VALUES (:ug, '821110100', :dia, 4, :valor, 0, '002', :codigo);
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, VINGRUPO, VINCODIGO)
      VALUES (:ug, '721110100', :dia, 4, 0, :valor, '002', :codigo);
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ANO_DOC, CDFUNCAO, CDSUBFUNCAO,
                              CDCATEC, VINGRUPO, VINCODIGO)
      VALUES (:ug, '218810101', :dia, 4, 0, :valor, :ano, '04', '122', '3.3.90.30', '001', '001');
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
      VALUES (:ug, '237110101', :dia, 4, :valor, 0);
      m = m + 1;
    END
  END
END^

SET TERM ; ^
