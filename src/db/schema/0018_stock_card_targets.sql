-- The locations a location has issued to, read from its stock card when a
-- summary of issuances by target location is chosen: one index probe per
-- location instead of a pass over the location's whole history.
CREATE INDEX ix_tbinvstockcard_locationid_targetlocationid ON tbInvStockCard (LocationID, TargetLocationID);
