-- A user code is typed in any letter case and with stray blanks, so two
-- stored codes that differ only in those would be one log-in. The program
-- refuses this migration, naming them, while such codes are stored; the
-- stored codes themselves are kept as they are.
CREATE UNIQUE INDEX ux_tbpasswordmain_employeeid_folded ON tbPasswordMain (UPPER(TRIM(EmployeeId)));

-- Report work rows carry the time of their fill, so rows that a session
-- left behind (a crash, a lost connection) go once they are a day old.
-- Rows of earlier runs can never be read again: they go now.
DELETE FROM tbInvRptMasterInvList;
ALTER TABLE tbInvRptMasterInvList ADD COLUMN FilledAt {DATETIME};
CREATE INDEX ix_tbinvrptmasterinvlist_filledat ON tbInvRptMasterInvList (FilledAt);

DELETE FROM tbInvRptIssuance;
ALTER TABLE tbInvRptIssuance ADD COLUMN FilledAt {DATETIME};
CREATE INDEX ix_tbinvrptissuance_filledat ON tbInvRptIssuance (FilledAt);

DELETE FROM tbInvRptFormulary;
ALTER TABLE tbInvRptFormulary ADD COLUMN FilledAt {DATETIME};
CREATE INDEX ix_tbinvrptformulary_filledat ON tbInvRptFormulary (FilledAt);

DELETE FROM tbInvRptPriceList;
ALTER TABLE tbInvRptPriceList ADD COLUMN FilledAt {DATETIME};
CREATE INDEX ix_tbinvrptpricelist_filledat ON tbInvRptPriceList (FilledAt);
