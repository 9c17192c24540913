-- Commitments carried over from 2017 (restos a pagar) and their movements in
-- the first quarter of 2018, for the carried-over commitment files.
--   City hall (entity 1):
--     1745, office supplies by auction, liquidated and partly paid in 2017; the
--     rest paid in March in two items (bank account and cash), with ISS
--     withheld (budget revenue, entered in the journal);
--     1790, maintenance of the finance office's building, not liquidated in
--     2017; partly reversed (reversal 40), liquidated and that liquidation partly
--     reversed in March;
--     1702, a natural person's service by dispensation, paid in January with
--     income tax withheld (extra-budgetary revenue).
--   Chamber (entity 2): 312, legal notices by invitation, paid in February.
-- Each payment month of a commitment matches one liquidation paid that month,
-- each payment item has its own payment order, and the carried-over lines are
-- extra-budgetary (EXTRA 'S'), so the export's checks stay clean.
-- Keys start at 13001.

INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DT_INSERIR)
VALUES (13001, 1, NULL, 'S', '321110', '001', '001', '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DT_INSERIR)
VALUES (13002, 1, NULL, 'S', '321120', '001', '001', '2018-01-02');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DT_INSERIR)
VALUES (13011, 2, NULL, 'S', '321110', '001', '001', '2018-01-02');

INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, LICIT, PROCLIC,
                    TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, DOCUM, VINGRUPO, VINCODIGO, ANO_RESTO)
VALUES (13001, NULL, 1745, 13001, 901, '0200101', '04.122.0001.2001', '3.3.90.30.16', 'PREGÃO PRESENCIAL',
        '031/17', 'GL', '2017-10-16', 9600.00, '2017-11-30', 2,
        'Aquisição de material de expediente para o Gabinete da Prefeita, conforme Pregão Presencial nº 031/2017.',
        NULL, '001', '001', '2017');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, LICIT, PROCLIC,
                    TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, DOCUM, VINGRUPO, VINCODIGO, ANO_RESTO)
VALUES (13002, NULL, 1790, 13002, 903, '0200201', '04.123.0001.2002', '3.3.90.39.05', 'TOMADA DE PREÇOS',
        '007/17', 'OR', '2017-12-04', 12000.00, NULL, 2,
        'Manutenção predial da sede da Secretaria de Finanças, conforme Tomada de Preços nº 007/2017.',
        NULL, '001', '001', '2017');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, LICIT, PROCLIC,
                    TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, DOCUM, VINGRUPO, VINCODIGO, ANO_RESTO)
VALUES (13003, 13002, 40, 13002, 903, '0200201', '04.123.0001.2002', '3.3.90.39.05', 'TOMADA DE PREÇOS',
        '007/17', 'OR', '2018-03-09', -2000.00, NULL, 0,
        'Anulação parcial do empenho 1790/2017: serviço de pintura excluído do contrato.',
        NULL, '001', '001', '2017');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, LICIT, PROCLIC,
                    TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, DOCUM, VINGRUPO, VINCODIGO, ANO_RESTO)
VALUES (13004, NULL, 1702, 13001, 905, '0200101', '04.122.0001.2001', '3.3.90.36.06', 'DISPENSA',
        '012/17', 'OR', '2017-09-05', 2400.00, '2017-09-29', 1,
        'Serviço de digitalização do arquivo do Gabinete da Prefeita prestado por pessoa física, por dispensa.',
        'RPA 118/2017', '001', '001', '2017');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, LICIT, PROCLIC,
                    TPEM, DATAE, VADEM, DTLIQ, SUBEM, PRODU, DOCUM, VINGRUPO, VINCODIGO, ANO_RESTO)
VALUES (13011, NULL, 312, 13011, 906, '0100101', '01.031.0005.2005', '3.3.90.39.16', 'CONVITE',
        '002/17', 'ES', '2017-11-08', 3150.00, '2017-12-11', 1,
        'Publicação dos atos oficiais da Câmara Municipal no jornal de circulação regional, conforme Convite nº 002/2017.',
        NULL, '001', '001', '2017');

-- Liquidations (sub-commitments): what was liquidated and when it was paid.
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DOC, VADEM, DATAE, VAPAG, DTPAG)
VALUES (13001, 1, NULL, 'NF 4410', 6000.00, '2017-11-30', 6000.00, '2017-12-15');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DOC, VADEM, DATAE, VAPAG, DTPAG)
VALUES (13001, 2, NULL, 'NF 4468', 3600.00, '2017-12-20', 3600.00, '2018-03-06');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DOC, VADEM, DATAE, VAPAG, DTPAG)
VALUES (13002, 1, NULL, 'NF 0215', 10000.00, '2018-03-12', NULL, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DOC, VADEM, DATAE, VAPAG, DTPAG)
VALUES (13002, 2, 1, 'NF 0215', -1500.00, '2018-03-26', NULL, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DOC, VADEM, DATAE, VAPAG, DTPAG)
VALUES (13004, 1, NULL, 'RPA 118', 2400.00, '2017-09-29', 2400.00, '2018-01-19');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DOC, VADEM, DATAE, VAPAG, DTPAG)
VALUES (13011, 1, NULL, 'NF 1187', 3150.00, '2017-12-11', 3150.00, '2018-02-14');

-- Payment orders and their split over accounts (the city hall's cash account
-- '1' belongs to the 3111 group).
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (13001, 101, 1, 'S', '2018-03-06');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (13002, 102, 1, 'S', '2018-03-06');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (13003, 103, 1, 'S', '2018-01-19');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (13011, 11, 2, 'S', '2018-02-14');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (13001, 13001, 1, 13001, 1745, 2, 1, '58.012-3', '004511', 3000.00, '2018-03-06');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (13002, 13002, 1, 13001, 1745, 2, 1, '1', NULL, 600.00, '2018-03-06');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (13003, 13003, 1, 13004, 1702, 1, 1, '58.012-3', '004380', 2400.00, '2018-01-19');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (13011, 13011, 1, 13011, 312, 1, 2, '15.876-0', '000871', 3150.00, '2018-02-14');

-- Withholdings: ISS on the March payment of 1745 (budget revenue line 102,
-- with its journal entry) and income tax on the January payment of 1702
-- (extra-budgetary line 702).
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP) VALUES (102, 180.00, '2018-03-06', 13001);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP) VALUES (702, 264.00, '2018-01-19', 13004);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '621100000', '2018-03-06', 4, 180.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '621200000', '2018-03-06', 4, 0, 180.00);
