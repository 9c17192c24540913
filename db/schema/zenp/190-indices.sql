-- Indexes on the movement tables for the statements that look a row up by key once per
-- row of another statement (a sub-select, a join or a procedure loop). A family database
-- in use carries them; without them each lookup reads the whole table and the export
-- grows with the square of the exercise.

-- Reinforcements and reversals of a commitment (the inner sum of CALCULA_APAGAR).
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);

-- The commitment's history by number and budget line (the PRODU sub-select of the
-- commitment movement files).
CREATE INDEX IX_DESPES_NEMPG_FICHA ON DESPES (NEMPG, FICHA);

-- The split of a payment order (the checks' join of orders on their splits).
CREATE INDEX IX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);

-- The cash and reconciliation entries of a bank account (the loop of CONCILIA over the
-- accounts).
CREATE INDEX IX_ORDCAI_CONTA ON ORDCAI (CONTA);
CREATE INDEX IX_CONCILIACAO_CONTA ON CONCILIACAO (CONTA);

-- The payment of a sub-commitment (the payment-reversal files' sub-select of the reversed
-- split).
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
