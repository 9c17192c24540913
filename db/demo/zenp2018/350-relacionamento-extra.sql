-- Extra-budgetary lines of the fixed accounts, related to the court's codes and marked for
-- export, for the relationship screen of extra revenue and expense and for files 22 and 23,
-- city hall (entity 1) and chamber (entity 2):
--   revenue 3511 (city hall) and 3512 (chamber): guarantee deposits, account 3237 (sent as
--     451120100), received in February;
--   expense 3511 (city hall) and 3512 (chamber): the deposits given back in February, account
--     3237 (sent as 351120100);
--   the lines of the commitments carried over from 2017 (3211, from the carried-over file):
--     13001 and the chamber's 13011 of processed ones (RPROC 'S', sent as 532200000), 13002 of
--     unprocessed ones (RPROC 'N', 531200000); their payments are the carried-over file's
--     (the chamber's in February). They get a unit, so the screen lists them.
-- Like the older lines, the court's code is in BALCO_TCE, which the program's first start
-- moves to COD_TCE. The new receipts and payments have their cash-book entries and journal
-- pairs: the bank (111110201) against the consignations account of the line's
-- extra-budgetary account (218810101 for the city hall, 218810102 for the chamber); each
-- entity receives more than it gives back. Keys start at 3511 (lines), 35001 (payments, cash
-- book).

INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO)
VALUES ('E3237', 'DEPÓSITOS E CAUÇÕES RESTITUÍVEIS', NULL, 'S');

INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, DT_INSERIR)
VALUES (3511, 'E3237', 1, 'S', '323701', '10000056', NULL, 'S', 21, '2018-02-01');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, FICHA_EXTRA, DT_INSERIR)
VALUES (3512, 'E3237', 2, 'S', '323701', '10000056', NULL, 'S', 22, '2018-02-01');

INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, FICHA_EXTRA, DT_INSERIR)
VALUES (3511, 1, '0200201', 'S', '323701', '20000056', NULL, 'S', NULL, 21, '2018-02-01');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, COD_TCE, EXP_TCE, RPROC, FICHA_EXTRA, DT_INSERIR)
VALUES (3512, 2, '0100101', 'S', '323701', '20000056', NULL, 'S', NULL, 22, '2018-02-01');

-- The lines of the carried-over commitments.
UPDATE DESDIS SET CODLO = '0200101', BALCO_TCE = '20000064', EXP_TCE = 'S', RPROC = 'S', FICHA_EXTRA = 21
WHERE FICHA = 13001;
UPDATE DESDIS SET CODLO = '0200101', BALCO_TCE = '20000064', EXP_TCE = 'S', RPROC = 'N', FICHA_EXTRA = 21
WHERE FICHA = 13002;
UPDATE DESDIS SET CODLO = '0100101', BALCO_TCE = '20000063', EXP_TCE = 'S', RPROC = 'S', FICHA_EXTRA = 22
WHERE FICHA = 13011;

-- February's receipts ...
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3511, 6000.00, '2018-02-07');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3512, 1500.00, '2018-02-08');

-- ... and payments, each paid on the day it is committed.
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, DTLIQ, TPEM, PRODU)
VALUES (35001, 3501, 3511, 0, '2018-02-21', 2000.00, 2000.00, '2018-02-21', '2018-02-21', 'OR',
        'DEVOLUÇÃO DE CAUÇÃO PRESTADA EM LICITAÇÃO - TOMADA DE PREÇOS 002/2017');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, DTLIQ, TPEM, PRODU)
VALUES (35002, 3502, 3512, 0, '2018-02-22', 800.00, 800.00, '2018-02-22', '2018-02-22', 'OR',
        'DEVOLUÇÃO DE CAUÇÃO PRESTADA EM CONTRATO DE MANUTENÇÃO');

-- Cash book.
INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NOME) VALUES (35001, '58.012-3', '2018-02-07', 6000.00, 0, 'CAUÇÃO - TOMADA DE PREÇOS 001/2018');
INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NOME) VALUES (35002, '58.012-3', '2018-02-21', 0, 2000.00, 'DEVOLUÇÃO DE CAUÇÃO');
INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NOME) VALUES (35003, '15.876-0', '2018-02-08', 1500.00, 0, 'CAUÇÃO - CONTRATO DE MANUTENÇÃO');
INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NOME) VALUES (35004, '15.876-0', '2018-02-22', 0, 800.00, 'DEVOLUÇÃO DE CAUÇÃO');

-- Journal: receipts debit the bank, payments credit it.
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '111110201', '2018-02-07', 4, 6000.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '218810101', '2018-02-07', 4, 0, 6000.00);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '218810101', '2018-02-21', 4, 2000.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '111110201', '2018-02-21', 4, 0, 2000.00);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (2, '111110201', '2018-02-08', 4, 1500.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (2, '218810102', '2018-02-08', 4, 0, 1500.00);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (2, '218810102', '2018-02-22', 4, 800.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (2, '111110201', '2018-02-22', 4, 0, 800.00);
