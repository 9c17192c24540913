-- The commitments of the earlier files that still lack their economic category take their
-- line's, so that the yearly commitments sheet's category filter finds them.
UPDATE DESPES SET CATEC = (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = DESPES.FICHA)
WHERE CATEC IS NULL AND FICHA IN (SELECT D.FICHA FROM DESDIS D WHERE D.CATEC IS NOT NULL);
