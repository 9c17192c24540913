-- The routine movement of exercise 2018, month by month, for the three entities: what the
-- benchmarks multiply (orvik-mkdb --scale N runs this file N times, :SCALE_I = 1..N).
--
-- Run 1 (the plain demo) covers April to December, since the first quarter has its own
-- hand-made rows in other files; every further run covers the whole year. Each run
-- registers two suppliers of its own (valid CNPJ numbers computed here) and, per month:
--   City hall (entity 1): office supplies (3.3.90.30.16, by auction) liquidated and paid;
--     the payroll of the Secretaria de Finanças (3.1.90.11.01) liquidated and paid; legal
--     notices (3.3.90.39.05) liquidated and left payable; budget revenue of IPTU, ISS, FPM
--     and ICMS.
--   Chamber (entity 2): the councillors' payroll (3.1.90.11.01), liquidated and paid.
--   Social-security fund (entity 3): the pensions payroll (3.1.90.01.01), liquidated and
--     paid; the employer contributions received.
-- Every payment has its payment order and one split row over the entity's bank account,
-- with the same amount and date as the sub-commitment it pays. Each commitment and each
-- revenue entry has its pair of journal lines (522920101 / 622920101 and 621100000 /
-- 621200000, IE 4); the monthly trial balances come from 900-exercicio-fechamento.sql.
--
-- Keys: commitments, payment orders and split rows 1000000 + run * 10000 + month * 100 + k;
-- commitment numbers run * 1000 + month * 10 + k; suppliers 100000 * run + 1 and + 2.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE i INTEGER = :SCALE_I;
  DECLARE m INTEGER;
  DECLARE primeiro INTEGER;
  DECLARE k INTEGER;
  DECLARE p INTEGER;
  DECLARE d INTEGER;
  DECLARE soma INTEGER;
  DECLARE dv1 INTEGER;
  DECLARE dv2 INTEGER;
  DECLARE base VARCHAR(14);
  DECLARE cnpj VARCHAR(18);
  DECLARE ini DATE;
  DECLARE mes VARCHAR(20);
  DECLARE ano VARCHAR(4) = '2018';
  DECLARE valor NUMERIC(15,2);
  DECLARE forn1 INTEGER;
  DECLARE forn2 INTEGER;
  DECLARE ficha INTEGER;
  DECLARE dia DATE;
