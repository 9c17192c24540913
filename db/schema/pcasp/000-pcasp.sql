-- PCASP reference database (TCE_PCASP.FDB): the per-state rules of the
-- national public-sector chart of accounts, read only by the PCASP service.

-- How each state applies the PCASP: 'S' in a UTILIZA_* column means the
-- standard table set (kept under UF 'SP'), anything else the state's own
-- rules; EXERC_INICIAL is the first exercise under the PCASP (empty: always).
CREATE TABLE ESTADOS_PCASP (
  UF CHAR(2) NOT NULL,
  UTILIZA_RECEITA_PADRAO CHAR(1),
  UTILIZA_DESPESA_PADRAO CHAR(1),
  UTILIZA_PLANO_PADRAO CHAR(1),
  EXERC_INICIAL VARCHAR(4),
  CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- Expense natures per state key and exercise. CATEC is the undotted key
-- (levels plus the state's sub-breakdown). The commitment filters hold the
-- placeholder /*CONTA*/ where the account column goes. National rows (UF 'ZZ')
-- carry the levels and whether the nature is analytic ('A') or synthetic ('S').
CREATE TABLE TABCATEC (
  CATEC VARCHAR(20) NOT NULL,
  UF CHAR(2) NOT NULL,
  ANO VARCHAR(4) NOT NULL,
  EMPENHO_DEBITO VARCHAR(2000),
  EMPENHO_CREDITO VARCHAR(2000),
  CONTA_VARIACAO VARCHAR(21),
  CONTA_COMPETEN VARCHAR(21),
  CATEGORIA VARCHAR(2),
  GRUPO VARCHAR(2),
  MODALIDADE VARCHAR(2),
  ELEMENTO VARCHAR(2),
  DESDOBRO VARCHAR(2),
  TIPO CHAR(1),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);
CREATE INDEX IX_TABCATEC_UF_ANO ON TABCATEC (UF, ANO);

-- Revenue codes per state key and exercise, undotted and cut to the state's
-- revenue code length, with the patrimonial variation accounts and filters.
CREATE TABLE TABRECEITA (
  CODRE VARCHAR(20) NOT NULL,
  UF CHAR(2) NOT NULL,
  ANO VARCHAR(4) NOT NULL,
  FILTRO_VARIACAO VARCHAR(2000),
  FILTRO_COMPETEN VARCHAR(2000),
  CONTA_VARIACAO VARCHAR(21),
  CONTA_COMPETEN VARCHAR(21),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);

-- Account pairs of the accounting events: in the order of GRUPO, a debit row
-- is followed by the account it is paired with.
CREATE TABLE GRUPO (
  GRUPO VARCHAR(10) NOT NULL,
  CONTA VARCHAR(21) NOT NULL,
  D_C CHAR(1),
  EVENTO VARCHAR(10),
  ANO VARCHAR(4) NOT NULL,
  UF CHAR(2) NOT NULL
);
CREATE INDEX IX_GRUPO_EVENTO ON GRUPO (EVENTO, ANO, UF);

-- Auxiliary files stored whole (NOMEARQ in upper case).
CREATE TABLE ARQ_AUX (
  NOMEARQ VARCHAR(100) NOT NULL,
  CODIGO INTEGER,
  DADOS BLOB SUB_TYPE 0,
  CONSTRAINT PK_ARQ_AUX PRIMARY KEY (NOMEARQ)
);
