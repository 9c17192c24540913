-- Tables and procedures read by the annexes of the extra-budget balance, the
-- bank and cash ledger, the payments of the month and the personnel expense:
-- the family's own journal (CONDIA), the cheques of the payment orders
-- (CHEQORD), the receipt orders (ORDCRE), the creditor and
-- object of a payment order, the bodies of the budget (TABORGAO, when no
-- earlier file created it) and the payments of a period per payment order
-- (VIEWVAPAG_ORDPG).

-- The family's journal: one row per debit or credit of an account (BALCO) on
-- a day, with the account's title.
CREATE TABLE CONDIA (
  BALCO VARCHAR(6),
  TITCO VARCHAR(50),
  DATAE DATE,
  DEBIT NUMERIC(15,2),
  CREDI NUMERIC(15,2),
  IE SMALLINT,
  EMPRESA INTEGER
);

-- The cheques issued for the payment orders, each drawn on one account.
CREATE TABLE CHEQORD (
  CHEQORD INTEGER NOT NULL,
  ORDPG INTEGER,
  CONTA VARCHAR(12),
  CHEQN VARCHAR(6),
  CONSTRAINT PK_CHEQORD PRIMARY KEY (CHEQORD)
);

-- The receipt orders; the cash book names the one an entry comes from.
CREATE TABLE ORDCRE (
  ORDCRE INTEGER NOT NULL,
  CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

-- BANCOS comes with the bank picker (180-bancos.sql).

-- The creditor and the object of a payment order.
ALTER TABLE ORDPAG
  ADD CODIF INTEGER,
  ADD PRODU VARCHAR(250);

-- The bodies of the budget, keyed by power and body code.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TABORGAO')) THEN
    EXECUTE STATEMENT 'CREATE TABLE TABORGAO (PODER VARCHAR(2) NOT NULL, ORGAO VARCHAR(3) NOT NULL, '
      || 'NOME VARCHAR(60), CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO))';
END^

-- The payments of a period: one row per commitment (and sub-commitment) that a
-- payment order paid on a day, summed over the order's split rows; a payment
-- reversal is a negative amount.
CREATE PROCEDURE VIEWVAPAG_ORDPG (INI DATE, FIM DATE)
RETURNS (DTPAG DATE, NEMPG INTEGER, PKEMP INTEGER, FICHA INTEGER, CODIF INTEGER,
         VAPAG NUMERIC(15,2), ORDPG INTEGER, NUMSUB INTEGER)
AS
BEGIN
  FOR SELECT R.DTLAN, E.NEMPG, R.PKEMP, E.FICHA, E.CODIF, SUM(R.VALOR), R.ORDPG, R.NUMSUB
      FROM RATEIO_PAGAMENTO R
      INNER JOIN DESPES E ON E.PKEMP = R.PKEMP
      WHERE R.DTLAN >= :INI AND R.DTLAN <= :FIM
      GROUP BY R.DTLAN, E.NEMPG, R.PKEMP, E.FICHA, E.CODIF, R.ORDPG, R.NUMSUB
      INTO :DTPAG, :NEMPG, :PKEMP, :FICHA, :CODIF, :VAPAG, :ORDPG, :NUMSUB
  DO
    SUSPEND;
END^

SET TERM ; ^
