-- Withholdings of October 2018 that the yearly expense sheet splits by the marks of their
-- revenue lines, beside an estimated-kind ('EX') commitment it leaves out. City hall only.
--
-- The marks: ISSQN on the services tax line (102, 1113.05), IRRF on the income tax line
-- (151), INSS on the extra-budget line 1202, RPPS on the extra-budget line 1201; the new
-- line 27801 (1112.04, the old table's income tax code, no longer valid) has none.
--   2781, the maintenance of the health centre by a company: 5,000.00 liquidated on the
--     8th and paid on the 17th by order 27801, with 250.00 services tax, 550.00 INSS and
--     75.00 income tax settled in the payment (COMP 'S', split as "DESCONTO") and 40.00
--     on line 27801 withheld apart from it (COMP 'N');
--   2782, the service of a natural person: 1,800.00 liquidated on the 9th and paid on the
--     18th by order 27802, with 198.00 to the RPPS settled in the payment;
--   2783, an 'EX' commitment of 1,200.00 on the 11th, neither liquidated nor paid.
-- Each withholding is a revenue entry naming the sub-commitment plus its DESCSUB row; the
-- budget ones (lines 102, 151 and 27801) have their journal pair here, the commitments
-- theirs from the last file. Keys start at 27801.

INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO)
VALUES ('1112.04.00.00', 'IMPOSTO DE RENDA RETIDO NAS FONTES (TABELA ANTERIOR)', '11120400', 'N');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR, TOTOR,
                    TIPO)
VALUES (27801, '1112.04.00.00', 1, 'N', '001', '001', 'N', '2018-10-01', 0.00, 'PR');

UPDATE RECDIS SET INSS = 'N', PREV = 'N', IRRF = 'N', ISSQN = 'S' WHERE FICHA = 102;
UPDATE RECDIS SET INSS = 'N', PREV = 'N', IRRF = 'S', ISSQN = 'N' WHERE FICHA = 151;
UPDATE RECDIS SET INSS = 'S', PREV = 'N', IRRF = 'N', ISSQN = 'N' WHERE FICHA = 1202;
UPDATE RECDIS SET INSS = 'N', PREV = 'S', IRRF = 'N', ISSQN = 'N' WHERE FICHA = 1201;

INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (27801, 2781, 103, 21002, '3', '3', '90', '39', '05',
        (SELECT CATEC FROM DESDIS WHERE FICHA = 103), 'DISPENSA', '021/18', 'OR', '2018-10-02',
        5000.00,
        'Manutenção preventiva das instalações elétricas do Centro de Saúde, por empresa '
        || 'contratada por dispensa.', '001', '001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (27802, 2782, 103, 21001, '3', '3', '90', '39', '05',
        (SELECT CATEC FROM DESDIS WHERE FICHA = 103), 'DISPENSA', '022/18', 'OR', '2018-10-03',
        1800.00,
        'Serviço de pintura da fachada da Secretaria de Finanças, prestado por pessoa física, '
        || 'por dispensa.', '001', '001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (27803, 2783, 103, 21002, '3', '3', '90', '39', '05',
        (SELECT CATEC FROM DESDIS WHERE FICHA = 103), 'DISPENSA', '023/18', 'EX', '2018-10-11',
        1200.00,
        'Reparos eventuais na rede elétrica dos prédios públicos, conforme necessidade, '
        || 'valor estimado.', '001', '001');

INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (27801, 1, 5000.00, '2018-10-08', 5000.00, '2018-10-17');
INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (27802, 1, 1800.00, '2018-10-09', 1800.00, '2018-10-18');

INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, CODIF, PRODU)
VALUES (27801, 2781, 1, 'S', '2018-10-17', 21002,
        'Pagamento da manutenção elétrica do Centro de Saúde,' || ASCII_CHAR(13) || ASCII_CHAR(10)
        || 'nota fiscal 1187, com retenções de ISS, INSS e IR.');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, CODIF, PRODU)
VALUES (27802, 2782, 1, 'S', '2018-10-18', 21001,
        'Pagamento da pintura da fachada da Secretaria de Finanças, RPA 0342.');
INSERT INTO SUBORD (PKEMP, ORDPG) VALUES (27801, 27801);
INSERT INTO SUBORD (PKEMP, ORDPG) VALUES (27802, 27802);

INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (27801, 27801, 1, 27801, 2781, 1, 1, '58.012-3', NULL, 4125.00, '2018-10-17');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (27802, 27801, 2, 27801, 2781, 1, 1, '58.012-3', 'DESCONTO', 875.00, '2018-10-17');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (27803, 27802, 1, 27802, 2782, 1, 1, '58.012-3', NULL, 1602.00, '2018-10-18');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR, DTLAN)
VALUES (27804, 27802, 2, 27802, 2782, 1, 1, '58.012-3', 'DESCONTO', 198.00, '2018-10-18');

INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP, NUMSUB) VALUES (102, 250.00, '2018-10-17', 27801, 1);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP, NUMSUB) VALUES (1202, 550.00, '2018-10-17', 27801, 1);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP, NUMSUB) VALUES (151, 75.00, '2018-10-17', 27801, 1);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP, NUMSUB) VALUES (27801, 40.00, '2018-10-17', 27801, 1);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP, NUMSUB) VALUES (1201, 198.00, '2018-10-18', 27802, 1);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (27801, 1, 102, 'S', 250.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (27801, 1, 1202, 'S', 550.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (27801, 1, 151, 'S', 75.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (27801, 1, 27801, 'N', 40.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (27802, 1, 1201, 'S', 198.00);

-- The journal of the withheld budget revenue.
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '621100000', '2018-10-17', 4, 365.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '621200000', '2018-10-17', 4, 0, 365.00);
