-- Expense sub-natures of the demo entity: one still local, one already taken
-- into the reference tables.
INSERT INTO TABCATEC_SUB VALUES ('3.3.90.30.01.77', 'S', 'N', '/*CONTA*/ LIKE ''62211%''',
  '/*CONTA*/ LIKE ''6221301%''', '332110100', '213110100');
INSERT INTO TABCATEC_SUB VALUES ('3.3.90.39.05.01', 'S', 'S', '/*CONTA*/ LIKE ''62211%''',
  '/*CONTA*/ LIKE ''6221301%''', '332310100', '213110100');
