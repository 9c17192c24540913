-- What the lists of carried-over commitments (restos a pagar) and the table of
-- credit kinds show from the demo, without moving anything the export reads
-- beyond what the last file journals:
--   the names of the functions and sub-functions of the demo's lines (none for
--   the contingency reserve, 99);
--   the FUNDEB shares of the education lines (108 the 60 %, 109 the 40 %);
--   two lines of own resources of the city hall, one in health (function 10)
--   and one in education (function 12);
--   lines without allocation opened by decree in February: a special credit
--   ('ES') and two extraordinary ones ('EX'), the second on account 3237...;
--   commitments of 2018 still unpaid at the end of March, liquidated
--   (processed) and not, on functions 10, 12 and 04, on the new lines and on
--   a line of the social-security fund;
--   a commitment of the fund carried over from 2017 (line on account 3211...,
--   not liquidated), 1,200.00 of it cancelled in March. The city hall's
--   carried-over commitments of 130-restos.sql are paid (1745) and cancelled
--   (1790) in the quarter.
-- Keys start at 25501.

INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('01', 'LEGISLATIVA');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('09', 'PREVIDÊNCIA SOCIAL');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCAÇÃO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('17', 'SANEAMENTO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('28', 'ENCARGOS ESPECIAIS');

INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('031', 'AÇÃO LEGISLATIVA');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'ADMINISTRAÇÃO GERAL');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('123', 'ADMINISTRAÇÃO FINANCEIRA');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('272', 'PREVIDÊNCIA DO REGIME ESTATUTÁRIO');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('301', 'ATENÇÃO BÁSICA');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'ENSINO FUNDAMENTAL');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('365', 'EDUCAÇÃO INFANTIL');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('512', 'SANEAMENTO BÁSICO URBANO');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('843', 'SERVIÇO DA DÍVIDA INTERNA');

UPDATE DESDIS SET TIPO = 'FM' WHERE FICHA = 108;
UPDATE DESDIS SET TIPO = 'FO' WHERE FICHA = 109;

INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, DT_INSERIR)
VALUES (25501, 1, '0200401', '02', '004', '01', '10', '301', '0003', '2004', '10.301.0003.2004',
        '3.3.90.30.00', '3', '3', '90', '30', '00', '001', '001', 60000.00, 'OR', 'N', '333903', '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, DT_INSERIR)
VALUES (25502, 1, '0200301', '02', '003', '01', '12', '361', '0002', '2003', '12.361.0002.2003',
        '3.3.90.30.00', '3', '3', '90', '30', '00', '001', '001', 40000.00, 'OR', 'N', '333903', '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, DT_INSERIR)
VALUES (25503, 1, '0200101', '02', '001', '01', '04', '122', '0001', '2001', '04.122.0001.2001',
        '3.3.90.39.00', '3', '3', '90', '39', '00', '001', '001', 0.00, 'ES', 'N', '333903', '2018-02-06');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, DT_INSERIR)
VALUES (25504, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.3.90.39.00', '3', '3', '90', '39', '00', '001', '001', 0.00, 'EX', 'N', '333903', '2018-02-06');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, DT_INSERIR)
VALUES (25505, 1, '0200201', '02', '002', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.3.90.39.00', '3', '3', '90', '39', '00', '001', '001', 0.00, 'EX', 'N', '323710', '2018-02-06');

-- The credits, taken from the contingency reserve (line 107).
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('255', NULL, '2018-02-06');
INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (25503, '255', 2, 15000.00, '2018-02-06');
INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (25504, '255', 3, 8000.00, '2018-02-06');
INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (25505, '255', 3, 5000.00, '2018-02-06');
INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (107, '255', 4, -28000.00, '2018-02-06');

-- A line of the fund carried over from 2017 (not processed).
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO, RPROC, DT_INSERIR)
VALUES (25521, 3, NULL, 'S', '321120', '004', '001', 'N', '2018-01-02');

-- Commitments of 2018, unpaid at the end of March; those with DTLIQ are
-- liquidated whole on that day.
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25501, 2551, 25501, 901, 'OR', '2018-03-05', 4200.00, '2018-03-20', 0,
        'Aquisição de material de consumo para as unidades básicas de saúde.', '001', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25502, 2552, 111, 904, 'OR', '2018-03-07', 3100.00, NULL, 0,
        'Combustível para as ambulâncias da Secretaria de Saúde.', '003', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25503, 2553, 108, 0, 'OR', '2018-03-09', 5600.00, '2018-03-22', 0,
        'Abono dos professores do ensino fundamental (FUNDEB 60%), março.', '002', '002', '3.1.90.11.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25504, 2554, 109, 0, 'OR', '2018-03-12', 2750.00, NULL, 0,
        'Obrigações patronais dos profissionais do ensino fundamental (FUNDEB 40%), março.', '002', '002', '3.1.90.13.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25505, 2555, 25502, 901, 'OR', '2018-03-14', 1800.00, '2018-03-28', 0,
        'Material escolar para os alunos do ensino fundamental.', '001', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25506, 2556, 110, 903, 'OR', '2018-03-15', 950.00, NULL, 0,
        'Reparo do muro da creche municipal.', '002', '001', '4.4.90.51.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25507, 2557, 102, 901, 'OR', '2018-03-16', 1320.00, '2018-03-27', 0,
        'Material de expediente para o Gabinete da Prefeita.', '001', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25508, 2558, 25503, 902, 'OR', '2018-02-20', 6000.00, '2018-03-02', 0,
        'Manutenção dos aparelhos de ar condicionado da sede da Prefeitura.', '001', '001', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25509, 2559, 25504, 903, 'OR', '2018-03-06', 3000.00, NULL, 0,
        'Recuperação emergencial da cobertura do arquivo da Secretaria de Finanças após as chuvas.', '001', '001', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25510, 2560, 25505, 903, 'OR', '2018-03-06', 2000.00, NULL, 0,
        'Escoramento emergencial do almoxarifado da Secretaria de Finanças após as chuvas.', '001', '001', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25511, 2561, 131, 902, 'OR', '2018-03-08', 1500.00, '2018-03-23', 0,
        'Manutenção do ar condicionado da sede do Fundo de Previdência.', '004', '001', '3.3.90.39.00');

-- The fund's commitment carried over from 2017 and its partial cancellation.
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, LICIT, PROCLIC,
                    TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, ANO_RESTO)
VALUES (25521, NULL, 1812, 25521, 902, '0200501', '09.272.0004.2006', '3.3.90.39.05', 'CONVITE', '004/17',
        'OR', '2017-12-05', 4500.00, NULL, 0,
        'Manutenção preventiva dos equipamentos de informática do Fundo de Previdência, conforme Convite nº 004/2017.',
        '004', '001', '2017');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, LICIT, PROCLIC,
                    TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, ANO_RESTO)
VALUES (25522, 25521, 41, 25521, 902, '0200501', '09.272.0004.2006', '3.3.90.39.05', 'CONVITE', '004/17',
        'OR', '2018-03-16', -1200.00, NULL, 0,
        'Anulação parcial do empenho 1812/2017: impressoras retiradas do contrato.',
        '004', '001', '2017');
