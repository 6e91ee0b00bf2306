-- The for-order report's rows: one per item of a location, as the
-- for-order chart computes them, kept per session like every report work
-- table and removed once a day old.
CREATE TABLE tbInvRptForOrder (
    SessionKey VARCHAR(64) NOT NULL,
    FilledAt {DATETIME},
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    ItemName VARCHAR(255),
    GenericID VARCHAR(50),
    GenericName VARCHAR(255),
    ItemClassificationID VARCHAR(50),
    Packing INTEGER,
    AMC DOUBLE PRECISION,
    BOH DOUBLE PRECISION,
    IT DOUBLE PRECISION,
    ForOrder DOUBLE PRECISION,
    ListCost DOUBLE PRECISION,
    AveConsumption DOUBLE PRECISION
);
CREATE INDEX ix_tbinvrptfororder_sessionkey ON tbInvRptForOrder (SessionKey);
CREATE INDEX ix_tbinvrptfororder_filledat ON tbInvRptForOrder (FilledAt);

-- The chart sums a location's transfers out of six months and finds its
-- last receipts: by kind and date first, the location's whole history is
-- no longer read for every chart.
CREATE INDEX ix_tbinvstockcard_locationid_summarycode_transdate_itemid ON tbInvStockCard (LocationID, SummaryCode, TransDate, ItemID);
