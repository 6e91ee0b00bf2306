-- The next number of a receiving report over several purchase orders is
-- read from the longest, then highest, texts stored: this index keeps that
-- read to a few entries however many reports there are.
CREATE INDEX ix_tbinvrrheader_multiporecnum ON tbInvRRHeader (LENGTH(MultiPORecNum), MultiPORecNum) WHERE MultiPORecNum <> '';
