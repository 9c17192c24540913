-- Deliberate data faults of the social-security fund (entity 3), so that its June run shows
-- the error pane, the error log and its print. db/README.md lists the error rows they give.
-- The city hall and the chamber have none. The journal lines of these commitments come
-- from 900-exercicio-fechamento.sql like those of any other.
--
--   Fault 1, invalid CPF: a natural-person supplier registered without a CPF, creditor of
--     commitment 61.
--   Fault 2, element unknown to the court's table: commitment 62 on element 40.
--   Fault 3, sub-element missing from the court's table: commitment 63 on 3.3.90.30.45.

INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (951, NULL, 'MARIA DO SOCORRO ALVES', 'RUA DAS FLORES', '31', 'SÃO JOSÉ', '55370-000', NULL,
        'SÃO BENTO DO AGRESTE', 'PE', '01', NULL);

INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (5001, NULL, 61, 133, 951, '3', '3', '90', '36', '06', 'DISPENSA', NULL, 'OR', '2018-06-11', 1200.00,
        NULL,
        'Serviços de perícia médica prestados por pessoa física aos segurados do regime próprio, junho de 2018.',
        NULL, '004', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (5002, NULL, 62, 133, 902, '3', '3', '90', '40', NULL, 'DISPENSA', NULL, 'OR', '2018-06-14', 3400.00,
        NULL,
        'Serviços de tecnologia da informação para a manutenção do sistema de gestão previdenciária, junho de 2018.',
        NULL, '004', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, REFORCO, PRODU, CODOBRA, VINGRUPO, VINCODIGO)
VALUES (5003, NULL, 63, 133, 901, '3', '3', '90', '30', '45', 'DISPENSA', NULL, 'OR', '2018-06-20', 860.00,
        NULL,
        'Aquisição de material de consumo para a sede do Fundo Municipal de Previdência, junho de 2018.',
        NULL, '004', '001');
