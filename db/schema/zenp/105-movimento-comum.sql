-- Columns and the view of the expense movement that several export files read: the
-- discount and annulled amounts of the payment split, the document of a sub-commitment and
-- the liquidations (VIEWLIQ). A sub-commitment (DESSUB) with an amount is a liquidation; a
-- reversal has a negative VADEM and NUMSUBA naming the sub-commitment it reverses. ANULA of
-- a liquidation is what its reversals took back; PRODU is the commitment's history.

ALTER TABLE RATEIO_PAGAMENTO
  ADD DESCO NUMERIC(15,2),
  ADD ANULA NUMERIC(15,2);

ALTER TABLE DESSUB
  ADD DOC VARCHAR(20);

CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, ANULA, PRODU) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM,
       COALESCE((SELECT -SUM(R.VADEM) FROM DESSUB R
                 WHERE R.PKEMP = S.PKEMP AND R.NUMSUBA = S.NUMSUB AND R.VADEM < 0), 0),
       D.PRODU
FROM DESSUB S
INNER JOIN DESPES D ON D.PKEMP = S.PKEMP
WHERE S.VADEM <> 0;
