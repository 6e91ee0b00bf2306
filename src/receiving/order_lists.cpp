/*
 * Fills the purchase-order picker grids from query rows. Each cell shows text and keeps a value
 * under Qt::UserRole. setFormatString builds the headings and their alignment. fillRows then
 * writes the rows and copies each heading's right alignment onto its cells. cellValue and cellText
 * read a chosen cell back for the caller.
 */
#include "receiving/order_lists.h"

#include "app/shared/number_text.h"

#include <QTableWidget>

namespace receiving {

// Built once on first call and shared afterwards. Its order is the order of the columns in the
// open-order queries and in the grid.
const std::vector<ListColumn>& orderListColumns()
{
    static const std::vector<ListColumn> columns{
        {QStringLiteral("PONumber")},        {QStringLiteral("PODate"), CellKind::Date},
        {QStringLiteral("Total"), CellKind::Number}, {QStringLiteral("RIVNumber")},
        {QStringLiteral("RIVDate"), CellKind::Date}, {QStringLiteral("RecordNumber"), CellKind::Number},
        {QStringLiteral("InvoiceNumber")},   {QStringLiteral("Remarks")}};
    return columns;
}

void fillRows(QTableWidget* grid, const std::vector<db::Row>& rows, const std::vector<ListColumn>& columns)
{
    // Removes the old items before the row count changes, so no cell from a previous list
    // survives.
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const db::Row& row = rows[size_t(r)];
        // Stops at whichever is shorter, the column list or the grid's columns. Extra columns stay
        // empty, and extra list entries are ignored.
        for (int c = 0; c < int(columns.size()) && c < grid->columnCount(); ++c) {
            const ListColumn& column = columns[size_t(c)];
            auto* item = new QTableWidgetItem;
            switch (column.kind) {
            case CellKind::Text:
                item->setText(row.text(column.field));
                // Text cells keep their text as the value too.
                item->setData(Qt::UserRole, row.text(column.field));
                break;
            case CellKind::Date: {
                const QDateTime d = row.dateTime(column.field);
                // Date cells keep no UserRole value, so cellValue returns their displayed
                // MM/dd/yyyy text. An invalid date shows as an empty cell.
                item->setText(d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString());
                break;
            }
            case CellKind::Number: {
                // A NULL reads as 0, so no cell ever holds a number's absence.
                const double value = row.number(column.field);
                item->setText(app::plainDecimal(value));
                // Keeps the number as a double, so cellValue returns it unformatted.
                item->setData(Qt::UserRole, value);
                break;
            }
            }
            const QTableWidgetItem* header = grid->horizontalHeaderItem(c);
            // A cell copies right alignment only from its heading. Headings without it leave the
            // cell's default alignment.
            if (header && (Qt::Alignment(header->textAlignment()) & Qt::AlignRight))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
}

QVariant cellValue(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return {};
    const QVariant value = item->data(Qt::UserRole);
    // A cell with no UserRole value, such as a date, falls back to its text. A missing item gives
    // an invalid QVariant.
    return value.isValid() ? value : QVariant(item->text());
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setFormatString(QTableWidget* grid, const QString& format, int columns)
{
    const QStringList headings = format.split(QLatin1Char('|'));
    // For example, "<P.O. #|>Total" with columns 5 gives five columns. The last three get empty,
    // left-aligned headings.
    grid->setColumnCount(std::max(int(headings.size()), columns));
    for (int c = 0; c < grid->columnCount(); ++c) {
        QString h = c < headings.size() ? headings.at(c) : QString();
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        // Only one leading marker is removed. The rest of the heading is trimmed before it is
        // shown.
        if (h.startsWith(QLatin1Char('>'))) {
            align = Qt::AlignRight | Qt::AlignVCenter;
            h.remove(0, 1);
        } else if (h.startsWith(QLatin1Char('<'))) {
            h.remove(0, 1);
        }
        auto* header = new QTableWidgetItem(h.trimmed());
        header->setTextAlignment(align);
        grid->setHorizontalHeaderItem(c, header);
    }
}

} // namespace receiving
