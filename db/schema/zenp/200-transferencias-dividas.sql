-- Tables read by the export's last monthly and yearly files: the transfers between the
-- municipality's entities (a negative amount is a reversal) and the funded public debt of
-- each exercise.
CREATE TABLE TRANSFENTIDADE (
    ENTIDADEORIGEM  INTEGER,
    ENTIDADEDESTINO INTEGER,
    CONTAORIGEM     VARCHAR(12),
    CONTADESTINO    VARCHAR(12),
    DTLAN           DATE,
    VALOR           NUMERIC(15,2)
);

CREATE TABLE SAGRES_DIVIDA (
    SEQUENCIAL    INTEGER NOT NULL,
    ANO           VARCHAR(4),
    TIPO          CHAR(1),
    SUBTIPO       VARCHAR(2),
    LEI           VARCHAR(20),
    DTLEI         DATE,
    CONTRATO      VARCHAR(20),
    CREDOR        VARCHAR(80),
    VLR_SALDO     NUMERIC(15,2),
    VLR_INSCRICAO NUMERIC(15,2),
    VLR_BAIXA     NUMERIC(15,2),
    CONSTRAINT PK_SAGRES_DIVIDA PRIMARY KEY (SEQUENCIAL)
);
