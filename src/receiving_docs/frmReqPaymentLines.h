#pragma once

#include "db/Money.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The invoice lines of a request for payment as its entry window keeps
// them, free of widgets: the nine line rows of the grid, the next free row,
// adding an invoice chosen in the picker, removing a line, and the total
// and amount-due texts that follow each change of the lines.
namespace receiving_docs {

// One row of the grid; a row whose RR/DR text is blank holds no line.
struct RequestLine {
    QString invoice;  // invoice number " / " invoice date
    QString rrNumber; // receiving report number " / " date, or "N/A"
    QString poNumber; // order number " / " date, or "N/A"
    QString cbpNumber;
    std::optional<Money> amount; // none: the cell is empty

    bool isLine() const { return !rrNumber.trimmed().isEmpty(); }
};

// An invoice of the picker: its eight columns but the hidden one.
struct InvoiceChoice {
    QString invoiceNumber;
    QString invoiceDate;
    Money amount;
    QString rrNumber;
    QString rrDate;
    QString poNumber;
    QString poDate;

    // What a line holds in its RR/DR column for this invoice's report.
    QString key() const { return rrNumber + QStringLiteral(" / ") + rrDate; }
};

// Amounts as the grid and the boxes show them: "1,234.00".
QString amountText(const Money& amount);

class RequestLines {
public:
    static constexpr int LineRows = 9;

    enum class Added { Added, AlreadyListed, Full };

    // Rows count from 1, as the grid's line rows do.
    const RequestLine& row(int r) const { return rows_.at(size_t(r - 1)); }
    void setRow(int r, const RequestLine& line) { rows_.at(size_t(r - 1)) = line; }

    // The row the next invoice goes into (gFlexRow).
    int nextRow() const { return next_; }
    void setNextRow(int r) { next_ = r; }
    // No row is left for another invoice.
    bool isFull() const { return next_ > LineRows; }

    // Whether a row's RR/DR text is exactly the key.
    bool CheckFlexGrid(const QString& key) const;
    // Writes the invoice into the next free row and shows the new total
    // as total and amount due; refuses one whose report is listed already,
    // and a tenth.
    Added add(const InvoiceChoice& invoice);
    // Removes the line of row r, the rows below moving up and an empty row
    // coming in at the bottom, and moves the next free row back (to the
    // first when no line is left); false when the row holds no line.
    bool remove(int r);
    // After a removal, asked or not: the total of the lines, empty when 0,
    // as total and amount due.
    void recomputeTotals();
    // The stored lines into rows 1, 2, ...; returns how many did not fit.
    int load(const std::vector<RequestLine>& stored);

    // The sum of the rows that have an amount (after an invoice is added),
    // and of the rows that hold a line (after a removal).
    Money ComputeAmount() const;
    Money RecomputeAmount() const;

    // The lines the save writes, in grid order.
    std::vector<RequestLine> lines() const;

    // The "TOTAL" and "AMOUNT DUE:" boxes. Every change of the lines sets
    // both; a typed amount due stands until the next change.
    const QString& total() const { return total_; }
    const QString& amountDue() const { return amountDue_; }
    void setAmountDue(const QString& typed) { amountDue_ = typed; }
    void setTotals(const QString& total, const QString& amountDue)
    {
        total_ = total;
        amountDue_ = amountDue;
    }

private:
    std::array<RequestLine, LineRows> rows_{};
    int next_ = 1;
    QString total_;
    QString amountDue_;
};

} // namespace receiving_docs
