-- Stock-card rows that moved ADS stock instead of on hand are marked, so the
-- roll-forward of counts and credit memos leaves them out. NULL (every row
-- written before, and the rows of other programs) is an on-hand movement.
ALTER TABLE tbInvStockCard ADD COLUMN isADS INTEGER;

-- The receiving lists read and claim the pending documents of one kind.
CREATE INDEX ix_tbinvrrheader_summarycode_status ON tbInvRRHeader (SummaryCode, Status);
