-- Demo rows of the suppliers file (32) and the reversal files (33 to 35).
--
-- Suppliers: the chamber and the fund registered as suppliers under their own CNPJ (every
-- entity's CNPJ must name a supplier), the chamber's typed without punctuation; a person
-- whose CPF is typed without punctuation; none of the three has movement. A vehicle-rental
-- company that no commitment names, but a journal line of the city hall of 27 March does
-- (CONDIA_TCE.FORN_IDENT), so that the city hall's March file sends it.
--
-- Reversals of the city hall in March:
--   commitment 1 (key 7001), liquidated and paid 12,500.00: 500.00 of its payment reversed
--     on the 25th (a split row without cheque number, payment order 7101), then 500.00 of
--     its liquidation on the 26th (sub-commitment 3);
--   commitment 245 (key 7004), carried over from 2017, 500.00 paid on 22 March: 100.00 of
--     that payment reversed on the 28th (payment order 7102).
-- Each reversed payment has its sub-commitment naming the one it reverses, with the negative
-- amount paid on the same day, so that the split of the month still equals what was paid.

INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (1601, '11238945000162', 'CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE', 'RUA DO COMÉRCIO', '45',
        'CENTRO', '55370-000', '(87) 3761-1100', 'SÃO BENTO DO AGRESTE', 'PE', '02', '11238945000162');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (1602, '09.876.543/0001-41', 'FUNDO MUNICIPAL DE PREVIDÊNCIA DE SÃO BENTO',
        'PRAÇA DA MATRIZ', '100', 'CENTRO', '55370-000', '(87) 3761-1200', 'SÃO BENTO DO AGRESTE', 'PE',
        '02', '09876543000141');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (1603, '52998224725', 'ANTÔNIO MARCOS DE OLIVEIRA', 'SÍTIO PEDRA BRANCA', 'S/N', 'ZONA RURAL',
        '55370-000', NULL, 'SÃO BENTO DO AGRESTE', 'PE', '01', '52998224725');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, TELEF, CEPCI, UF, CODTIP, AUDESP_NUMERO)
VALUES (1604, '27.315.489/0001-47', 'LOCADORA DE VEÍCULOS AGRESTE LTDA', 'AV. JOSÉ BONIFÁCIO', '880',
        'SÃO FRANCISCO', '55008-000', '(81) 3722-6060', 'CARUARU', 'PE', '02', '27315489000147');

INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FORN_IDENT)
VALUES (1, '311110100', '2018-03-27', 4, 1450.00, 0, '27315489000147');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FORN_IDENT)
VALUES (1, '111110601', '2018-03-27', 4, 0, 1450.00, '27315489000147');

-- Commitment 1: the payment reversal and the liquidation reversal.
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (7101, 101, 1, 'S', '2018-03-25');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE, VAPAG, DTPAG)
VALUES (7001, 2, 1, 0, '2018-03-25', -500.00, '2018-03-25');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (7101, 7101, 1, 7001, 1, 2, 1, '41235-7', NULL, -500.00, '2018-03-25');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE, VAPAG, DTPAG)
VALUES (7001, 3, 1, -500.00, '2018-03-26', 0, NULL);

-- Commitment 245, carried over: the payment reversal.
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (7102, 102, 1, 'S', '2018-03-28');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE, VAPAG, DTPAG)
VALUES (7004, 2, 1, 0, '2018-03-28', -100.00, '2018-03-28');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (7102, 7102, 1, 7004, 245, 2, 1, '60871-2', '000103', -100.00, '2018-03-28');
