-- A requisition's RIV number names one requisition: two stations saving at
-- once fail loudly rather than share one. Requisitions are read by location
-- and date (the query of a period, the lists of a user's locations), and an
-- order line finds the requisition line it took by the requisition's record
-- number and the code requested, from either side.
DROP INDEX ix_tbinvrivheader_rivnumber;
CREATE UNIQUE INDEX ux_tbinvrivheader_rivnumber ON tbInvRIVHeader (RIVNumber);
DROP INDEX ix_tbinvrivheader_locationid;
CREATE INDEX ix_tbinvrivheader_locationid_rivdate ON tbInvRIVHeader (LocationID, RIVDate);
CREATE INDEX ix_tbinvrivdetails_recordnumber_itemid ON tbInvRIVDetails (RecordNumber, ItemID);
DROP INDEX ix_tbinvpodetails_rivrecordnumber;
CREATE INDEX ix_tbinvpodetails_rivrecordnumber_origitemid ON tbInvPODetails (RIVRecordNumber, OrigItemID);
