-- The packing of the receiving line a conversion request was made from:
-- the pieces a delivery's packs hold, which the conversion moves. Requests
-- saved before it was kept have none and take their report's only line of
-- the item, else the item master's packing.
ALTER TABLE tbinvItemTransfer ADD COLUMN Packing INTEGER;
ALTER TABLE tbInvKitConvert ADD COLUMN Packing INTEGER;
