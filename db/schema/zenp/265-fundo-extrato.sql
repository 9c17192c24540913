-- What the social-security fund's reports and the bank statement read beside the
-- tables of earlier files: the family's chart of accounts (CONPLA), the mark of
-- the cash book's discount entries (ORDCAI.DESCONTO) and the statement's
-- procedure (EXTRATO).

-- The family's chart of accounts: the title of each account of the journal
-- (CONDIA) and of the group accounts above them (codes ending in zeros).
CREATE TABLE CONPLA (
  BALCO VARCHAR(6) NOT NULL,
  TITCO VARCHAR(50),
  D_C CHAR(1),
  CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

-- 'S' marks a cash-book entry that records a discount withheld from a payment
-- (the family books it on the cash account); NULL for every other entry.
ALTER TABLE ORDCAI
  ADD DESCONTO CHAR(1);

SET TERM ^ ;

-- The statement of the bank and cash accounts: the cash-book movement (ORDCAI)
-- of the period DTINI to DTFIM (both included) of every account that matches
-- P_CONTA and P_BANCO ('%' for every account, every bank; otherwise the account
-- or bank with exactly that code) and has movement in the period, account after
-- account in account order. MODO is always 'A' (entry by entry).
--   Sides: the statement sees the account from the entity's side, so DEBIT is
--   the money that came in (the cash book's CREDI) and CREDIT the money that
--   went out (the cash book's DEBIT).
--   Balances: SALDOA is the account's balance before DTINI (the entries before
--   the period, money in less money out), the same on each row of the account;
--   SALDO is the running balance after the row: SALDOA plus the debits less the
--   credits of the account's rows up to it, so the last row's SALDO is SALDOA
--   plus all the account's debits less all its credits.
--   Order within an account: by day; then, with ORDEM 'C', by cheque number
--   (entries without a cheque first), with ORDEM 'V' by amount, smallest
--   first; then by entry number.
--   FILTRA 'D' leaves out the discount entries (DESCONTO 'S'), in the period
--   and in SALDOA alike, so the balances add up over the rows shown.
-- CHEQN and ORDPG come from the entry's cheque (CHEQORD); BANCONOME from
-- BANCOS; TITCO from the chart of accounts (CONPLA) by the account's BALCO.
CREATE PROCEDURE EXTRATO (
  P_CONTA VARCHAR(12),
  P_BANCO VARCHAR(3),
  DTINI DATE,
  DTFIM DATE,
  MODO CHAR(1),
  ORDEM CHAR(1),
  FILTRA CHAR(1))
RETURNS (
  NLANC INTEGER,
  CONTA VARCHAR(12),
  CHEQN VARCHAR(6),
  DATA DATE,
  HISTO VARCHAR(50),
  DEBIT NUMERIC(15,2),
  CREDIT NUMERIC(15,2),
  SALDO NUMERIC(15,2),
  ORDPG INTEGER,
  ORDCRE INTEGER,
  NTRANSF INTEGER,
  BANCO VARCHAR(3),
  BANCONOME VARCHAR(50),
  BALCO VARCHAR(6),
  RECUR VARCHAR(16),
  TIPO VARCHAR(2),
  TITCO VARCHAR(50),
  SALDOA NUMERIC(15,2))
AS
  DECLARE sem_desconto SMALLINT;
BEGIN
  sem_desconto = IIF(FILTRA = 'D', 1, 0);
  FOR SELECT D.CONTA, D.BANCO, B.NOME, D.BALCO, D.RECUR, D.TIPO, P.TITCO
      FROM DESCON D
      LEFT JOIN BANCOS B ON B.BANCO = D.BANCO
      LEFT JOIN CONPLA P ON P.BALCO = D.BALCO
      WHERE (:P_CONTA = '%' OR D.CONTA = :P_CONTA)
        AND (:P_BANCO = '%' OR D.BANCO = :P_BANCO)
        AND EXISTS (SELECT 1 FROM ORDCAI O
                    WHERE O.CONTA = D.CONTA AND O.DTLAN >= :DTINI AND O.DTLAN <= :DTFIM
                      AND (:sem_desconto = 0 OR O.DESCONTO IS DISTINCT FROM 'S'))
      ORDER BY D.CONTA
      INTO :CONTA, :BANCO, :BANCONOME, :BALCO, :RECUR, :TIPO, :TITCO
  DO
  BEGIN
    SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0)
    FROM ORDCAI O
    WHERE O.CONTA = :CONTA AND O.DTLAN < :DTINI
      AND (:sem_desconto = 0 OR O.DESCONTO IS DISTINCT FROM 'S')
    INTO :SALDOA;
    SALDO = SALDOA;
    FOR SELECT O.REG, C.CHEQN, O.DTLAN, O.NOME, COALESCE(O.CREDI, 0), COALESCE(O.DEBIT, 0),
               C.ORDPG, O.ORDCRE, O.NTRANSF
        FROM ORDCAI O
        LEFT JOIN CHEQORD C ON C.CHEQORD = O.CHEQORD
        WHERE O.CONTA = :CONTA AND O.DTLAN >= :DTINI AND O.DTLAN <= :DTFIM
          AND (:sem_desconto = 0 OR O.DESCONTO IS DISTINCT FROM 'S')
        ORDER BY O.DTLAN,
                 IIF(:ORDEM = 'V', COALESCE(O.CREDI, 0) + COALESCE(O.DEBIT, 0), 0),
                 IIF(:ORDEM = 'V', '', COALESCE(C.CHEQN, '')),
                 O.REG
        INTO :NLANC, :CHEQN, :DATA, :HISTO, :DEBIT, :CREDIT, :ORDPG, :ORDCRE, :NTRANSF
    DO
    BEGIN
      SALDO = SALDO + DEBIT - CREDIT;
      SUSPEND;
    END
  END
END^

SET TERM ; ^
