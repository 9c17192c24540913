-- Tables the budget revision files (revenue forecast, budget changes and
-- their decrees) and the liquidation, payment and withholding files read
-- besides those of earlier files: the budget changes of the expense lines
-- (DESALD) with their decrees (CADDECRETO), and the withholdings on
-- sub-commitments (DESCSUB).

-- Decrees that change the budget, with the law that authorised them (NULL:
-- the budget law of PARAMORC).
CREATE TABLE CADDECRETO (
  DECRETO VARCHAR(10) NOT NULL,
  LEI VARCHAR(10),
  DTLAN DATE,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- Budget changes of an expense line by decree: IE the kind of change (1 to 5,
-- 8 and 9), VALOR negative for a reduction.
CREATE TABLE DESALD (
  FICHA INTEGER,
  DECRETO VARCHAR(10),
  IE SMALLINT,
  VALOR NUMERIC(15,2),
  DTLAN DATE
);

-- Amounts withheld from a sub-commitment on a revenue line (FICHA); only rows
-- with COMP 'S' count.
CREATE TABLE DESCSUB (
  PKEMP INTEGER NOT NULL,
  NUMSUB INTEGER NOT NULL,
  FICHA INTEGER NOT NULL,
  COMP CHAR(1),
  VALOR NUMERIC(15,2),
  CONSTRAINT PK_DESCSUB PRIMARY KEY (PKEMP, NUMSUB, FICHA)
);
