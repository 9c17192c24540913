-- What the lists of carried-over commitments (restos a pagar) and the table of
-- credit kinds show from the demo. The commitments of 2018 are the
-- social-security fund's (entity 3), whose first-quarter files no test pins, so
-- the city hall's and the chamber's exported months keep their files:
--   the names of the functions and sub-functions of the demo's lines (none for
--   the contingency reserve, 99);
--   lines of the fund's unit in health (function 10: own resources and linked,
--   SUS), in education (function 12: the FUNDEB 60 % ('FM') and 40 % ('FO')
--   shares, own resources and another linked source, MDE) and in
--   administration (function 04), and three lines without allocation opened
--   by decree in February: a special credit ('ES') and two extraordinary ones
--   ('EX'), the second on account 3237...;
--   commitments of March still unpaid at its end on each of these lines and on
--   the fund's line 131, liquidated (processed) or not;
--   a commitment of the fund carried over from 2017 (line on account 3211...,
--   not liquidated), 1,200.00 of it cancelled in March. The city hall's
--   carried-over commitments of 130-restos.sql are paid (1745, 1702) and
--   cancelled (1790) in the quarter.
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

INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25501, 3, '0200501', '02', '005', '01', '10', '301', '0003', '2004', '10.301.0003.2004',
        '3.3.90.30.00', '3', '3', '90', '30', '00', '001', '001', 60000.00, 'OR', 'N', '333903', NULL, '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25502, 3, '0200501', '02', '005', '01', '10', '301', '0003', '2004', '10.301.0003.2004',
        '3.3.90.30.00', '3', '3', '90', '30', '00', '003', '001', 90000.00, 'OR', 'N', '333903', NULL, '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25503, 3, '0200501', '02', '005', '01', '12', '361', '0002', '2003', '12.361.0002.2003',
        '3.1.90.11.00', '3', '1', '90', '11', '00', '002', '002', 300000.00, 'OR', 'N', '331901', 'FM', '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25504, 3, '0200501', '02', '005', '01', '12', '361', '0002', '2003', '12.361.0002.2003',
        '3.1.90.13.00', '3', '1', '90', '13', '00', '002', '002', 80000.00, 'OR', 'N', '331901', 'FO', '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25505, 3, '0200501', '02', '005', '01', '12', '361', '0002', '2003', '12.361.0002.2003',
        '3.3.90.30.00', '3', '3', '90', '30', '00', '001', '001', 40000.00, 'OR', 'N', '333903', NULL, '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25506, 3, '0200501', '02', '005', '01', '12', '365', '0002', '1001', '12.365.0002.1001',
        '4.4.90.51.00', '4', '4', '90', '51', '00', '002', '001', 50000.00, 'OR', 'N', '344905', NULL, '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25507, 3, '0200501', '02', '005', '01', '04', '122', '0001', '2001', '04.122.0001.2001',
        '3.3.90.30.00', '3', '3', '90', '30', '00', '001', '001', 20000.00, 'OR', 'N', '333903', NULL, '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25508, 3, '0200501', '02', '005', '01', '04', '122', '0001', '2001', '04.122.0001.2001',
        '3.3.90.39.00', '3', '3', '90', '39', '00', '001', '001', 0.00, 'ES', 'N', '333903', NULL, '2018-02-06');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25509, 3, '0200501', '02', '005', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.3.90.39.00', '3', '3', '90', '39', '00', '001', '001', 0.00, 'EX', 'N', '333903', NULL, '2018-02-06');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CFPRO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO,
                    DOTAC, CREDITO, EXTRA, BALCO, TIPO, DT_INSERIR)
VALUES (25510, 3, '0200501', '02', '005', '01', '04', '123', '0001', '2002', '04.123.0001.2002',
        '3.3.90.39.00', '3', '3', '90', '39', '00', '001', '001', 0.00, 'EX', 'N', '323710', NULL, '2018-02-06');

-- The credits, by decree.
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('255', NULL, '2018-02-06');
INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (25508, '255', 2, 15000.00, '2018-02-06');
INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (25509, '255', 3, 8000.00, '2018-02-06');
INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (25510, '255', 3, 5000.00, '2018-02-06');

-- A line of the fund carried over from 2017 (not processed).
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO, RPROC, DT_INSERIR)
VALUES (25521, 3, NULL, 'S', '321120', '004', '001', 'N', '2018-01-02');

-- Commitments of 2018, unpaid at the end of March; those with DTLIQ are
-- liquidated whole on that day.
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25501, 2551, 25501, 901, 'OR', '2018-03-05', 4200.00, '2018-03-20', 0,
        'Aquisição de material de consumo para as unidades básicas de saúde.', '001', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25502, 2552, 25502, 904, 'OR', '2018-03-07', 3100.00, NULL, 0,
        'Combustível para as ambulâncias do Fundo de Previdência em serviço de perícia, março de 2018.', '003', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25503, 2553, 25503, 0, 'OR', '2018-03-09', 5600.00, '2018-03-22', 0,
        'Abono dos professores do ensino fundamental (FUNDEB 60%), março.', '002', '002', '3.1.90.11.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25504, 2554, 25504, 0, 'OR', '2018-03-12', 2750.00, NULL, 0,
        'Obrigações patronais dos profissionais do ensino fundamental (FUNDEB 40%), março.', '002', '002', '3.1.90.13.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25505, 2555, 25505, 901, 'OR', '2018-03-14', 1800.00, '2018-03-28', 0,
        'Material escolar para os alunos das escolas de ensino fundamental da rede municipal.', '001', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25506, 2556, 25506, 903, 'OR', '2018-03-15', 950.00, NULL, 0,
        'Reparo do muro e do portão da creche municipal do bairro Alto do Cruzeiro.', '002', '001', '4.4.90.51.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25507, 2557, 25507, 901, 'OR', '2018-03-16', 1320.00, '2018-03-27', 0,
        'Material de expediente para a sede administrativa do Fundo Municipal de Previdência Social.', '001', '001', '3.3.90.30.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25508, 2558, 25508, 902, 'OR', '2018-03-01', 6000.00, '2018-03-02', 0,
        'Manutenção dos aparelhos de ar condicionado da sala de atendimento do Fundo Municipal de Previdência Social.', '001', '001', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25509, 2559, 25509, 903, 'OR', '2018-03-06', 3000.00, NULL, 0,
        'Recuperação emergencial da cobertura do arquivo do Fundo Municipal de Previdência Social após as chuvas.', '001', '001', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25510, 2560, 25510, 903, 'OR', '2018-03-06', 2000.00, NULL, 0,
        'Escoramento emergencial do almoxarifado do Fundo Municipal de Previdência Social após as chuvas.', '001', '001', '3.3.90.39.00');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, VINGRUPO, VINCODIGO, CATEC)
VALUES (25511, 2561, 131, 902, 'OR', '2018-03-08', 1500.00, '2018-03-23', 0,
        'Manutenção dos aparelhos de ar condicionado da sede do Fundo Municipal de Previdência Social.', '004', '001', '3.3.90.39.00');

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
