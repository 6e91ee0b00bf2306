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

-- The whole product list comes in its order (name, description, code)
-- along an index instead of being sorted at every display.
DROP INDEX ix_tbinvmaster_itemname;
CREATE INDEX ix_tbinvmaster_itemname_itemdesc_itemid ON tbInvMaster (ItemName, ItemDesc, ItemID);

-- The last order date of every item of a list is one pass along this
-- index, without reading the order lines themselves.
DROP INDEX ix_tbinvpodetails_itemid;
CREATE INDEX ix_tbinvpodetails_itemid_recordnumber ON tbInvPODetails (ItemID, RecordNumber);
