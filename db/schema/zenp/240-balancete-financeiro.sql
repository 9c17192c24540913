-- Tables read by the financial balance (TC-01) beside the journal, the cash
-- book and the payments: the names of the government functions (TABFUNCAO)
-- and of the economic groups of expense (TABGRUPO). Each is created only when
-- no earlier file did.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABFUNCAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TABFUNCAO (FUNCAO VARCHAR(2) NOT NULL, NOME VARCHAR(60), '
      || 'CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO))';
END^

-- GRUPO is a digit: the balance compares it with the number 0.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABGRUPO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TABGRUPO (GRUPO CHAR(1) NOT NULL, NOME VARCHAR(60), '
      || 'CONSTRAINT PK_TABGRUPO PRIMARY KEY (GRUPO), '
      || 'CONSTRAINT CK_TABGRUPO_GRUPO CHECK (GRUPO BETWEEN ''0'' AND ''9''))';
END^
SET TERM ; ^
