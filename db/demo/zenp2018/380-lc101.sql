-- The fiscal-responsibility reports of exercise 2018, April to December (the first quarter's
-- files are pinned by the export tests): revenue of the net current revenue's rows that the
-- other files leave empty and personnel commitments of the personnel expenditure's rows that
-- the routine months do not move.
--
-- How the demo's revenue reaches the net current revenue: the fund links of the earlier files
-- are all of the direct administration (class 'D'), so the city hall's taxes and transfers
-- and the fund's contributions make its current revenue; only the transfers within the
-- municipal government are typed 'TI' (line 3818 below), the Union's and the State's
-- transfers carry no type, and the FUNDEB received (line 1504) is typed 'FU'. The March
-- transfer of line 701, written without a fund link, is given the city hall's ordinary
-- resources, so every budget revenue line of the exercise has its fund link.
--
-- Revenue (city hall), from April, on lines opened in April without a forecast (so that the
-- forecast files and the revenue annexes of the first quarter stay as they were): the direct
-- administration on a fund link of class 'D', an autarchy, a foundation and a dependent
-- company on links of class 'A' (types A, F and E), the autarchy's transfer from the city
-- hall (code 1710, typed 'TI', which the net current revenue counts in the autarchy's row and
-- deducts again), FUNDEF received on a line typed 'FU', restitutions ('RP') and others
-- ('OD'). In June, August, October and December a further FUNDEB deduction (line 1505) puts
-- the deductions above the FUNDEF received; in the other months they stay below it.
--
-- Personnel (city hall, unit 0200201, lines inserted in April): the payroll of the city
-- hall's staff (3.1.90.11), employer contributions (3.1.90.13), court sentences (3.1.90.91,
-- one commitment typed 'PE' and one without a type), dismissal indemnities (3.1.90.94 on an
-- 'ID' line), voluntary-dismissal incentives (3.1.90.94 on a 'DV' line), judicial decisions
-- of earlier periods (3.1.90.91 on a 'DJ' line) and the PASEP (3.3.90.47). Each commitment is
-- liquidated on the 25th and paid on the 28th by its own payment order, split once over the
-- city hall's account. The payroll keeps the city hall's personnel expenditure near 45 % of
-- the net current revenue and the chamber's near 3 %.
--
-- Pensions: the fund's pensions payroll (line 131, 3.1.90.01) is paid from the
-- social-security resources, so it is typed 'PR': the personnel expenditure deducts it and its
-- second page shows it against the insured persons' contributions. Its February and March
-- payrolls (the other months come from the routine files) are committed here, liquidated on
-- the 25th and paid on the 28th from the fund's account.
--
-- The closing file journals the commitments and the revenue.
--
-- Keys: lines 3801 to 3807 (expense) and 3811 to 3818 (revenue); commitments, payment orders
-- and split rows 380000 + month * 100 + k (k = 9 the fund's pensions); commitment numbers
-- 3800 + month * 10 + k.

UPDATE DESDIS SET TIPO = 'PR' WHERE FICHA = 131;
UPDATE RECDIS SET VINGRUPO = '001', VINCODIGO = '001' WHERE FICHA = 701;

INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('005', 'ADMINISTRAÇÃO INDIRETA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, TIPO, CLASSE, DT_INSERIR)
VALUES ('001', '002', 'RECURSOS DIRETAMENTE ARRECADADOS', '01', 'R', 'D', '2018-04-02');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, TIPO, CLASSE, DT_INSERIR)
VALUES ('005', '001', 'AUTARQUIA MUNICIPAL DE TRÂNSITO', '01', 'A', 'A', '2018-04-02');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, TIPO, CLASSE, DT_INSERIR)
VALUES ('005', '002', 'FUNDAÇÃO MUNICIPAL DE CULTURA', '01', 'F', 'A', '2018-04-02');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, TIPO, CLASSE, DT_INSERIR)
VALUES ('005', '003', 'EMPRESA MUNICIPAL DE LIMPEZA URBANA', '01', 'E', 'A', '2018-04-02');

INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3811, '1112.02.00.00', 1, 'N', '001', '002', 'N', '2018-04-02', 0.00, 'PR');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3812, '1113.05.01.00', 1, 'N', '005', '001', 'N', '2018-04-02', 0.00, 'PR');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3813, '1325.01.00.00', 1, 'N', '005', '002', 'N', '2018-04-02', 0.00, 'PR');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3814, '1321.00.11.00', 1, 'N', '005', '003', 'N', '2018-04-02', 0.00, 'PR');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3815, '1922.99.00.00', 1, 'N', '001', '001', 'N', '2018-04-02', 0.00, 'RP');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3816, '1990.99.00.00', 1, 'N', '001', '001', 'N', '2018-04-02', 0.00, 'OD');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3817, '1724.01.00.00', 1, 'N', '002', '002', 'N', '2018-04-02', 0.00, 'FU');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR, TIPO) VALUES (3818, '1710.00.00.00', 1, 'N', '005', '001', 'N', '2018-04-02', 0.00, 'TI');

INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, DT_INSERIR, TIPO)
VALUES (3801, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.1.90.13.00', '3', '1', '90', '13', '00', '001', '001', 90000.00, 'OR', 'N', '2018-04-02', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, DT_INSERIR, TIPO)
VALUES (3802, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.1.90.91.00', '3', '1', '90', '91', '00', '001', '001', 30000.00, 'OR', 'N', '2018-04-02', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, DT_INSERIR, TIPO)
VALUES (3803, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.1.90.94.00', '3', '1', '90', '94', '00', '001', '001', 9000.00, 'OR', 'N', '2018-04-02', 'ID');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, DT_INSERIR, TIPO)
VALUES (3804, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.1.90.94.00', '3', '1', '90', '94', '00', '001', '001', 9000.00, 'OR', 'N', '2018-04-02', 'DV');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, DT_INSERIR, TIPO)
VALUES (3805, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.1.90.91.00', '3', '1', '90', '91', '00', '001', '001', 9000.00, 'OR', 'N', '2018-04-02', 'DJ');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, DT_INSERIR, TIPO)
VALUES (3806, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.3.90.47.00', '3', '3', '90', '47', '00', '001', '001', 27000.00, 'OR', 'N', '2018-04-02', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, DT_INSERIR, TIPO)
VALUES (3807, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.1.90.11.00', '3', '1', '90', '11', '00', '001', '001', 8000000.00, 'OR', 'N', '2018-04-02', NULL);

SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE m INTEGER = 2;
  DECLARE k INTEGER;
  DECLARE p INTEGER;
  DECLARE nempg INTEGER;
  DECLARE ini DATE;
  DECLARE dia DATE;
  DECLARE valor NUMERIC(15,2);
  DECLARE mes VARCHAR(20);
BEGIN
  WHILE (m <= 12) DO
  BEGIN
    ini = CAST('2018-' || LPAD(m, 2, '0') || '-01' AS DATE);
    mes = DECODE(m, 2, 'fevereiro', 3, 'março', 4, 'abril', 5, 'maio', 6, 'junho', 7, 'julho',
                 8, 'agosto', 9, 'setembro', 10, 'outubro', 11, 'novembro', 'dezembro');
    p = 380000 + m * 100;

    -- February and March: the fund's pensions payroll (k = 9, line 131), committed on the 5th.
    IF (m < 4) THEN
    BEGIN
      nempg = 3800 + m * 10 + 9;
      valor = 433500.00 + m * 10.00;
      INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                          DESDOBRO, TPEM, DATAE, VADEM, CATEC, PRODU, VINGRUPO, VINCODIGO)
      VALUES (:p + 9, :nempg, 131, 0, '3', '1', '90', '01', '01', 'ES', DATEADD(4 DAY TO :ini),
              :valor, '3.1.90.01.00',
              'Folha de pagamento dos aposentados do regime próprio de previdência social, '
                || 'competência de ' || :mes || ' de 2018.',
              '004', '001');
      dia = DATEADD(27 DAY TO ini);
      INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
      VALUES (:p + 9, 1, :valor, DATEADD(24 DAY TO :ini), :valor, :dia);
      INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG)
      VALUES (:p + 9, :nempg, 3, 'S', :dia);
      INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA,
                                    CHEQN, VALOR, DTLAN)
      VALUES (:p + 9, :p + 9, 1, :p + 9, :nempg, 1, 3, '71.304-4', LPAD(:p + 9, 10, '0'),
              :valor, :dia);
    END
    ELSE
    BEGIN
      -- Revenue of the month on the 16th, lines 3811 to 3818.
      k = 3811;
      WHILE (k <= 3818) DO
      BEGIN
        INSERT INTO RECEIT (FICHA, VAREC, DTLAN)
        VALUES (:k, DECODE(:k, 3811, 3600.00 + :m * 25, 3812, 6000.00 + :m * 10, 3813, 2250.00,
                           3814, 3375.00 + :m * 5, 3815, 180.00 + :m, 3816, 420.00 + :m * 3,
                           3818, 15000.00, 9000.00 + :m * 50),
                DATEADD(15 DAY TO :ini));
        k = k + 1;
      END
      IF (MOD(m, 2) = 0) THEN
        INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1505, -60000.00, DATEADD(15 DAY TO :ini));

      -- Personnel commitments, k = 1 to 8: lines 3801 to 3806, a second sentence (k = 7, line
      -- 3802) without a type and the payroll (k = 8, line 3807); k = 2 is the sentence typed
      -- 'PE'.
      k = 1;
      WHILE (k <= 8) DO
      BEGIN
        nempg = 3800 + m * 10 + k;
        valor = DECODE(k, 1, 7200.00 + m * 3, 2, 1500.00, 3, 800.00, 4, 600.00, 5, 400.00,
                       6, 2150.00 + m, 7, 700.00, 880000.00 + m * 150);
        dia = DATEADD(4 DAY TO ini);
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                            DESDOBRO, TPEM, DATAE, VADEM, CATEC, TIPO, PRODU, VINGRUPO, VINCODIGO)
        VALUES (:p + :k, :nempg, DECODE(:k, 7, 3802, 8, 3807, 3800 + :k), 0, '3',
                IIF(:k = 6, '3', '1'), '90',
                DECODE(:k, 1, '13', 2, '91', 3, '94', 4, '94', 5, '91', 6, '47', 8, '11', '91'),
                DECODE(:k, 1, '03', 8, '01'), 'ES', :dia, :valor,
                DECODE(:k, 1, '3.1.90.13.00', 3, '3.1.90.94.00', 4, '3.1.90.94.00',
                       6, '3.3.90.47.00', 8, '3.1.90.11.00', '3.1.90.91.00'),
                IIF(:k = 2, 'PE', NULL),
                DECODE(:k,
                  1, 'Contribuição patronal ao regime próprio de previdência dos servidores, '
                     || 'competência de ',
                  2, 'Pagamento de sentença judicial de pequeno valor a servidor municipal, '
                     || 'competência de ',
                  3, 'Indenização trabalhista por demissão de servidor temporário, competência de ',
                  4, 'Incentivo ao programa de demissão voluntária dos servidores, competência de ',
                  5, 'Decisão judicial de competência de exercício anterior a servidor, paga em ',
                  6, 'Contribuição para o PASEP sobre as receitas correntes do município, '
                     || 'competência de ',
                  8, 'Folha de pagamento dos servidores efetivos e comissionados da Prefeitura, '
                     || 'competência de ',
                  'Sentença judicial trabalhista de servidor, sem precatório, competência de ')
                  || :mes || ' de 2018.',
                '001', '001');
        dia = DATEADD(27 DAY TO ini);
        INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
        VALUES (:p + :k, 1, :valor, DATEADD(24 DAY TO :ini), :valor, :dia);
        INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG)
        VALUES (:p + :k, :nempg, 1, 'S', :dia);
        INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA,
                                      CHEQN, VALOR, DTLAN)
        VALUES (:p + :k, :p + :k, 1, :p + :k, :nempg, 1, 1, '58.012-3', LPAD(:p + :k, 10, '0'),
                :valor, :dia);
        k = k + 1;
      END
    END
    m = m + 1;
  END
END^
SET TERM ; ^
