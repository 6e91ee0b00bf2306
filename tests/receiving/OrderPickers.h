#pragma once

// The purchase-order pickers driven as the clerk drives them, by their
// controls' names, from inside the scripted modal dialog.
#include "ReceivingWindow.h"

#include "receiving/frmListPO.h"

#include <QTableWidget>

namespace rectest {

inline QTableWidget* table(QWidget* w, const char* name)
{
    return control<QTableWidget>(w, QLatin1String(name));
}

// The texts of one column of a picker's grid, top to bottom.
inline QStringList cells(QTableWidget* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return out;
}

// Moves the grid's cursor to the row holding the text in the column.
inline void moveTo(QTableWidget* grid, const QString& value, int column)
{
    const int row = int(cells(grid, column).indexOf(value));
    if (row < 0)
        qFatal("no row %s", qPrintable(value));
    grid->setCurrentCell(row, column == 0 ? 1 : 0);
}

// "Purchase Order List": the order with that number, all its items when
// asked, and the line of that item (the first when none is named), then
// Select.
inline std::function<int(QDialog*)> pickOrder(const QString& number, bool allItems = false, const QString& item = {})
{
    return [=](QDialog* d) {
        showActive(d);
        moveTo(table(d, "flexMSHList"), number, 0);
        if (allItems)
            click(d, QStringLiteral("chkAll"));
        if (!item.isEmpty())
            moveTo(table(d, "flexMSHDetails"), item, 3);
        click(d, QStringLiteral("cmdOK"));
        return d->result();
    };
}

// "Purchase Order List" closed without a choice.
inline int closeWithoutChoice(QDialog* d)
{
    showActive(d);
    QTest::keyClick(d, Qt::Key_Escape);
    return d->result();
}

} // namespace rectest
