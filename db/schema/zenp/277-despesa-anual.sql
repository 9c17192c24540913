-- The payment orders of each commitment, read by the yearly expense sheet for the history
-- of a payment.
CREATE TABLE SUBORD (
  PKEMP INTEGER,
  ORDPG INTEGER
);
