#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <QtTest>

// The entry windows whose grid keeps an empty entry row below the lines: how
// the user makes a row current there, and what the grid then shows.
namespace testsupport::entryrows {

// A click on a row as the mouse gives it: the grid takes the focus first,
// then the row becomes current.
inline void clickRow(QTableView* grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

// From the line the grid stands on with the keys, the user goes to `row`:
// by a key, or by a click after the keys went to `elsewhere`.
inline void reachRow(QTableView* grid, const QString& reached, int row, QWidget* elsewhere)
{
    if (reached == QLatin1String("click")) {
        elsewhere->setFocus();
        clickRow(grid, row);
    } else {
        QTest::keyClick(grid, row > grid->currentIndex().row() ? Qt::Key_Down : Qt::Key_Up);
    }
}

// Each row as "<first column>x<second column>"; the entry row shows "x".
inline QStringList rows(const QTableView* grid, int first, int second)
{
    QStringList out;
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, first).data().toString() + QLatin1Char('x') + m->index(r, second).data().toString();
    return out;
}

// The cases: two lines entered, the second then chosen and changed to
// `changed`; the entry row (2) reached by a click, by Down, or straight
// after the commit of the second line; or the first line (0) reached by a
// click or by Up and changed in place to `inPlace`. `refused` is what the
// grid shows once the first line's item is refused on the entry row.
inline void addCases(const QStringList& refused, const QStringList& afterCommit, const QStringList& inPlace)
{
    QTest::addColumn<QString>("reached"); // "click", "key" or "commit"
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("lines"); // what the grid shows, the entry row last
    QTest::newRow("the entry row clicked after a line") << "click" << 2 << refused;
    QTest::newRow("the entry row reached by Down from a line") << "key" << 2 << refused;
    QTest::newRow("the entry row after the commit") << "commit" << 2 << afterCommit;
    QTest::newRow("a line clicked is changed in place") << "click" << 0 << inPlace;
    QTest::newRow("a line reached by Up is changed in place") << "key" << 0 << inPlace;
}

} // namespace testsupport::entryrows
