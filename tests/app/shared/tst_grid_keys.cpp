#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"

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
        grid.setColumnCount(2);
        grid.setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 2; ++c)
                grid.setItem(r, c, new QTableWidgetItem(rows[r][c]));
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
        QTest::newRow("unknown item") << "B9" << QVariant() << 0 << false;
        QTest::newRow("other lot, other letter case: no line") << "A1" << QVariant(QStringLiteral("L1")) << 0 << false;
        QTest::newRow("same item and lot") << "A1" << QVariant(QStringLiteral(" L2")) << 0 << true;
        QTest::newRow("empty lot matches on the item alone") << "A1" << QVariant(QString()) << 0 << true;
        QTest::newRow("small a1 only as typed") << "a1" << QVariant() << 0 << true;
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
        QCOMPARE(FindGridRow(&grid, key, firstRow, 0, lot, 1), found);
    }

    void onlyTheCurrentRowMatchingIsNoDuplicate()
    {
        QTableWidget grid;
        fill(grid, {{QStringLiteral("X"), QString()}, {QStringLiteral("A1"), QString()}}, 1);
        QVERIFY(!FindGridRow(&grid, QStringLiteral("A1"), 0, 0, QVariant(), 1));
    }

    void cellColorFollowsTheCurrentCell()
    {
        QTableWidget grid;
        SetGridCellColor(&grid, true); // no rows: nothing happens
        fill(grid, {{QStringLiteral("A"), QString()}, {QStringLiteral("B"), QString()}}, 0);
        TrackGridCurrentCell(&grid);
        SetGridCellColor(&grid, true);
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
        QTest::newRow("digit") << int('5') << "" << int('5');
        QTest::newRow("first point") << int('.') << "12" << int('.');
        QTest::newRow("second point") << int('.') << "1.2" << 0;
        QTest::newRow("backspace") << 8 << "" << 8;
        QTest::newRow("letter") << int('a') << "" << 0;
        QTest::newRow("minus") << int('-') << "" << 0;
        QTest::newRow("comma") << int(',') << "" << 0;
        QTest::newRow("enter") << 13 << "" << 0;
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
        QTest::keyClicks(&box, QStringLiteral("1a2.5.%3"));
        QCOMPARE(box.text(), QStringLiteral("12.53"));
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClick(&box, Qt::Key_Left);
        QCOMPARE(box.cursorPosition(), 3);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("1253"));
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
        UpperCaseKeys::installOn(first);
        EnterToTab::installOn(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();
        QTest::keyClicks(first, QStringLiteral("amoxi 500"));
        QCOMPARE(first->text(), QStringLiteral("AMOXI 500"));
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(window.focusWidget(), third);
        // A button keeps Enter for itself.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(window.focusWidget(), button);
    }
};

QTEST_MAIN(TestGridKeys)
#include "tst_grid_keys.moc"
