-- The candidates of a batch selling-price update, as the update window and
-- its printout list them. Each computation replaces the filling session's
-- rows of its price type ('I' in-patient, 'O' out-patient) only, so two
-- users, or the two windows of one user, never see each other's list; rows
-- a session left behind go once they are a day old (FilledAt).
CREATE TABLE tbInvRptPriceCandidate (
    SessionKey VARCHAR(64) NOT NULL,
    PriceType VARCHAR(1) NOT NULL,
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    UpdateMark VARCHAR(1),
    ItemName VARCHAR(90),
    ListCost DOUBLE PRECISION,
    Packing INTEGER,
    AverageCost NUMERIC(19,4),
    Markup DOUBLE PRECISION,
    OldPrice NUMERIC(19,4),
    NewPrice NUMERIC(19,4),
    CurrentOPP NUMERIC(19,4),
    Location VARCHAR(50),
    ExcludeCode VARCHAR(1),
    VATAmount NUMERIC(19,4),
    SupplyFormula VARCHAR(1),
    FilledAt {DATETIME},
    PRIMARY KEY (SessionKey, PriceType, LocationID, ItemID)
);
CREATE INDEX ix_tbinvrptpricecandidate_filledat ON tbInvRptPriceCandidate (FilledAt);
