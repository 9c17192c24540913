-- The commitment events up to a date, read by the regional tables, the monthly
-- commitments annex and the yearly sheets.
--   A commitment is a DESPES row with a positive amount that is not a
--   reinforcement (as CALCULA_APAGAR counts it); its annulments (negative
--   amount) and reinforcements (REFORCO 'S') name it in PKEMPA.
--   One row per event dated up to the date (the date included), each carrying
--   the commitment's PKEMP, NEMPG, TPEM, FICHA, CODIF and ELEMENTO:
--     'EMPENHO': the commitment on its DATAE, and each reinforcement on its own
--       date, amount in VADEM;
--     'ANULAÇÃO': each annulment on its date, its negative amount in VADEM;
--     'LIQUIDACAO': each sub-commitment (DESSUB) on its DATAE, its amount in
--       VALIQ (a reversal of a liquidation is negative); a commitment without
--       sub-commitments is liquidated whole on DTLIQ (what was committed up to
--       the date);
--     'PAGAMENTO': each sub-commitment paid, on its DTPAG, VAPAG; a commitment
--       without sub-commitments on its own DTPAG and VAPAG.
--   NUMSUB is the sub-commitment's number on its events, 0 on the others.
--   Each amount sits in the column of its kind; the other two are 0.

SET TERM ^ ;

CREATE PROCEDURE CALCULA_SITUACAO (DATA DATE)
RETURNS (
  PKEMP INTEGER,
  NEMPG INTEGER,
  NUMSUB INTEGER,
  DATAE DATE,
  LANC VARCHAR(10),
  TPEM VARCHAR(2),
  FICHA INTEGER,
  CODIF INTEGER,
  ELEMENTO VARCHAR(2),
  VADEM NUMERIC(15,2),
  VALIQ NUMERIC(15,2),
  VAPAG NUMERIC(15,2))
AS
  DECLARE base_data DATE;
  DECLARE base_valor NUMERIC(15,2);
  DECLARE dtliq DATE;
  DECLARE dtpag DATE;
  DECLARE pago NUMERIC(15,2);
  DECLARE valor NUMERIC(15,2);
  DECLARE data_sub DATE;
  DECLARE data_pag DATE;
  DECLARE valor_pag NUMERIC(15,2);
BEGIN
  FOR SELECT E.PKEMP, E.NEMPG, E.TPEM, E.FICHA, E.CODIF, E.ELEMENTO, E.DATAE, E.VADEM,
             E.DTLIQ, E.DTPAG, COALESCE(E.VAPAG, 0)
      FROM DESPES E
      WHERE E.VADEM > 0
        AND COALESCE(E.REFORCO, '') <> 'S'
        AND (E.PKEMPA IS NULL OR E.PKEMPA = E.PKEMP)
        AND E.DATAE <= :DATA
      ORDER BY E.PKEMP
      INTO :PKEMP, :NEMPG, :TPEM, :FICHA, :CODIF, :ELEMENTO, :base_data, :base_valor,
           :dtliq, :dtpag, :pago
  DO
  BEGIN
    NUMSUB = 0;
    VALIQ = 0;
    VAPAG = 0;
    LANC = 'EMPENHO';
    DATAE = base_data;
    VADEM = base_valor;
    SUSPEND;

    FOR SELECT A.DATAE, A.VADEM FROM DESPES A
        WHERE A.PKEMPA = :PKEMP AND A.PKEMP <> :PKEMP AND A.DATAE <= :DATA
          AND (A.VADEM < 0 OR A.REFORCO = 'S')
        ORDER BY A.DATAE, A.PKEMP
        INTO :DATAE, :valor
    DO
    BEGIN
      IF (valor < 0) THEN LANC = 'ANULAÇÃO'; ELSE LANC = 'EMPENHO';
      VADEM = valor;
      SUSPEND;
    END
    VADEM = 0;

    IF (EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = :PKEMP)) THEN
    BEGIN
      FOR SELECT S.NUMSUB, S.DATAE, S.VADEM, S.DTPAG, COALESCE(S.VAPAG, 0) FROM DESSUB S
          WHERE S.PKEMP = :PKEMP
          ORDER BY S.NUMSUB
          INTO :NUMSUB, :data_sub, :valor, :data_pag, :valor_pag
      DO
      BEGIN
        IF (data_sub <= :DATA) THEN
        BEGIN
          LANC = 'LIQUIDACAO';
          DATAE = data_sub;
          VALIQ = valor;
          VAPAG = 0;
          SUSPEND;
        END
        IF (data_pag <= :DATA AND valor_pag <> 0) THEN
        BEGIN
          LANC = 'PAGAMENTO';
          DATAE = data_pag;
          VALIQ = 0;
          VAPAG = valor_pag;
          SUSPEND;
        END
      END
    END
    ELSE
    BEGIN
      NUMSUB = 0;
      IF (dtliq <= :DATA) THEN
      BEGIN
        SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A
        WHERE A.DATAE <= :DATA
          AND (A.PKEMP = :PKEMP
               OR (A.PKEMPA = :PKEMP AND A.PKEMP <> :PKEMP AND (A.VADEM < 0 OR A.REFORCO = 'S')))
        INTO :VALIQ;
        LANC = 'LIQUIDACAO';
        DATAE = dtliq;
        VAPAG = 0;
        SUSPEND;
      END
      IF (dtpag <= :DATA AND pago <> 0) THEN
      BEGIN
        LANC = 'PAGAMENTO';
        DATAE = dtpag;
        VALIQ = 0;
        VAPAG = pago;
        SUSPEND;
      END
    END
  END
END^

SET TERM ; ^
