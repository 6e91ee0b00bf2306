#pragma once

// The purchase-order entry opened as the list opens it and driven through
// its grids as the user types and clicks.
#include "PurchasingScene.h"

#include "purchasing/frmPODetails.h"

#include <QTableView>

namespace potest {

using purchasing::frmPODetails;

inline frmPODetails* entry(Scene& s, qlonglong record = 0, const QString& status = QStringLiteral("U"),
                           bool rePO = false)
{
    return s.open<frmPODetails>(QStringLiteral("frmPODetails"),
                                {{"OrderStatus", status}, {"RecordNumber", record}, {"RePO", rePO}});
}

// Types into a cell and presses Enter, which confirms the edit.
inline void typeCell(app::GridEntry* g, int row, int col, const QString& text)
{
    g->setCurrentCell(row, col);
    QTest::keyClicks(g->view(), text);
    QTest::keyClick(g->view(), Qt::Key_Return);
}

inline void key(app::GridEntry* g, Qt::Key k)
{
    QTest::keyClick(g->view(), k);
}

// Clicks a cell, scrolled into sight first.
inline void clickCell(app::GridEntry* g, int row, int col)
{
    g->view()->scrollTo(g->view()->model()->index(row - 1, col));
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

// Double-clicks a cell: the first click of it, then the second.
inline void doubleClickCell(app::GridEntry* g, int row, int col)
{
    clickCell(g, row, col);
    QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

inline void pressButton(app::GridEntry* g, int row, int col, app::GridEntry::Button button)
{
    g->setCurrentCell(row, col);
    const QRect r = g->buttonRect(row, col, button);
    if (r.isEmpty())
        qFatal("no such button in %d,%d", row, col);
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, r.center());
}

// The texts of some cells of a row, separated by "|".
inline QString cells(app::GridEntry* g, int row, std::initializer_list<int> columns)
{
    QStringList out;
    for (int c : columns)
        out << g->cellText(row, c);
    return out.join(QLatin1Char('|'));
}

} // namespace potest
