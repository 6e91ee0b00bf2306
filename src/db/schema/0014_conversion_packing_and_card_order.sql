-- The packing of the receiving line a conversion request was made from:
-- the pieces a delivery's packs hold, which the conversion moves. Requests
-- saved before it was kept have none and take their report's only line of
-- the item, else the item master's packing.
ALTER TABLE tbinvItemTransfer ADD COLUMN Packing INTEGER;
ALTER TABLE tbInvKitConvert ADD COLUMN Packing INTEGER;

-- The stock card of an item at a location in the balance rule's order: by
-- date, a count or credit memo after the other rows of its second, then as
-- written. The balance runs and the card read their rows in this order
-- instead of sorting them; it serves every look-up the index by location,
-- item and date served, which it replaces.
CREATE INDEX ix_tbinvstockcard_balance_order ON tbInvStockCard (LocationID, ItemID, TransDate, (CASE WHEN SummaryCode IN ('AD', 'CM') THEN 1 ELSE 0 END), RowID);
DROP INDEX ix_tbinvstockcard_locationid_itemid_transdate;