BEGIN
  -- Two suppliers of this run; the CNPJ check digits are computed from the 12-digit base.
  k = 1;
  WHILE (k <= 2) DO
  BEGIN
    base = LPAD(CAST(28000000 + i * 37 + k AS VARCHAR(8)), 8, '0') || '0001';
    soma = 0;
    p = 1;
    WHILE (p <= 12) DO
    BEGIN
      soma = soma + CAST(SUBSTRING(base FROM p FOR 1) AS INTEGER)
                    * CAST(SUBSTRING('543298765432' FROM p FOR 1) AS INTEGER);
      p = p + 1;
    END
    dv1 = MOD(soma, 11);
    dv1 = IIF(dv1 < 2, 0, 11 - dv1);
    base = base || dv1;
    soma = 0;
    p = 1;
    WHILE (p <= 13) DO
    BEGIN
      d = CAST(SUBSTRING('6543298765432' FROM p FOR 1) AS INTEGER);
      soma = soma + CAST(SUBSTRING(base FROM p FOR 1) AS INTEGER) * d;
      p = p + 1;
    END
    dv2 = MOD(soma, 11);
    dv2 = IIF(dv2 < 2, 0, 11 - dv2);
    base = base || dv2;
    cnpj = SUBSTRING(base FROM 1 FOR 2) || '.' || SUBSTRING(base FROM 3 FOR 3) || '.' ||
           SUBSTRING(base FROM 6 FOR 3) || '/' || SUBSTRING(base FROM 9 FOR 4) || '-' ||
           SUBSTRING(base FROM 13 FOR 2);
    INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP,
                        AUDESP_NUMERO)
    VALUES (100000 * :i + :k, :cnpj,
            IIF(:k = 1, 'DISTRIBUIDORA AGRESTE DE PAPÉIS LTDA', 'GRÁFICA E EDITORA CARUARU LTDA')
              || IIF(:i > 1, ' - FILIAL ' || :i, ''),
            IIF(:k = 1, 'RUA DA CONCEIÇÃO', 'AV. RIO BRANCO'), CAST(100 + :i AS VARCHAR(10)),
            'CENTRO', IIF(:k = 1, '55370-000', '55002-000'), '(81) 3721-0000',
            IIF(:k = 1, 'SÃO BENTO DO AGRESTE', 'CARUARU'), 'PE', '02', :base);
    k = k + 1;
  END
  forn1 = 100000 * i + 1;
  forn2 = 100000 * i + 2;

  primeiro = IIF(i = 1, 4, 1);
  m = primeiro;
  WHILE (m <= 12) DO
  BEGIN
    ini = CAST(ano || '-' || LPAD(m, 2, '0') || '-01' AS DATE);
    mes = DECODE(m, 1, 'JANEIRO', 2, 'FEVEREIRO', 3, 'MARÇO', 4, 'ABRIL', 5, 'MAIO', 6, 'JUNHO',
                 7, 'JULHO', 8, 'AGOSTO', 9, 'SETEMBRO', 10, 'OUTUBRO', 11, 'NOVEMBRO',
                 'DEZEMBRO');
    p = 1000000 + i * 10000 + m * 100;

    -- City hall: office supplies, liquidated on the 12th and paid on the 20th.
    valor = 3150.00 + m * 41.37;
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                        DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
    VALUES (:p + 1, :i * 1000 + :m * 10 + 1, 102, :forn1, '3', '3', '90', '30', '16',
            'PREGÃO PRESENCIAL', '012/18', 'OR', DATEADD(4 DAY TO :ini), :valor,
            'Aquisição de material de expediente para o Gabinete da Prefeita, mês de ' || :mes ||
            ' de 2018, conforme Ata de Registro de Preços nº 003/2018.',
            '001', '001');
    INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
    VALUES (:p + 1, 1, :valor, DATEADD(11 DAY TO :ini), :valor, DATEADD(19 DAY TO :ini));
    INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG)
    VALUES (:p + 1, :i * 1000 + :m * 10 + 1, 1, 'S', DATEADD(19 DAY TO :ini));
    INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN,
                                  VALOR, DTLAN)
    VALUES (:p + 1, :p + 1, 1, :p + 1, :i * 1000 + :m * 10 + 1, 1, 1, '58.012-3',
            LPAD(:p + 1, 10, '0'), :valor, DATEADD(19 DAY TO :ini));

    -- City hall: payroll of the Secretaria de Finanças, liquidated on the 25th, paid on the 28th.
    valor = 35800.00 + m * 12.50;
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                        DESDOBRO, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
    VALUES (:p + 2, :i * 1000 + :m * 10 + 2, 104, 0, '3', '1', '90', '11', '01', 'ES',
            DATEADD(1 DAY TO :ini), :valor,
            'Folha de pagamento dos servidores efetivos da Secretaria de Finanças, competência '
            || LOWER(:mes) || ' de 2018.',
            '001', '001');
    INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
    VALUES (:p + 2, 1, :valor, DATEADD(24 DAY TO :ini), :valor, DATEADD(27 DAY TO :ini));
    INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG)
    VALUES (:p + 2, :i * 1000 + :m * 10 + 2, 1, 'S', DATEADD(27 DAY TO :ini));
    INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN,
                                  VALOR, DTLAN)
    VALUES (:p + 2, :p + 2, 1, :p + 2, :i * 1000 + :m * 10 + 2, 1, 1, '58.012-3',
            LPAD(:p + 2, 10, '0'), :valor, DATEADD(27 DAY TO :ini));

    -- City hall: legal notices, liquidated on the 22nd and still payable.
    valor = 2890.40 + m * 3.00;
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                        DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
    VALUES (:p + 3, :i * 1000 + :m * 10 + 3, 103, :forn2, '3', '3', '90', '39', '05', 'CONVITE',
            '001/18', 'GL', DATEADD(14 DAY TO :ini), :valor,
            'Publicação de extratos de contratos e atos oficiais da Prefeitura, mês de ' || :mes ||
            ' de 2018.',
            '001', '001');
    INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
    VALUES (:p + 3, 1, :valor, DATEADD(21 DAY TO :ini), 0, NULL);

    -- Chamber: the councillors' payroll, liquidated on the 25th, paid on the 28th.
    valor = 42000.00;
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                        DESDOBRO, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
    VALUES (:p + 4, :i * 1000 + :m * 10 + 4, 121, 0, '3', '1', '90', '11', '01', 'ES',
            DATEADD(2 DAY TO :ini), :valor,
            'Folha de pagamento dos vereadores e servidores da Câmara Municipal, competência '
            || LOWER(:mes) || ' de 2018.',
            '001', '001');
    INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
    VALUES (:p + 4, 1, :valor, DATEADD(24 DAY TO :ini), :valor, DATEADD(27 DAY TO :ini));
    INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG)
    VALUES (:p + 4, :i * 1000 + :m * 10 + 4, 2, 'S', DATEADD(27 DAY TO :ini));
    INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN,
                                  VALOR, DTLAN)
    VALUES (:p + 4, :p + 4, 1, :p + 4, :i * 1000 + :m * 10 + 4, 1, 2, '15.876-0',
            LPAD(:p + 4, 10, '0'), :valor, DATEADD(27 DAY TO :ini));

    -- Social-security fund: the pensions payroll, liquidated on the 25th, paid on the 28th.
    valor = 433500.00 + m * 10.00;
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                        DESDOBRO, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
    VALUES (:p + 5, :i * 1000 + :m * 10 + 5, 131, 0, '3', '1', '90', '01', '01', 'ES',
            DATEADD(4 DAY TO :ini), :valor,
            'Folha de pagamento dos aposentados do regime próprio de previdência social, '
            || 'competência ' || LOWER(:mes) || ' de 2018.',
            '004', '001');
    INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
    VALUES (:p + 5, 1, :valor, DATEADD(24 DAY TO :ini), :valor, DATEADD(27 DAY TO :ini));
    INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG)
    VALUES (:p + 5, :i * 1000 + :m * 10 + 5, 3, 'S', DATEADD(27 DAY TO :ini));
    INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN,
                                  VALOR, DTLAN)
    VALUES (:p + 5, :p + 5, 1, :p + 5, :i * 1000 + :m * 10 + 5, 1, 3, '71.304-4',
            LPAD(:p + 5, 10, '0'), :valor, DATEADD(27 DAY TO :ini));

    -- Budget revenue of the city hall and the fund's contributions.
    k = 1;
    WHILE (k <= 5) DO
    BEGIN
      ficha = DECODE(k, 1, 101, 2, 102, 3, 103, 4, 104, 131);
      valor = DECODE(k, 1, 18250.30 + m * 100, 2, 31200.00 + m * 55.10, 3, 1208333.33,
                     4, 516666.67, 158000.00);
      dia = DATEADD(DECODE(k, 2, 14, 4, 19, 9) DAY TO ini);
      INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (:ficha, :valor, :dia);
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
      VALUES (IIF(:ficha = 131, 3, 1), '621100000', :dia, 4, :valor, 0);
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
      VALUES (IIF(:ficha = 131, 3, 1), '621200000', :dia, 4, 0, :valor);
      k = k + 1;
    END

    -- The journal lines of the month's commitments (k 1 to 3 city hall, 4 chamber, 5 fund;
    -- their budget lines come with a later file).
    INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
    SELECT DECODE(PKEMP - :p, 4, 2, 5, 3, 1), '522920101', DATAE, 4, VADEM, 0
    FROM DESPES WHERE PKEMP BETWEEN :p + 1 AND :p + 5;
    INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
    SELECT DECODE(PKEMP - :p, 4, 2, 5, 3, 1), '622920101', DATAE, 4, 0, VADEM
    FROM DESPES WHERE PKEMP BETWEEN :p + 1 AND :p + 5;
    m = m + 1;
  END
END^

SET TERM ; ^
