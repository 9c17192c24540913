-- What the regional tables and the monthly commitments annex show in June, beside the
-- routine month, all of the city hall (entity 1):
--   a supplier whose name is longer than 20 characters, with a complete address, holding
--     sixty commitments of office supplies by auction (7501 to 7560), each liquidated the
--     day it is committed and left payable;
--   a natural person (CPF) whose address has neither complement nor postcode: 7561 by
--     dispensation, liquidated and paid; 7562 without a bidding kind or process, liquidated
--     and left payable;
--   7563 by invitation to the stationer of the spreadsheet's rows, partly annulled (7564),
--     liquidated and paid;
--   an extra-budget commitment (7565, line 9002), liquidated and left payable;
--   a further liquidation of the carried-over commitment 1790 (a 3211 line), left payable.
-- The payments have their payment order and one split row each, of the same amount and day
-- as the sub-commitment they pay; the journal lines of the commitments come from the last
-- file. Keys start at 27501.

INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, COMPL, BAIRRO, CEP, TELEF, CEPCI, UF,
                    CODTIP)
VALUES (27501, '27.501.044/0001-51', 'MATERIAIS DE CONSTRUÇÃO DO AGRESTE LTDA', 'RUA DO COMÉRCIO',
        '310', 'SALA 2', 'CENTRO', '55002-010', '(81) 3721-3030', 'CARUARU', 'PE', '02');
INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, TELEF, CEPCI, UF, CODTIP)
VALUES (27502, '275.018.364-26', 'FRANCISCA DAS CHAGAS MONTEIRO', 'SÍTIO LAGOA DO ROÇADO', 'S/N',
        'ZONA RURAL', '(81) 99721-4040', 'SÃO BENTO DO AGRESTE', 'PE', '01');

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE n INTEGER = 1;
  DECLARE dia DATE;
  DECLARE valor NUMERIC(15,2);
BEGIN
  WHILE (n <= 60) DO
  BEGIN
    dia = DATEADD(MOD(n - 1, 28) DAY TO CAST('2018-06-01' AS DATE));
    valor = 10.00 + n;
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                        DESDOBRO, CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO,
                        VINCODIGO)
    VALUES (27500 + :n, 7500 + :n, 102, 27501, '3', '3', '90', '30', '16',
            (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = 102), 'PREGÃO PRESENCIAL', '021/18',
            'OR', :dia, :valor,
            'Aquisição de material de construção para pequenos reparos, pedido nº ' || :n || '.',
            '001', '001');
    INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
    VALUES (27500 + :n, 1, :valor, :dia, 0, NULL);
    n = n + 1;
  END
END^

SET TERM ; ^

INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (27561, 7561, 103, 27502, '3', '3', '90', '39', '05',
        (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = 103), 'DISPENSA', '009/18', 'OR',
        '2018-06-05', 1200.00, 'Serviço de capina e limpeza do pátio da Prefeitura, por dispensa.',
        '001', '001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (27562, 7562, 103, 27502, '3', '3', '90', '39', '05',
        (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = 103), NULL, NULL, 'OR', '2018-06-07',
        350.00, 'Serviço de entrega de notificações do IPTU na zona rural.', '001', '001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (27563, 7563, 102, 21002, '3', '3', '90', '30', '16',
        (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = 102), 'CONVITE', '005/18', 'OR',
        '2018-06-08', 780.00, 'Aquisição de formulários contínuos para a Secretaria de Finanças.',
        '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                    DESDOBRO, CATEC, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO,
                    VINCODIGO)
VALUES (27564, 27563, 7564, 102, 21002, '3', '3', '90', '30', '16',
        (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = 102), 'CONVITE', '005/18', 'OR',
        '2018-06-15', -80.00, 'Anulação parcial do empenho 7563: formulários não entregues.',
        '001', '001');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
VALUES (27565, 7565, 9002, 27501, '3', '3', '90', '30', '16', 'DISPENSA', '010/18', 'OR',
        '2018-06-18', 430.00, 'Devolução de caução recolhida em garantia de contrato.', '001',
        '001');

INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (27561, 1, 1200.00, '2018-06-11', 1200.00, '2018-06-20');
INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (27562, 1, 350.00, '2018-06-12', 0, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (27563, 1, 700.00, '2018-06-18', 700.00, '2018-06-21');
INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
VALUES (27565, 1, 430.00, '2018-06-19', 0, NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DOC, VADEM, DATAE, VAPAG, DTPAG)
VALUES (13002, 3, NULL, 'NF 0388', 500.00, '2018-06-14', NULL, NULL);

INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (27501, 7561, 1, 'S', '2018-06-20');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (27502, 7563, 1, 'S', '2018-06-21');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR,
                              DTLAN)
VALUES (27501, 27501, 1, 27561, 7561, 1, 1, '58.012-3', '0000027501', 1200.00, '2018-06-20');
INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, VALOR,
                              DTLAN)
VALUES (27502, 27502, 1, 27563, 7563, 1, 1, '58.012-3', '0000027502', 700.00, '2018-06-21');
