-- The transfer list reads the pending transfers of the user's locations
-- along this index, however many posted ones the table holds.
CREATE INDEX ix_tbinvwithdrawheader_pending ON tbInvWithdrawHeader (LocationID) WHERE Status IS NULL;

-- The open inventory requests of a location, which the transfer list asks
-- for every 20 seconds: processed requests pile up, the open ones stay few.
CREATE INDEX ix_tbinvwithdrawrequest_open ON tbInvWithDrawRequest (LocationID) WHERE COALESCE(Status, '') <> 'P';
