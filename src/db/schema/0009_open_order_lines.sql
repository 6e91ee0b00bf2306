-- Receiving lists the orders that still have open lines and reads one
-- item's lines on an order: both stay on an index however many orders a
-- supplier has received before.
CREATE INDEX ix_tbinvpodetails_open ON tbInvPODetails (RecordNumber) WHERE OrderStatus = 'U' OR OrderStatus IS NULL;
CREATE INDEX ix_tbinvpodetails_ponumber_itemid ON tbInvPODetails (PONumber, ItemID);
