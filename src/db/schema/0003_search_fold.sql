-- Case-insensitive searches fold both sides with the program's own case
-- folding, inv_fold, the same on both engines and for non-ASCII letters.
{FOLD_FUNCTION};

-- Item names keep a folded copy, written with the name, so that a name
-- prefix is read along an index as a range.
ALTER TABLE tbInvMaster ADD COLUMN ItemNameFold VARCHAR(30){COLLATE_C};
UPDATE tbInvMaster SET ItemNameFold = inv_fold(ItemName);
CREATE INDEX ix_tbinvmaster_itemnamefold ON tbInvMaster (ItemNameFold);

-- The last movement of one kind at a location (the last delivery, 'PU') is
-- one index seek, even on a dispensing area's long card that has none.
CREATE INDEX ix_tbinvstockcard_locationid_itemid_summarycode_transdate ON tbInvStockCard (LocationID, ItemID, SummaryCode, TransDate);
