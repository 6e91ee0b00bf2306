/*
 * Keeps the nine invoice rows of a payment request, a 1-based cursor to the next free row, and the
 * total and amount-due texts. add and remove change rows_ and next_. add then resets both texts
 * from ComputeAmount; after a remove, recomputeTotals resets them from RecomputeAmount. load
 * refills everything from stored lines, and callers read rows back through row and lines.
 */
#include "receiving_docs/frmReqPaymentLines.h"

#include "app/shared/number_text.h"

namespace receiving_docs {

namespace {

// A blank order or RR/DR number is shown as this text. Because the text is not blank, such a row
// still counts as a line for isLine.
const QString NotApplicable = QStringLiteral("N/A");

// "number / date", or "N/A" when there is no number.
QString numberAndDate(const QString& number, const QString& date)
{
    // Only the number is checked, so a number with a blank date gives "number / ".
    return number.trimmed().isEmpty() ? NotApplicable : number + QStringLiteral(" / ") + date;
}

} // namespace

QString amountText(const Money& amount)
{
    return app::formatMask(amount.toDouble(), QStringLiteral("###,###,##0.00"));
}

bool RequestLines::CheckFlexGrid(const QString& key) const
{
    // This is an exact text match against the stored RR/DR column, so the key must be built the
    // same way add writes that column.
    for (const RequestLine& r : rows_)
        if (r.rrNumber == key)
            return true;
    return false;
}

RequestLines::Added RequestLines::add(const InvoiceChoice& invoice)
{
    // Duplicates are checked before fullness, so picking an invoice that is already listed reports
    // AlreadyListed even when all nine rows are taken.
    if (CheckFlexGrid(invoice.key()))
        return Added::AlreadyListed;
    if (isFull())
        return Added::Full;
    // next_ counts from 1, so its row sits at index next_ - 1. isFull above rules out a next_ past
    // LineRows.
    RequestLine& r = rows_.at(size_t(next_ - 1));
    r.invoice = invoice.invoiceNumber + QStringLiteral(" / ") + invoice.invoiceDate;
    r.rrNumber = numberAndDate(invoice.rrNumber, invoice.rrDate);
    r.poNumber = numberAndDate(invoice.poNumber, invoice.poDate);
    r.cbpNumber = NotApplicable;
    r.amount = invoice.amount;
    ++next_;
    // Example: rows holding 100.00 and 250.50 give "350.50" in both boxes, which replaces any
    // typed amount due.
    const QString total = amountText(ComputeAmount());
    setTotals(total, total);
    return Added::Added;
}

bool RequestLines::remove(int r)
{
    // Row numbers outside 1..9 and rows without RR/DR text are refused, and nothing changes.
    if (r < 1 || r > LineRows || !row(r).isLine())
        return false;
    // Each row from r on takes the one below it, and then the copied-up last row is blanked.
    // Example: with lines in rows 1-3 and next_ at 4, removing row 2 moves row 3 up and sets next_
    // to 3.
    for (int i = r; i < LineRows; ++i)
        rows_.at(size_t(i - 1)) = rows_.at(size_t(i));
    rows_.back() = RequestLine();
    // The next invoice goes where the lines now end; a line of no amount
    // left behind is never written over.
    next_ = lines().empty() ? 1 : std::max(1, next_ - 1);
    return true;
}

void RequestLines::recomputeTotals()
{
    // Only rows that are lines are summed. A zero sum empties both boxes instead of showing a zero
    // amount.
    const Money total = RecomputeAmount();
    const QString text = total.isZero() ? QString() : amountText(total);
    setTotals(text, text);
}

int RequestLines::load(const std::vector<RequestLine>& stored)
{
    // Every row is blanked first, so rows past the stored count come out empty.
    rows_ = {};
    const int kept = std::min(int(stored.size()), LineRows);
    for (int i = 0; i < kept; ++i)
        rows_.at(size_t(i)) = stored[size_t(i)];
    // Example: 12 stored lines keep the first 9, set next_ to 10 (full) and return 3. Only the
    // total text is set here; amount due keeps its value.
    next_ = kept + 1;
    total_ = kept > 0 ? amountText(ComputeAmount()) : QString();
    return int(stored.size()) - kept;
}

Money RequestLines::ComputeAmount() const
{
    Money sum;
    // Every row with an amount is counted, whether it is a line or not.
    for (const RequestLine& r : rows_)
        if (r.amount)
            sum += *r.amount;
    return sum;
}

Money RequestLines::RecomputeAmount() const
{
    Money sum;
    for (const RequestLine& r : rows_)
        if (r.isLine() && r.amount)
            sum += *r.amount;
    return sum;
}

std::vector<RequestLine> RequestLines::lines() const
{
    std::vector<RequestLine> out;
    // Blank rows between lines are skipped, so the result is packed in grid order.
    for (const RequestLine& r : rows_)
        if (r.isLine())
            out.push_back(r);
    return out;
}

} // namespace receiving_docs
