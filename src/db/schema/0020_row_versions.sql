-- The version of every row a window loads, edits and saves back: a save
-- rewrites the row only while it still has the version the window read, and
-- raises it in the same statement, so two workstations never silently
-- overwrite each other's work. Postings, deletes and status changes of a
-- document raise its header's. Rows stored before start at 0.

-- Document headers.
ALTER TABLE tbInvRRHeader ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvWithdrawHeader ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvPOHeader ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvReqPaymentHeader ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvRIVHeader ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;

-- Master records.
ALTER TABLE tbInvMaster ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvent ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvSupplier ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvLocation ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvTerms ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvUnitOfMeasure ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvClassification ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbforGeneric ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvKit ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;

-- Code tables.
ALTER TABLE tbInvCategory ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvSubClass ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvGroupType ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvAntibioticClass ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvPrescriptionInMaster ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvLocationType ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvBusinessType ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvDivision ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbPharmaCardType ADD COLUMN RowVersion INTEGER NOT NULL DEFAULT 0;
