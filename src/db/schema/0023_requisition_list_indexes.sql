-- The requisition list reads, for each requisition, the total of its lines
-- and the orders that took them from indexes alone: the lines' quantity and
-- cost ride in the index it reads them by, and the order's record number
-- in the one that leads from a requisition to the order lines that took
-- its lines. They replace the two narrower indexes of the same leading
-- columns.
DROP INDEX ix_tbinvrivdetails_recordnumber_itemid;
CREATE INDEX ix_tbinvrivdetails_record_item_qty_cost ON tbInvRIVDetails (RecordNumber, ItemID, Qty, UnitCost);
DROP INDEX ix_tbinvpodetails_rivrecordnumber_origitemid;
CREATE INDEX ix_tbinvpodetails_rivrecord_origitem_record ON tbInvPODetails (RIVRecordNumber, OrigItemID, RecordNumber);
