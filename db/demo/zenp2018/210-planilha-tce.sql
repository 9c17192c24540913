-- Movement of the city hall (entity 1) that the audit court's spreadsheet shows beside the
-- routine months (which carry the commitment types ES, GL and OR for the three entities):
--   801, maintenance by a natural person (CPF), type AN, on the line of legal notices, in
--     October: liquidated in two sub-commitments, both paid in one order, the first with a
--     discount; 200.00 of it annulled (reversal 802);
--   803, office supplies from a company (CNPJ), without a type, in November, liquidated and
--     paid.
-- The split rows of each payment add up to the amount paid, in the same month, one row per
-- sub-commitment and order (the export stops at two: so two equal items, which the sheet
-- must keep apart, are left to the tests' own rows); the journal
-- lines of the commitments come from the last file. Keys start at 21001.

INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP)
VALUES (21001, '123.456.789-09', 'JOSÉ CÍCERO DE ARAÚJO', 'RUA DO SOSSEGO', '45', 'BOA VISTA',
        '55370-000', '(81) 3721-1010', 'SÃO BENTO DO AGRESTE', 'PE', '01');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP)
VALUES (21002, '11.222.333/0001-81', 'PAPELARIA SÃO JOÃO LTDA', 'AV. AGAMENON MAGALHÃES', '1200',
        'MAURÍCIO DE NASSAU', '55012-000', '(81) 3722-2020', 'CARUARU', 'PE', '02');

INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (21001, 801, 103, 21001, '3', '3', '90', '39', '05', 'DISPENSA', '014/18', 'AN',
        '2018-10-03', 2000.00,
        'Serviço de manutenção elétrica da sede da Prefeitura,' || ASCII_CHAR(13) || ASCII_CHAR(10)
        || 'prestado por pessoa física, por dispensa.', '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                    DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (21002, 21001, 802, 103, 21001, '3', '3', '90', '39', '05', 'DISPENSA', '014/18', 'AN',
        '2018-10-26', -200.00, 'Anulação parcial do empenho 801: serviço não prestado.', '001',
        '001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (21003, 803, 102, 21002, '3', '3', '90', '30', '16', 'PREGÃO PRESENCIAL', '012/18', NULL,
        '2018-11-05', 450.00, 'Aquisição de papel A4 para a Secretaria de Finanças.', '001', '001');

INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (21001, 1, 1000.00, '2018-10-10', 1000.00, '2018-10-19');
INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (21001, 2, 800.00, '2018-10-15', 800.00, '2018-10-19');
INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (21003, 1, 450.00, '2018-11-12', 450.00, '2018-11-21');

INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (21001, 801, 1, 'S', '2018-10-19');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (21002, 803, 1, 'S', '2018-11-21');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR,
                              DESCO, DTLAN)
VALUES (21001, 21001, 1, 21001, 801, 1, 1, '58.012-3', '0000021001', 1000.00, 50.00, '2018-10-19');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR,
                              DTLAN)
VALUES (21003, 21001, 2, 21001, 801, 2, 1, '58.012-3', '0000021001', 800.00, '2018-10-19');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR,
                              DTLAN)
VALUES (21004, 21002, 1, 21003, 803, 1, 1, '58.012-3', '0000021002', 450.00, '2018-11-21');
