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
  DECLARE ug INTEGER;
  DECLARE nempg INTEGER;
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

    -- The month's commitments, k = 1 to 5 (PRODU gets the month at its end), each with its
    -- pair of journal lines, its liquidation and, but for k = 3, its payment:
    --   1 city hall, office supplies by auction, liquidated on the 12th, paid on the 20th;
    --   2 city hall, payroll of the Secretaria de Finanças, liquidated on the 25th, paid on
    --     the 28th;
    --   3 city hall, legal notices by invitation, liquidated on the 22nd, still payable;
    --   4 chamber, the councillors' payroll, liquidated on the 25th, paid on the 28th;
    --   5 fund, the pensions payroll, liquidated on the 25th, paid on the 28th.
    k = 1;
    WHILE (k <= 5) DO
    BEGIN
      ug = DECODE(k, 4, 2, 5, 3, 1);
      nempg = i * 1000 + m * 10 + k;
      valor = DECODE(k, 1, 3150.00 + m * 41.37, 2, 35800.00 + m * 12.50, 3, 2890.40 + m * 3.00,
                     4, 42000.00, 433500.00 + m * 10.00);
      dia = DATEADD(DECODE(k, 1, 4, 2, 1, 3, 14, 4, 2, 4) DAY TO ini);
      INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                          DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO,
                          VINCODIGO)
      VALUES (:p + :k, :nempg, DECODE(:k, 1, 102, 2, 104, 3, 103, 4, 121, 131),
              DECODE(:k, 1, :forn1, 3, :forn2, 0), '3', DECODE(:k, 1, '3', 3, '3', '1'), '90',
              DECODE(:k, 1, '30', 2, '11', 3, '39', 4, '11', '01'),
              DECODE(:k, 1, '16', 3, '05', '01'),
              DECODE(:k, 1, 'PREGÃO PRESENCIAL', 3, 'CONVITE'), DECODE(:k, 1, '012/18', 3, '001/18'),
              DECODE(:k, 1, 'OR', 3, 'GL', 'ES'), :dia, :valor,
              DECODE(:k,
                1, 'Aquisição de material de expediente para o Gabinete da Prefeita, conforme Ata '
                   || 'de Registro de Preços nº 003/2018, mês de ',
                2, 'Folha de pagamento dos servidores efetivos da Secretaria de Finanças, '
                   || 'competência de ',
                3, 'Publicação de extratos de contratos e atos oficiais da Prefeitura, mês de ',
                4, 'Folha de pagamento dos vereadores e servidores da Câmara Municipal, '
                   || 'competência de ',
                'Folha de pagamento dos aposentados do regime próprio de previdência social, '
                   || 'competência de ') || LOWER(:mes) || ' de 2018.',
              IIF(:k = 5, '004', '001'), '001');
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
      VALUES (:ug, '522920101', :dia, 4, :valor, 0);
      INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
      VALUES (:ug, '622920101', :dia, 4, 0, :valor);
      dia = DATEADD(IIF(k = 1, 19, 27) DAY TO ini);
      INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
      VALUES (:p + :k, 1, :valor, DATEADD(DECODE(:k, 1, 11, 3, 21, 24) DAY TO :ini),
              IIF(:k = 3, 0, :valor), IIF(:k = 3, NULL, :dia));
      IF (k <> 3) THEN
      BEGIN
        INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG)
        VALUES (:p + :k, :nempg, :ug, 'S', :dia);
        INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA,
                                      CHEQN, VALOR, DTLAN)
        VALUES (:p + :k, :p + :k, 1, :p + :k, :nempg, 1, :ug,
                DECODE(:ug, 1, '58.012-3', 2, '15.876-0', '71.304-4'), LPAD(:p + :k, 10, '0'),
                :valor, :dia);
      END
      k = k + 1;
    END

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

    m = m + 1;
  END
END^

SET TERM ; ^
