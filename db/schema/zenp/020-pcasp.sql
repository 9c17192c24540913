-- Entity database tables read by the PCASP service.

-- Expense sub-natures registered by the entity itself, used under the RS rules
-- while the reference table does not know them yet (VALIDO 'S', IMPORTADO 'N').
CREATE TABLE TABCATEC_SUB (
  CATECSUB VARCHAR(20) NOT NULL,
  VALIDO CHAR(1),
  IMPORTADO CHAR(1),
  EMPENHO_DEBITO VARCHAR(2000),
  EMPENHO_CREDITO VARCHAR(2000),
  CONTA_VARIACAO VARCHAR(21),
  CONTA_COMPETEN VARCHAR(21),
  CONSTRAINT PK_TABCATEC_SUB PRIMARY KEY (CATECSUB)
);
