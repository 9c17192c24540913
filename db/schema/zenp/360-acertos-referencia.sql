-- The export-reference fix-ups show and edit the suppliers the export staged, also those
-- left without a reference (REF), which the suppliers screen's filter leaves out.

ALTER TABLE SAGRES_FORNECEDOR ALTER COLUMN REF DROP NOT NULL;
