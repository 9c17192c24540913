-- Revenue entries of the city hall in July that the yearly revenue sheet shows beside the
-- routine ones (which carry no entry number, collection day, account or history), on days
-- that already have routine revenue, so that no day's total turns negative:
--   27601, IPTU collected on the 10th and reversed whole on the 20th;
--   27602, ITBI of 300.00 on the 10th with two partial reversals, on the 15th and the 20th;
--   27603 and 27604, health transfers (1721.01.02) of 100.00 and 300.00 on the 15th;
--   27605, the FUNDEB deduction of that day, pointing at the health line (FICHADEDUZ).
-- The journal lines come from the last file.

INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO)
VALUES (101, 500.00, '2018-07-10', '2018-07-09', 27601, '58.012-3',
        'Recebimento de IPTU,' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'cota única de 2018.');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO)
VALUES (101, -500.00, '2018-07-20', '2018-07-20', 27601, '58.012-3',
        'Estorno do recebimento de IPTU: pagamento em duplicidade.');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO)
VALUES (1501, 300.00, '2018-07-10', '2018-07-10', 27602, '58.012-3', 'Recebimento de ITBI.');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO)
VALUES (1501, -100.00, '2018-07-15', '2018-07-15', 27602, '58.012-3',
        'Estorno parcial do ITBI.');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO)
VALUES (1501, -50.00, '2018-07-20', '2018-07-20', 27602, '58.012-3',
        'Segundo estorno parcial do ITBI.');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO)
VALUES (1503, 100.00, '2018-07-15', '2018-07-13', 27603, '58.012-3',
        'Transferência do SUS, atenção básica.');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO)
VALUES (1503, 300.00, '2018-07-15', '2018-07-13', 27604, '58.012-3',
        'Transferência do SUS, média complexidade.');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, DTREC, NLANC, CONTA, HISTO, FICHADEDUZ)
VALUES (1505, -80.00, '2018-07-15', '2018-07-13', 27605, '58.012-3',
        'Dedução para o FUNDEB.', 1503);
