-- Movements of the commitments that several export files read: the invoice
-- number of a sub-commitment, the commitment a revenue entry (a withholding)
-- was taken from, and the liquidations.

ALTER TABLE DESSUB
  ADD DOC VARCHAR(20);

ALTER TABLE RECEIT
  ADD PKEMP INTEGER;

-- One row per liquidation: the sub-commitments of a commitment. A reversal of a
-- liquidation has a negative VADEM and names the reversed liquidation in
-- NUMSUBA; ANULA is what the reversals of a liquidation annulled (positive, 0
-- when nothing was). PRODU is the commitment's history.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, ANULA, PRODU) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM,
       CAST(COALESCE((SELECT -SUM(R.VADEM) FROM DESSUB R
                       WHERE R.PKEMP = S.PKEMP AND R.NUMSUBA = S.NUMSUB AND R.VADEM < 0), 0)
            AS NUMERIC(15,2)),
       P.PRODU
FROM DESSUB S
  LEFT JOIN DESPES P ON P.PKEMP = S.PKEMP;
