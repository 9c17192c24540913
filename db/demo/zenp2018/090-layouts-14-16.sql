-- Commitments of the first quarter of 2018 for the commitment files, the
-- suppliers they name and one public work. The budget lines, fund links,
-- projects and expense authorizers they use come with the base and the budget
-- and planning rows.
--
-- January: payrolls (personnel elements, creditor written as zeros), office
-- supplies by price-registration auction, legal notices by invitation;
-- February: a service by dispensation (sub-element outside the court's table,
-- sent as the generic 999), per diems of the chamber; March: the storm-drain
-- works (competition) on the special credit, fuel, a service by a natural
-- person, a reinforcement of the works commitment and a partial reversal of the
-- office supplies.

-- The entity's own payroll is supplier 0; other areas may register it too.
UPDATE OR INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (0, '10.432.765/0001-54', 'FOLHA DE PAGAMENTO', 'PRAÇA DA MATRIZ', '100', 'CENTRO', '55370-000',
        'SÃO BENTO DO AGRESTE', 'PE', '02', '10432765000154')
MATCHING (CODIF);

INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (901, '12.845.678/0001-54', 'PAPELARIA E LIVRARIA AGRESTE LTDA', 'RUA DUQUE DE CAXIAS', '210', 'CENTRO',
        '55370-000', '(87) 3761-2040', 'SÃO BENTO DO AGRESTE', 'PE', '02', '12845678000154');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (902, '20.734.156/0001-03', 'REFRIGERAÇÃO IPOJUCA SERVIÇOS LTDA', 'AV. AGAMENON MAGALHÃES', '1532',
        'MAURÍCIO DE NASSAU', '55012-290', '(81) 3722-4418', 'CARUARU', 'PE', '02', '20734156000103');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (903, '33.461.589/0001-84', 'CONSTRUTORA VALE DO IPOJUCA LTDA', 'RUA VIGÁRIO FREIRE', '77', 'NOSSA SENHORA DAS DORES',
        '55004-050', '(81) 3721-9300', 'CARUARU', 'PE', '02', '33461589000184');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (904, '41.520.773/0001-86', 'AUTO POSTO SÃO BENTO LTDA', 'RODOVIA PE-166', 'KM 2', 'ALTO DO CRUZEIRO',
        '55370-000', '(87) 3761-1290', 'SÃO BENTO DO AGRESTE', 'PE', '02', '41520773000186');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (905, '318.745.269-82', 'FRANCISCO DE ASSIS PEREIRA', 'SÍTIO LAGOA DO CAPIM', 'S/N', 'ZONA RURAL',
        '55370-000', NULL, 'SÃO BENTO DO AGRESTE', 'PE', '01', '31874526982');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (906, '06.122.847/0001-25', 'EDITORA DIÁRIO DO AGRESTE LTDA', 'AV. AGAMENON MAGALHÃES', '2210',
        'DIVINÓPOLIS', '55010-000', '(81) 3721-5570', 'CARUARU', 'PE', '02', '06122847000125');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (907, '705.418.236-71', 'JOSÉ CARLOS DA SILVA', 'RUA SÃO SEBASTIÃO', '15', 'CENTRO',
        '55370-000', NULL, 'SÃO BENTO DO AGRESTE', 'PE', '01', '70541823671');

INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO) VALUES (901, '003', '2018');

-- Commitments (REFORCO 'S' on a reinforcement, negative VADEM on a reversal,
-- PKEMPA the commitment referred to).
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9001, NULL, 20, 101, 0, '3', '1', '90', '11', '01', NULL, NULL, 'ES', '2018-01-05', 61850.00, NULL,
        'Folha de pagamento dos servidores efetivos do Gabinete da Prefeita, competência janeiro de 2018.',
        NULL, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9002, NULL, 21, 102, 901, '3', '3', '90', '30', '16', 'PREGÃO PRESENCIAL', '012/18', 'GL', '2018-01-15',
        18500.00, NULL,
        'Aquisição de material de expediente para o Gabinete da Prefeita, conforme Pregão Presencial nº 012/2018,
e Ata de Registro de Preços nº 003/2018.',
        NULL, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9003, NULL, 22, 103, 906, '3', '3', '90', '39', '05', 'CONVITE', '001/18', 'ES', '2018-01-31', 12640.32,
        NULL,
        'Publicação de extratos de contratos e atos oficiais da Prefeitura em jornal de grande circulação no Agreste.',
        NULL, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9004, NULL, 23, 103, 902, '3', '3', '90', '39', '17', 'DISPENSA DE LICITAÇÃO', '005/18', 'OR', '2018-02-07',
        4350.75, NULL,
        'Contratação de serviços de manutenção corretiva dos aparelhos de ar condicionado do Gabinete da Prefeita.',
        NULL, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9005, NULL, 24, 113, 903, '4', '4', '90', '51', '91', 'CONCORRÊNCIA PÚBLICA', '001/18', 'GL', '2018-03-14',
        245000.00, NULL,
        'Implantação de galerias pluviais na Rua do Sol e adjacências, conforme Concorrência Pública nº 001/2018 e contrato nº 014/2018.',
        901, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9006, NULL, 25, 102, 904, '3', '3', '90', '30', '01', 'PREGÃO ELETRÔNICO', '004/18', 'ES', '2018-03-02',
        27300.00, NULL,
        'Aquisição de gasolina comum para os veículos do Gabinete da Prefeita, de março a junho de 2018, conforme Pregão Eletrônico nº 004/2018.',
        NULL, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9007, NULL, 26, 105, 905, '3', '3', '90', '36', '22', 'DISPENSA', NULL, 'OR', '2018-03-09', 1800.00, NULL,
        'Serviços de pintura e pequenos reparos na sede da Secretaria de Finanças, prestados por pessoa física.',
        NULL, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9008, 9005, 27, 113, 903, '4', '4', '90', '51', '91', 'CONCORRÊNCIA PÚBLICA', '001/18', 'GL', '2018-03-28',
        30000.00, 'S',
        'Reforço do empenho nº 24 das galerias pluviais da Rua do Sol, primeiro termo aditivo ao contrato nº 014/2018.',
        901, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9009, 9002, 28, 102, 901, '3', '3', '90', '30', '16', 'PREGÃO PRESENCIAL', '012/18', 'AN', '2018-03-20',
        -2500.00, NULL,
        'Anulação parcial do empenho nº 21 pelo saldo não utilizado do material de expediente do Gabinete.',
        NULL, '001', '001');

-- Chamber: per diems of a councillor.
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9010, NULL, 5, 122, 907, '3', '3', '90', '14', '14', NULL, NULL, 'OR', '2018-02-14', 960.00, NULL,
        'Diárias ao vereador José Carlos da Silva para participação em curso da Escola do Legislativo, no Recife.',
        NULL, '001', '001');

-- Social-security fund: pensions payroll.
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (9011, NULL, 3, 131, 0, '3', '1', '90', '01', '01', NULL, NULL, 'ES', '2018-01-05', 433500.00, NULL,
        'Folha de pagamento dos aposentados do regime próprio de previdência social, competência janeiro de 2018.',
        NULL, '004', '001');
