-- The commitments of the earlier files that still lack their economic category take their
-- line's or, when the line has none, the one their own classification pieces spell
-- (d.d.dd.dd.dd), so that the yearly commitments sheet's category filter finds them. Those
-- without either stay without one.
UPDATE DESPES SET CATEC = COALESCE(
         (SELECT D.CATEC FROM DESDIS D WHERE D.FICHA = DESPES.FICHA),
         CATEGORIA || '.' || GRUPO || '.' || MODALIDADE || '.' || ELEMENTO || '.' || DESDOBRO)
WHERE CATEC IS NULL;
