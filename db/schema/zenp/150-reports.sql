-- Revenue side of the statutory annexes: monthly collection goals and the
-- per-level view of the revenue budget lines.

-- Monthly collection goals per revenue code (the family keeps them at the
-- first two levels of the classification).
CREATE TABLE PREREC (
  CODRE VARCHAR(20) NOT NULL,
  TOTAL NUMERIC(15,2),
  VJANEIRO NUMERIC(15,2),
  VFEVEREIRO NUMERIC(15,2),
  VMARCO NUMERIC(15,2),
  VABRIL NUMERIC(15,2),
  VMAIO NUMERIC(15,2),
  VJUNHO NUMERIC(15,2),
  VJULHO NUMERIC(15,2),
  VAGOSTO NUMERIC(15,2),
  VSETEMBRO NUMERIC(15,2),
  VOUTUBRO NUMERIC(15,2),
  VNOVEMBRO NUMERIC(15,2),
  VDEZEMBRO NUMERIC(15,2),
  CONSTRAINT PK_PREREC PRIMARY KEY (CODRE)
);

-- Receipts are summed per line.
CREATE INDEX IX_RECEIT_FICHA_NIVEL ON RECEIT (FICHA);

-- RECEITA_NIVEL, which the revenue annexes read, is defined with the other movement
-- objects (105-movimento-comum.sql).
