/*
 * Exercises the shared grid and key-filter helpers with Qt Test: finding a duplicate row by item
 * and lot in a QTableWidget, colouring the current cell, numeric and upper-case key filters, Enter
 * moving focus like Tab, and fitting column widths. Each data-driven slot pairs a _data function
 * that declares named, typed columns with a body that fetches them by the same names and types, so
 * both sides must be changed together. The static fill helper builds the two-column grids that the
 * lookup and colour tests use. Every test builds its own widgets, so no state passes between them.
 */
#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace app;

class TestGridKeys : public QObject {
    Q_OBJECT

    // Item code and lot number per row; the current row is the one edited.
    static void fill(QTableWidget& grid, const QList<QStringList>& rows, int currentRow)
    {
        // The column count is fixed at two, so each row list must hold at least two strings or
        // rows[r][c] reads past its end.
        grid.setColumnCount(2);
        grid.setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 2; ++c)
                grid.setItem(r, c, new QTableWidgetItem(rows[r][c]));
        // The current row stands for the line being edited; the FindGridRow tests expect that row
        // never to count as a match.
        grid.setCurrentCell(currentRow, 0);
    }

private slots:
    void findGridRow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("lot");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<bool>("found");
        // Rows: A1/L1 (current, being edited), a1/L1, A1/L2.
        QTest::newRow("blanks trimmed on both sides") << "  A1 " << QVariant() << 0 << true;
        // No row holds B9, trimmed or not.
        QTest::newRow("unknown item") << "B9" << QVariant() << 0 << false;
        // Row 0 is skipped as current, row 1 has "a1" in small letters, and row 2 has lot L2, so
        // nothing matches both item and lot.
        QTest::newRow("other lot, other letter case: no line") << "A1" << QVariant(QStringLiteral("L1")) << 0 << false;
        // " L2" and "L2 " on row 2 match once both are trimmed, as do " A1" and "A1".
        QTest::newRow("same item and lot") << "A1" << QVariant(QStringLiteral(" L2")) << 0 << true;
        // A null lot QVariant of an empty string leaves only the item to compare, so row 2
        // matches.
        QTest::newRow("empty lot matches on the item alone") << "A1" << QVariant(QString()) << 0 << true;
        // Row 1 holds "a1" exactly, so a key in small letters still finds it.
        QTest::newRow("small a1 only as typed") << "a1" << QVariant() << 0 << true;
        // The grid has three rows, so a search that starts at row 5 visits none of them.
        QTest::newRow("first row past the last") << "A1" << QVariant() << 5 << false;
    }
    void findGridRow()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, lot);
        QFETCH(int, firstRow);
        QFETCH(bool, found);
        QTableWidget grid;
        fill(grid, {{QStringLiteral("A1"), QStringLiteral("L1")}, {QStringLiteral("a1"), QStringLiteral("L1")},
                    {QStringLiteral(" A1"), QStringLiteral("L2 ")}},
             0);
        // Arguments are the grid, the key, the first row searched, the item column 0, the lot and
        // the lot column 1; the result says whether a row other than the current one matches.
        QCOMPARE(FindGridRow(&grid, key, firstRow, 0, lot, 1), found);
    }

    void onlyTheCurrentRowMatchingIsNoDuplicate()
    {
        QTableWidget grid;
        fill(grid, {{QStringLiteral("X"), QString()}, {QStringLiteral("A1"), QString()}}, 1);
        // The only A1 sits on the current row 1, so the search from row 0 reports no duplicate.
        QVERIFY(!FindGridRow(&grid, QStringLiteral("A1"), 0, 0, QVariant(), 1));
    }

    void cellColorFollowsTheCurrentCell()
    {
        QTableWidget grid;
        // On an empty grid with no tracking set up, the call must simply do nothing; the test
        // passes if it returns.
        SetGridCellColor(&grid, true); // no rows: nothing happens
        fill(grid, {{QStringLiteral("A"), QString()}, {QStringLiteral("B"), QString()}}, 0);
        TrackGridCurrentCell(&grid);
        SetGridCellColor(&grid, true);
        // ToolTipBase is the marking colour and Base the plain one, both taken from the grid's own
        // palette.
        const QColor marked = grid.palette().color(QPalette::ToolTipBase);
        QCOMPARE(grid.item(0, 0)->background().color(), marked);
        grid.setCurrentCell(1, 0);
        QCOMPARE(grid.item(0, 0)->background().color(), grid.palette().color(QPalette::Base));
        QCOMPARE(grid.item(1, 0)->background().color(), marked);
    }

    void numericKeyOnly_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        // NumericKeyOnly returns the character code to keep, or 0 to drop the key; the text is
        // what the box holds before the key.
        QTest::newRow("digit") << int('5') << "" << int('5');
        QTest::newRow("first point") << int('.') << "12" << int('.');
        // The text already has a point, so a second point is dropped.
        QTest::newRow("second point") << int('.') << "1.2" << 0;
        // Code 8 is the Backspace character and is kept so that editing still works.
        QTest::newRow("backspace") << 8 << "" << 8;
        QTest::newRow("letter") << int('a') << "" << 0;
        QTest::newRow("minus") << int('-') << "" << 0;
        QTest::newRow("comma") << int(',') << "" << 0;
        // Code 13 is the carriage return and is dropped.
        QTest::newRow("enter") << 13 << "" << 0;
        // Codes 37 and 39 come in here as typed characters, so they are dropped like any other
        // non-digit.
        QTest::newRow("percent is a character, not Left") << int('%') << "" << 0;
        QTest::newRow("apostrophe is a character, not Right") << int('\'') << "" << 0;
    }
    void numericKeyOnly()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, kept);
        QCOMPARE(NumericKeyOnly(key, text), kept);
    }

    void numericBoxTakesDigitsAndOnePointAndStillNavigates()
    {
        QLineEdit box;
        NumericKeys::installOn(&box);
        // 'a', the second '.' and '%' are dropped, which leaves "12.53".
        QTest::keyClicks(&box, QStringLiteral("1a2.5.%3"));
        QCOMPARE(box.text(), QStringLiteral("12.53"));
        // Navigation keys pass the filter: two Left presses move the cursor from 5 to 3, just
        // after the point.
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClick(&box, Qt::Key_Left);
        QCOMPARE(box.cursorPosition(), 3);
        // Backspace removes the point before the cursor, giving "1253" with the cursor at 2.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("1253"));
        // With no point left, a new one is accepted and goes in at position 2.
        QTest::keyClicks(&box, QStringLiteral("."));
        QCOMPARE(box.text(), QStringLiteral("12.53"));
        // Typing over the selected point may bring a point back.
        box.setSelection(2, 1);
        QTest::keyClicks(&box, QStringLiteral("."));
        QCOMPARE(box.text(), QStringLiteral("12.53"));
    }

    void upperCaseAndEnterToTab()
    {
        QWidget window;
        auto* first = new QLineEdit;
        auto* second = new QLineEdit;
        auto* third = new QLineEdit;
        auto* button = new QPushButton(QStringLiteral("OK"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(third);
        layout->addWidget(button);
        // Only the first box is upper-cased; EnterToTab goes on the window and still acts on keys
        // typed in its child boxes.
        UpperCaseKeys::installOn(first);
        EnterToTab::installOn(&window);
        window.show();
        // The window must be exposed before focus changes and synthetic key presses reach the
        // widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();
        QTest::keyClicks(first, QStringLiteral("amoxi 500"));
        QCOMPARE(first->text(), QStringLiteral("AMOXI 500"));
        // Return moves focus to the next widget in the layout's tab order.
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), second);
        // Keypad Enter, which carries KeypadModifier, moves focus the same way.
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(window.focusWidget(), third);
        // A button keeps Enter for itself.
        button->setFocus();
        // On a push button Return is left to the button, so focus stays on it.
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), button);
    }

    // A column shows its heading and what it holds whole: a heading drawn
    // from the left needs no room for its closing blanks, a centred one
    // does; a width that is already enough stays; content alone asks for
    // no more than a quarter of the screen.
    void columnsFitHeadingAndContent_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("typical");
        QTest::addColumn<int>("width");    // set before
        QTest::addColumn<QString>("shown"); // the text that must fit
        QTest::addColumn<bool>("heading");  // ... in the heading's font
        QTest::addColumn<bool>("kept");     // the width set before stays
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const int centre = int(Qt::AlignCenter);
        // Drawn from the left, the trailing blanks fall outside the text, so only "Account" has to
        // fit in the header font.
        QTest::newRow("heading ending in blanks, from the left")
            << "Account       " << left << "" << "" << 20 << "Account" << true << false;
        // Centred, the blanks take part in placing the text, so the whole title with its blanks
        // has to fit.
        QTest::newRow("heading ending in blanks, centred")
            << "Account       " << centre << "" << "" << 20 << "Account       " << true << false;
        // The cell text, not the short heading, sets the width, measured in the grid's own font.
        QTest::newRow("a cost of thousands")
            << "Cost" << centre << "1150.0000" << "" << 20 << "1150.0000" << false << false;
        // The cell is empty, so the typical text given to FitGridColumns decides the width.
        QTest::newRow("typical content of an empty grid")
            << "VAT" << centre << "" << "9,999,999.0000" << 20 << "9,999,999.0000" << false << false;
        // 300 is already wider than both "VAT" and "Y", so the width must stay exactly 300.
        QTest::newRow("wide enough already") << "VAT" << centre << "Y" << "" << 300 << "VAT" << true << true;
    }
    void columnsFitHeadingAndContent()
    {
        QFETCH(QString, title);
        QFETCH(int, alignment);
        QFETCH(QString, cell);
        QFETCH(QString, typical);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QFETCH(bool, heading);
        QFETCH(bool, kept);
        QTableWidget grid(1, 1);
        grid.setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
        grid.horizontalHeaderItem(0)->setText(title);
        grid.horizontalHeaderItem(0)->setTextAlignment(Qt::Alignment(alignment));
        grid.setItem(0, 0, new QTableWidgetItem(cell));
        grid.setColumnWidth(0, width);
        // Column 0 is paired with its typical text, which counts like content when the cells are
        // empty.
        FitGridColumns(&grid, {{0, typical}});
        // Heading text is measured with the header's font and cell text with the grid's font.
        const QFontMetrics font = heading ? grid.horizontalHeader()->fontMetrics() : grid.fontMetrics();
        // A strict greater-than leaves room beyond the text's own advance.
        QVERIFY(grid.columnWidth(0) > font.horizontalAdvance(shown));
        if (kept)
            QCOMPARE(grid.columnWidth(0), width);
    }

    void contentAsksForAQuarterOfTheScreenAtMost()
    {
        QTableWidget grid(1, 1);
        grid.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Name")));
        grid.setItem(0, 0, new QTableWidgetItem(QString(500, QLatin1Char('W'))));
        grid.setColumnWidth(0, 20);
        // Without typical texts, only the heading and the 500-character cell count.
        FitGridColumns(&grid);
        // 1366 / 4 in integer arithmetic is 341, the cap the test expects; the row of W's is much
        // wider than that.
        QCOMPARE(grid.columnWidth(0), 1366 / 4);
    }

    // A grid kept fitted widens as its rows come, never narrows.
    void aKeptGridFollowsItsRows()
    {
        QTableWidget grid(0, 1);
        grid.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("P.O. #")));
        // Fitting is set up on a grid with no rows, so the widths that follow must come from rows
        // added later.
        KeepGridColumnsFitted(&grid);
        grid.setRowCount(1);
        grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("PO-2026-0001")));
        const int fitted = grid.columnWidth(0);
        QVERIFY(fitted > grid.fontMetrics().horizontalAdvance(QStringLiteral("PO-2026-0001")));
        // A shorter text must not shrink the column already fitted to the longer one.
        grid.item(0, 0)->setText(QStringLiteral("P1"));
        QCOMPARE(grid.columnWidth(0), fitted);
    }
};

QTEST_MAIN(TestGridKeys)
#include "tst_grid_keys.moc"
