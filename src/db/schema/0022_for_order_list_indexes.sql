-- The for-order list reads a location's items with their figures from
-- indexes alone: every item's transfers out over a period and its last
-- receipt (the quantity rides in both stock-card indexes it reads, item
-- first, which SQLite seeks item by item, and kind and date first, which
-- PostgreSQL reads at once), and its last requisition line at the location
-- (an item's lines newest first). They replace three narrower indexes of
-- the same leading columns.
DROP INDEX ix_tbinvstockcard_locationid_itemid_summarycode_transdate;
CREATE INDEX ix_tbinvstockcard_location_item_kind_date_qty ON tbInvStockCard (LocationID, ItemID, SummaryCode, TransDate, Quantity);
DROP INDEX ix_tbinvstockcard_locationid_summarycode_transdate_itemid;
CREATE INDEX ix_tbinvstockcard_location_kind_date_item_qty ON tbInvStockCard (LocationID, SummaryCode, TransDate, ItemID, Quantity);
DROP INDEX ix_tbinvrivdetails_itemid;
CREATE INDEX ix_tbinvrivdetails_item_record ON tbInvRIVDetails (ItemID, RecordNumber);
