-- Tables and columns the commitment files (Empenhos, EmpenhoEstorno,
-- EmpenhoReforco) read: the commitments (DESPES) with their budget lines
-- (DESDIS), suppliers (DESFOR), fund links (VINCODIGO), projects and
-- activities (TABPROJATIV) and public works (CADOBRA). The expense
-- authorizers and political agents come with the base schema; the other
-- tables come from earlier files, so only public works are created here and
-- suppliers get the columns these files add.

CREATE TABLE CADOBRA (
  SEQUENCIAL INTEGER NOT NULL,
  NUMERO VARCHAR(10),
  ANO VARCHAR(4),
  CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

ALTER TABLE DESFOR
  ADD INSMF VARCHAR(18),
  ADD ENDER VARCHAR(30),
  ADD NUMERO VARCHAR(10),
  ADD COMPL VARCHAR(20),
  ADD BAIRRO VARCHAR(30),
  ADD CEP VARCHAR(9),
  ADD TELEF VARCHAR(20),
  ADD CEPCI VARCHAR(30),
  ADD UF CHAR(2),
  ADD CODTIP VARCHAR(2),
  ADD AUDESP_NUMERO VARCHAR(14);
