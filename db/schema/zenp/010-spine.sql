-- Family settings read by the database-error translator on a connection of its own.
CREATE TABLE CONFIG_ZENP (
    MODULO       VARCHAR(20) NOT NULL,
    PARAMETRO    VARCHAR(40) NOT NULL,
    VALOR        VARCHAR(100),
    CONSTRAINT PK_CONFIG_ZENP PRIMARY KEY (MODULO, PARAMETRO)
);
