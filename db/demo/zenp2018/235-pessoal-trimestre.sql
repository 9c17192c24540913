-- The first quarter's payrolls of the bodies that the hand-made rows of the other files
-- leave without personnel expense: the Secretaria de Finanças (line 104) and the
-- chamber (line 121) every month, the Secretaria de Educação (line 108) in January and
-- February only, so one body has nothing in March. Each commitment is estimated (ES),
-- has its pair of journal lines like the routine movement of the rest of the year, is
-- liquidated on the 25th and paid on the 28th (the 27th in February). February's payrolls
-- of Finanças and Educação are paid by one payment order with two splits.
--
-- Keys: commitments 9201..9208, payment orders 11101..11106 and 13101..13103, split rows
-- 11101..11108; commitment numbers 50..54 (city hall) and 60..62 (chamber).

-- The Secretaria de Educação's expense authorizer.
INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (0, 3, '0200301', '2018-01-01', NULL);

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE k INTEGER;
  DECLARE m INTEGER;
  DECLARE ficha INTEGER;
  DECLARE ug INTEGER;
  DECLARE nempg INTEGER;
  DECLARE valor NUMERIC(15,2);
  DECLARE ini DATE;
  DECLARE pago DATE;
  DECLARE orgao VARCHAR(60);
  DECLARE mes VARCHAR(20);
BEGIN
  -- k: 1..3 Finanças January to March, 4..5 Educação January and February,
  -- 6..8 chamber January to March.
  k = 1;
  WHILE (k <= 8) DO
  BEGIN
    m = DECODE(k, 1, 1, 2, 2, 3, 3, 4, 1, 5, 2, 6, 1, 7, 2, 3);
    ficha = DECODE(k, 1, 104, 2, 104, 3, 104, 4, 108, 5, 108, 121);
    ug = IIF(k >= 6, 2, 1);
    nempg = DECODE(k, 1, 50, 2, 51, 3, 52, 4, 53, 5, 54, 6, 60, 7, 61, 62);
    valor = DECODE(k, 1, 34200.00, 2, 34200.00, 3, 34650.00, 4, 182400.00, 5, 182400.00,
                   42000.00);
    ini = CAST('2018-' || LPAD(m, 2, '0') || '-01' AS DATE);
    pago = DATEADD(IIF(m = 2, 26, 27) DAY TO ini);
    orgao = DECODE(ficha, 104, 'da Secretaria de Finanças', 108,
                   'do magistério da Secretaria de Educação', 'dos vereadores e servidores da Câmara Municipal');
    mes = DECODE(m, 1, 'janeiro', 2, 'fevereiro', 'março');
    INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                        DESDOBRO, CATEC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, VINCODIGO)
    VALUES (9200 + :k, :nempg, :ficha, 0, '3', '1', '90', '11', '01', '3.1.90.11.00', 'ES',
            DATEADD(1 DAY TO :ini), :valor,
            'Folha de pagamento dos servidores ' || :orgao || ', competência ' || :mes
              || ' de 2018.',
            IIF(:ficha = 108, '002', '001'), IIF(:ficha = 108, '002', '001'));
    INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
    VALUES (:ug, '522920101', DATEADD(1 DAY TO :ini), 4, :valor, 0);
    INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
    VALUES (:ug, '622920101', DATEADD(1 DAY TO :ini), 4, 0, :valor);
    INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG)
    VALUES (9200 + :k, 1, :valor, DATEADD(24 DAY TO :ini), :valor, :pago);

    -- One payment order per payroll, but February's of Finanças and Educação share
    -- the order of Finanças (k = 2).
    IF (k <> 5) THEN
      INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, CODIF, PRODU)
      VALUES (IIF(:k >= 6, 13100 + :k - 5, 11100 + :k), :nempg, :ug, 'S', :pago, 0,
              'PAGAMENTO DA FOLHA DE ' || UPPER(:mes) || ' DE 2018'
                || IIF(:k = 2, ' - FINANÇAS E EDUCAÇÃO', ''));
    INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN,
                                  VALOR, DTLAN)
    VALUES (11100 + :k, DECODE(:k, 5, 11102, 6, 13101, 7, 13102, 8, 13103, 11100 + :k),
            IIF(:k = 5, 2, 1), 9200 + :k, :nempg, 1, :ug, IIF(:ug = 2, '15.876-0', '58.012-3'),
            LPAD(900 + :k, 6, '0'), :valor, :pago);
    k = k + 1;
  END
END^

SET TERM ; ^
