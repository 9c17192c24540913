-- The accounts of the demo journal that the balance files need in the court's chart, one
-- account of each subsidiary-account type (1) to (7), (8) and (10) and accounts without
-- type, and a few journal lines of March with the columns the keys of the subsidiary
-- accounts read. The trial balances are computed from the journal by the closing file.

INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('111110201', 'BANCOS CONTA MOVIMENTO - DEMAIS RECURSOS', 'D', 'A', 'Registra os recursos em conta bancária de movimento.', 'P', '(6) Conta bancária', 'S', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('111110300', 'CAIXA - SUPRIMENTO DE FUNDOS', 'D', 'A', 'Registra os valores em espécie entregues como suprimento de fundos.', 'P', '(1) Fonte de recursos', 'S', 'F');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('237110101', 'SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES', 'C', 'A', 'Registra os resultados acumulados.', 'P', NULL, 'S', 'P');
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('522920101', 'EMPENHOS POR EMISSÃO', 'D', 'A', 'Registra os empenhos emitidos.', 'O', '(2) Dotação', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('622920101', 'CRÉDITO EMPENHADO A LIQUIDAR', 'C', 'A', 'Registra o crédito empenhado a liquidar.', 'O', '(2) Dotação', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('621100000', 'RECEITA A REALIZAR', 'D', 'A', 'Registra a receita prevista a realizar.', 'O', '(3) Receita', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('621200000', 'RECEITA REALIZADA', 'C', 'A', 'Registra a receita realizada.', 'O', '(3) Receita', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('721110100', 'CONTROLE DA DISPONIBILIDADE DE RECURSOS', 'D', 'A', 'Registra o controle da disponibilidade por destinação.', 'C', '(7) Destinação', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('531100000', 'RP NÃO PROCESSADOS INSCRITOS', 'D', 'A', 'Registra os restos a pagar não processados inscritos.', 'O', '(10) Restos a pagar', 'S', NULL);
INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, GRUPO, ESPECIFIC, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN)
VALUES ('631100000', 'RP NÃO PROCESSADOS A LIQUIDAR', 'C', 'A', 'Registra os restos a pagar não processados a liquidar.', 'O', '(8) Restos a pagar', 'S', NULL);

-- March, city hall: cash (1) received from a creditor account (4), cash deposited in the bank
-- (5), and a pair of the carried-over accounts (8) and (10).
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF)
VALUES (1, '111110300', '2018-03-20', 4, 500.00, 0, 'F');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO)
VALUES (1, '218810101', '2018-03-20', 4, 0, 500.00, '2017', '04', '122', '3.3.90.30', '001', '001');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
VALUES (1, '111110601', '2018-03-21', 4, 250.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF)
VALUES (1, '111110300', '2018-03-21', 4, 0, 250.00, 'F');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
VALUES (1, '531100000', '2018-03-22', 4, 75.00, 0);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)
VALUES (1, '631100000', '2018-03-22', 4, 0, 75.00);
