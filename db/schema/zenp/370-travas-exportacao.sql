-- Steps of the export that the runs of every workstation on one database take in turn (January's
-- stamping of the registers, the supplier staging and its file, the balance staging of the
-- subsidiary-account file and its file, the journal lock). A run holds a step while a
-- transaction of its own keeps the step's row of ORVIK_TRAVA locked; it never commits that row,
-- it lets it go by rolling back.
-- Once it holds the step it records in ORVIK_TRAVA_DONO which run it is (entity and reference
-- month), so that a run that waits for the step can tell the user which one holds it. A step
-- without its row gets it from the first run that takes it.
--
-- The program runs this same script on a database made before these tables: for each table the
-- database lacks, the statements that name it (after TABLE or INTO), each committed on its own.

CREATE TABLE ORVIK_TRAVA (
  ETAPA VARCHAR(31) NOT NULL,
  CONSTRAINT PK_ORVIK_TRAVA PRIMARY KEY (ETAPA)
);

CREATE TABLE ORVIK_TRAVA_DONO (
  ETAPA VARCHAR(31) NOT NULL,
  EMPRESA VARCHAR(20),
  REFERENCIA VARCHAR(10),
  CONSTRAINT PK_ORVIK_TRAVA_DONO PRIMARY KEY (ETAPA)
);

INSERT INTO ORVIK_TRAVA (ETAPA) VALUES ('CADASTROS_REFERENCIA');
INSERT INTO ORVIK_TRAVA (ETAPA) VALUES ('SAGRES_FORNECEDOR');
INSERT INTO ORVIK_TRAVA (ETAPA) VALUES ('ORVIK_SALDO_CC');
INSERT INTO ORVIK_TRAVA (ETAPA) VALUES ('TRAVADIARIO');
