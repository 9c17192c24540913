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
