#pragma once

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

class QTableWidget;

// How the two purchase-order pickers show their lists: each cell shows its
// text and keeps its value (numbers as numbers, for the choice handed back).
namespace receiving {

enum class CellKind { Text, Date, Number };

struct ListColumn {
    QString field;  // the row's column
    CellKind kind = CellKind::Text;
};

// The open orders as the procedures return them, column by column.
const std::vector<ListColumn>& orderListColumns();

// Fills the grid's rows from the result, one column per entry of `columns`
// from the grid's first column on; the grid keeps its column count.
void fillRows(QTableWidget* grid, const std::vector<db::Row>& rows, const std::vector<ListColumn>& columns);

// The value a cell keeps: its number, or its text.
QVariant cellValue(const QTableWidget* grid, int row, int column);
// The text a cell shows; "" for a cell that does not exist.
QString cellText(const QTableWidget* grid, int row, int column);

// Headings from a format string ("<P.O. # |>Total"): a leading "<" aligns a
// column left, ">" right. The grid gets the string's column count or
// `columns` when that is larger.
void setFormatString(QTableWidget* grid, const QString& format, int columns = 0);

} // namespace receiving
