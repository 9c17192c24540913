-- Tables and the procedure read by the files of extra-budgetary receipts and
-- payments and by the treasury files: the entity's extra-budgetary accounts
-- (EXTRA), the cash book (ORDCAI), the treasury's register of bank
-- reconciliation items (CONCILIACAO) and the procedure of the items still
-- open at a date (CONCILIA).

-- The entity's extra-budgetary accounts, with the audit court's account of
-- each; revenue and expense lines name theirs in FICHA_EXTRA. The table's name
-- is also the name of the lines' flag column EXTRA: always qualify it.
CREATE TABLE EXTRA (
  EXTRA INTEGER NOT NULL,
  EMPRESA INTEGER NOT NULL,
  BALCO_TCE VARCHAR(21),
  CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA, EMPRESA)
);

-- The cash book: one row per movement of a bank or cash account (CREDI money
-- in, DEBIT money out), numbered by REG.
CREATE TABLE ORDCAI (
  REG INTEGER NOT NULL,
  CONTA VARCHAR(12),
  DTLAN DATE,
  CREDI NUMERIC(15,2),
  DEBIT NUMERIC(15,2),
  CHEQORD INTEGER,
  ORDCRE INTEGER,
  NTRANSF INTEGER,
  NOME VARCHAR(50),
  CONSTRAINT PK_ORDCAI PRIMARY KEY (REG)
);

-- Bank reconciliation items the treasury records per account: GRUPO 1 to 4
-- tells the kind of item, CREDI or DEBIT its amount, BAIXA the day it was
-- settled (NULL while it is open).
CREATE TABLE CONCILIACAO (
  SEQ INTEGER NOT NULL,
  CONTA VARCHAR(12) NOT NULL,
  GRUPO SMALLINT NOT NULL,
  NOME VARCHAR(150),
  DTLAN DATE,
  CHEQN VARCHAR(10),
  CREDI NUMERIC(15,2) DEFAULT 0,
  DEBIT NUMERIC(15,2) DEFAULT 0,
  BAIXA DATE,
  CONSTRAINT PK_CONCILIACAO PRIMARY KEY (SEQ)
);

SET TERM ^ ;

-- The reconciliation of every account up to DATA (included): for each account
-- with movement in the cash book or open items, first a row of GRUPO 0 with the
-- book balance (CREDI and DEBIT the sums of the cash book up to DATA, SALDO
-- their difference, DTLAN the date), then its items recorded up to DATA and
-- not settled by then (BAIXA NULL or after DATA), in date order, each with the
-- balance reconciled so far in SALDO.
CREATE PROCEDURE CONCILIA (DATA DATE)
RETURNS (
  CONTA VARCHAR(12),
  GRUPO SMALLINT,
  NOME VARCHAR(150),
  DTLAN DATE,
  CHEQN VARCHAR(10),
  CREDI NUMERIC(15,2),
  DEBIT NUMERIC(15,2),
  SALDO NUMERIC(15,2))
AS
  DECLARE conta_atual VARCHAR(12);
BEGIN
  FOR SELECT D.CONTA FROM DESCON D
      WHERE EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = D.CONTA AND O.DTLAN <= :DATA)
         OR EXISTS (SELECT 1 FROM CONCILIACAO C WHERE C.CONTA = D.CONTA AND C.DTLAN <= :DATA)
      ORDER BY D.CONTA
      INTO :conta_atual
  DO
  BEGIN
    CONTA = conta_atual;
    GRUPO = 0;
    NOME = 'SALDO DO LIVRO CAIXA';
    DTLAN = DATA;
    CHEQN = NULL;
    SELECT COALESCE(SUM(O.CREDI), 0), COALESCE(SUM(O.DEBIT), 0)
    FROM ORDCAI O WHERE O.CONTA = :conta_atual AND O.DTLAN <= :DATA
    INTO :CREDI, :DEBIT;
    SALDO = CREDI - DEBIT;
    SUSPEND;
    FOR SELECT C.GRUPO, C.NOME, C.DTLAN, C.CHEQN, COALESCE(C.CREDI, 0), COALESCE(C.DEBIT, 0)
        FROM CONCILIACAO C
        WHERE C.CONTA = :conta_atual AND C.DTLAN <= :DATA
          AND (C.BAIXA IS NULL OR C.BAIXA > :DATA)
        ORDER BY C.DTLAN, C.SEQ
        INTO :GRUPO, :NOME, :DTLAN, :CHEQN, :CREDI, :DEBIT
    DO
    BEGIN
      SALDO = SALDO + CREDI - DEBIT;
      SUSPEND;
    END
  END
END^

SET TERM ; ^
