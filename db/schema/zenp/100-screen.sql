-- The entities' own chart of accounts, whose export-reference dates the January export stamps
-- with those of DESDIS, RECDIS, DESCON and VINCODIGO (their DT_INSERIR columns come with their
-- own files, as does DESCON.CLASSPI, which every run classifies, and TABEMPRESA.TRAVADIARIO,
-- the journal lock of a clean run).

CREATE TABLE CONPLA_ZENP (
  EMPRESA INTEGER NOT NULL,
  BALCO VARCHAR(6) NOT NULL,
  TITCO VARCHAR(50),
  D_C CHAR(1),
  DT_INSERIR DATE DEFAULT CURRENT_DATE,
  CONSTRAINT PK_CONPLA_ZENP PRIMARY KEY (EMPRESA, BALCO)
);
