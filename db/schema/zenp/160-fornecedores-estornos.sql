-- The export's staging table of suppliers (file 32): one row per supplier sent, under the
-- reference (MM.yyyy) of the run that first staged it. A January run empties it; later runs
-- add the suppliers not staged under any reference. Its key is the supplier's CPF or CNPJ
-- digits, or its code when it has no document.
-- The journal's supplier column (CONDIA_TCE.FORN_IDENT) and the columns of the reversal
-- files (33 to 35) come with earlier files.

CREATE TABLE SAGRES_FORNECEDOR (
  CPFCNPJ VARCHAR(20) NOT NULL,
  REF VARCHAR(10) NOT NULL,
  NOME VARCHAR(80),
  ENDERECO VARCHAR(120),
  NUMERO VARCHAR(10),
  BAIRRO VARCHAR(80),
  CEP VARCHAR(20),
  FONE VARCHAR(20),
  TIPO VARCHAR(10),
  UF CHAR(2),
  CIDADE VARCHAR(80),
  CONSTRAINT PK_SAGRES_FORNECEDOR PRIMARY KEY (CPFCNPJ)
);
