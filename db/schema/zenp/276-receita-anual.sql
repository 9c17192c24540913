-- What the yearly revenue sheet reads of each revenue entry besides its line, amount and
-- date: the day it was collected, the number that ties an entry to its reversals, the
-- bank account it went into and its history.
ALTER TABLE RECEIT
  ADD DTREC DATE,
  ADD NLANC INTEGER,
  ADD CONTA VARCHAR(12),
  ADD HISTO VARCHAR(1000);
