/*
 * Drives the editable GridEntry grid through its public calls and simulated keys and mouse clicks
 * on a shown window. The tests cover parsing the layout string into headings, alignment and
 * widths; reshaping rows; the typing rules of each column; the order of the edit signals; cursor
 * movement; buttons; focus; and code columns whose look-up may open a modal prompt. EventLog turns
 * the grid's signals into text lines so a test can compare whole sequences. Window builds a
 * four-column grid next to another box, and ModalsTakeTheActivation stands in for Prompt's
 * handler. Row 0 is the heading row, so lines run from 1 to rows() - 1.
 */
#include "app/Prompt.h"
#include "app/shared/GridEntry.h"
#include "app/shared/GridEntryModel.h"
#include "app/shared/grid_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace app;

namespace {

// What the grid told its window, in order; it stops listening when it goes.
struct EventLog : QObject {
    // One text line per signal, such as enter 2,3, in the order the grid raised them.
    QStringList events;

    // Each connection uses this log as its context object, so the grid's signals are no longer
    // delivered once the log is destroyed.
    explicit EventLog(GridEntry* grid)
    {
        auto cell = [](const char* what, int row, int col) { return QStringLiteral("%1 %2,%3").arg(what).arg(row).arg(col); };
        QObject::connect(grid, &GridEntry::cellEntered, this, [=, this](int r, int c) { events << cell("enter", r, c); });
        QObject::connect(grid, &GridEntry::clicked, this, [=, this](int r, int c) { events << cell("click", r, c); });
        QObject::connect(grid, &GridEntry::doubleClicked, this,
            [=, this](int r, int c) { events << cell("dblclick", r, c); });
        QObject::connect(grid, &GridEntry::beforeEdit, this,
            [=, this](int r, int c, bool&) { events << cell("before", r, c); });
        // The validate line records the edit text and the cell text at that moment, which lets a
        // test prove the cell is still unchanged when validation runs.
        QObject::connect(grid, &GridEntry::validateCell, this, [=, this](int r, int c, bool&) {
            events << cell("validate", r, c) + QStringLiteral(" edit=%1 cell=%2").arg(grid->editText(), grid->cellText(r, c));
        });
        // The after line records the cell once it has been written, so it shows the confirmed
        // value.
        QObject::connect(grid, &GridEntry::afterEdit, this,
            [=, this](int r, int c) { events << cell("after", r, c) + QStringLiteral(" cell=") + grid->cellText(r, c); });
        QObject::connect(grid, &GridEntry::lookupRequested, this, [=, this](int r, int c) {
            events << cell("lookup", r, c) + QStringLiteral(" cell=") + grid->cellText(r, c);
        });
        QObject::connect(grid, &GridEntry::stepUp, this, [=, this](int r, int c) { events << cell("stepUp", r, c); });
        QObject::connect(grid, &GridEntry::stepDown, this, [=, this](int r, int c) { events << cell("stepDown", r, c); });
        // Only Space and Down get names; any other key is logged by its number, so a test matching
        // keyDown Down still sees stray keys.
        QObject::connect(grid, &GridEntry::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
            events << (key == Qt::Key_Space ? QStringLiteral("keyDown Space")
                           : key == Qt::Key_Down ? QStringLiteral("keyDown Down")
                                                 : QStringLiteral("keyDown %1").arg(key));
        });
        // Only key 13 (Enter) is logged; other keyPress keys are ignored.
        QObject::connect(grid, &GridEntry::keyPress, this, [this](int& key) {
            if (key == 13)
                events << QStringLiteral("keyPress Enter");
        });
        QObject::connect(grid, &GridEntry::gotFocus, this, [this] { events << QStringLiteral("gotFocus"); });
        QObject::connect(grid, &GridEntry::lostFocus, this, [this] { events << QStringLiteral("lostFocus"); });
    }

    // The prefix is used as a regular expression placed after a ^, so callers can pass
    // alternatives such as validate|after.
    QStringList matching(const QString& prefix) const { return events.filter(QRegularExpression(u'^' + prefix)); }
};

// A window with an order-like grid and one other box. The grid has three
// lines and the columns: 0 code (text, at most 5), 1 description (locked),
// 2 units (whole number), 3 cost (decimal).
struct Window {
    QWidget widget;
    GridEntry* grid;
    QLineEdit* other;

    // Four rows means the heading plus three lines. Column widths are in units the view divides by
    // 15, so 1500 gives 100 pixels.
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        grid = new GridEntry(&widget);
        grid->setObjectName(QStringLiteral("geList"));
        other = new QLineEdit(&widget);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setCols(4);
        grid->setRows(4);
        grid->setFormatString(QStringLiteral("<Code |<Description |>Units |>Cost "));
        grid->setColMaxLength(0, 5);
        grid->setColLocked(1, true);
        grid->setColEditType(2, GridEntry::WholeNumber);
        grid->setColEditType(3, GridEntry::Decimal);
        for (int col = 0; col < 4; ++col)
            grid->setColWidth(col, 1500);
        widget.resize(640, 300);
    }

    bool show()
    {
        widget.show();
        // Key and mouse events are only reliable on an active window, so callers check this result
        // before sending them.
        return QTest::qWaitForWindowActive(&widget);
    }

    // Clicks land on the view's viewport, in the same coordinates that cellRect and buttonRect
    // return.
    void click(const QPoint& at) { QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, at); }
    void type(const QString& text) { QTest::keyClicks(grid->view(), text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid->view(), key, modifiers); }
};

// A search or a message as a window manager shows it: it takes the
// activation from the grid's window, and the window gets it back only
// after it has gone, once the key that opened it has been handled (the
// test hands it back then). The offscreen screen would give it back at
// once, while the key is still being handled.
struct ModalsTakeTheActivation : Prompt::Handler {
    int shown = 0;

    // Installs itself as Prompt's handler for its lifetime, and the destructor puts back no
    // handler, so each test that builds one gets its own.
    ModalsTakeTheActivation() { Prompt::setHandler(this); }
    ~ModalsTakeTheActivation() override { Prompt::setHandler(nullptr); }

    // A message answers Ok, and a dialog closes Rejected; both first take the activation away from
    // the grid's window.
    Prompt::Answer ask(const Prompt::Request&, QWidget*) override
    {
        takeActivation();
        return Prompt::Answer::Ok;
    }
    int exec(QDialog*) override
    {
        takeActivation();
        return QDialog::Rejected; // closed without a choice
    }
    // shown counts every prompt. Clearing the active window imitates a modal that stays up while
    // the key that opened it is still being handled.
    void takeActivation()
    {
        ++shown;
        QApplication::setActiveWindow(nullptr);
    }
};

// Renders each parsed field as its sign plus its title, so a whole layout compares as one string
// list.
QStringList texts(const QList<GridFormatField>& fields)
{
    QStringList out;
    for (const GridFormatField& f : fields)
        out << (f.alignment == Qt::AlignRight ? QStringLiteral(">") : QStringLiteral("<")) + f.title;
    return out;
}

// All cell texts of one row, from column 0 up to cols() - 1.
QStringList line(const GridEntry& grid, int row)
{
    QStringList out;
    for (int col = 0; col < grid.cols(); ++col)
        out << grid.cellText(row, col);
    return out;
}

} // namespace

class TestGridEntry : public QObject {
    Q_OBJECT

private slots:
    // Fields are split on |; a leading < or > sets the alignment and is dropped from the title;
    // blanks inside the title are kept.
    void parseFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("free goods: signs set the alignment, blanks stay")
            << "<Code |<Description |>Quantity |>Unit Cost |>Total Cost"
            << QStringList{"<Code ", "<Description ", ">Quantity ", ">Unit Cost ", ">Total Cost"};
        QTest::newRow("no sign is left-aligned") << "  |Check Mark | StockUsed "
                                                 << QStringList{"<  ", "<Check Mark ", "< StockUsed "};
        QTest::newRow("a sign alone") << "<|>" << QStringList{"<", ">"};
        // Only the first character is read as a sign; a later > or < stays in the title.
        QTest::newRow("only the first sign counts") << ">>x|<a>b" << QStringList{">>x", "<a>b"};
        // An empty field still takes a column, left-aligned.
        QTest::newRow("empty fields keep their place") << "<A||>C" << QStringList{"<A", "<", ">C"};
        QTest::newRow("empty layout") << "" << QStringList{};
    }
    void parseFormat()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, fields);
        QCOMPARE(texts(parseGridFormat(format)), fields);
    }

    // Six fields on a 26-column grid: headings fill row 0, columns past the sixth stay, and column
    // 6 has no heading.
    void formatStringSetsHeadingsAlignmentAndWidths()
    {
        GridEntry grid;
        grid.setCols(26);
        grid.setFormatString(QStringLiteral("<Item Code |<Item Description |>Packing|>Qty. |<U.O.M. |>Price 1"));
        QCOMPARE(grid.cols(), 26); // more columns than fields: none dropped
        // The heading keeps its trailing blank from the layout string.
        QCOMPARE(grid.cellText(0, 1), QStringLiteral("Item Description "));
        QCOMPARE(grid.cellText(0, 6), QString());
        QCOMPARE(grid.colAlignment(2), Qt::AlignRight);
        QVERIFY(grid.colWidth(1) > grid.colWidth(2)); // each named column as wide as its heading

        // Lines take the column's alignment; a heading cell can be rewritten.
        grid.setCellText(0, 21, QStringLiteral("REMARKS"));
        // Writing row 0 of a column is how a heading is renamed; the model reports it as
        // horizontal header data.
        QCOMPARE(grid.view()->model()->headerData(21, Qt::Horizontal).toString(), QStringLiteral("REMARKS"));
        const auto align = grid.view()->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QVERIFY(align & Qt::AlignRight);

        // A shorter layout empties the headings it does not name; a longer one
        // adds columns.
        grid.setFormatString(QStringLiteral(">A|>B"));
        QCOMPARE(grid.cellText(0, 2), QString());
        QCOMPARE(grid.colAlignment(2), Qt::AlignLeft);
        // A grid given no column count takes as many columns as the layout names.
        GridEntry free;
        free.setFormatString(QStringLiteral("<Code |<Description |>Quantity |>Unit Cost |>Total Cost"));
        QCOMPARE(free.cols(), 5);
    }

    void rowsGrowShrinkAndMoveUp()
    {
        GridEntry grid;
        grid.setCols(3);
        grid.setRows(4);
        for (int row = 1; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                grid.setCellText(row, col, QStringLiteral("r%1c%2").arg(row).arg(col));
        grid.setCellPicture(3, 0, GridEntry::tickPicture(true));
        grid.setCellBackColor(3, 1, Qt::green);
        grid.setRowLocked(3, true);

        // Removing line 2 moves line 3 up with its picture, colour and lock.
        grid.removeRow(2);
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(line(grid, 2), (QStringList{"r3c0", "r3c1", "r3c2"}));
        // Comparing cache keys shows it is the same pixmap that moved, not a new one.
        QCOMPARE(grid.cellPicture(2, 0).cacheKey(), GridEntry::tickPicture(true).cacheKey());
        QCOMPARE(grid.cellBackColor(2, 1), QColor(Qt::green));
        QVERIFY(grid.rowLocked(2));
        QVERIFY(!grid.rowLocked(1));

        // Growing adds blank lines at the end; shrinking drops from the end;
        // the heading row always stays.
        grid.setRows(5);
        QCOMPARE(line(grid, 4), (QStringList{"", "", ""}));
        QCOMPARE(line(grid, 1), (QStringList{"r1c0", "r1c1", "r1c2"}));
        grid.setRows(2);
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(line(grid, 1), (QStringList{"r1c0", "r1c1", "r1c2"}));
        grid.setRows(0);
        // Asking for 0 rows still leaves the heading row, and with no line left the cursor row
        // becomes -1.
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.currentRow(), -1);
        // Row 0 is the heading and is not removed.
        grid.removeRow(0); // the heading is not a line
        QCOMPARE(grid.rows(), 1);
    }

    // clear empties texts (headings too), pictures, colours and row locks, but keeps the row and
    // column counts, column locks, widths and alignment.
    void clearEmptiesCellsAndKeepsTheLayout()
    {
        GridEntry grid;
        grid.setCols(3);
        grid.setRows(3);
        grid.setFormatString(QStringLiteral("<A|>B|<C"));
        grid.setColLocked(1, true);
        grid.setColWidth(2, 0);
        grid.setCellText(1, 0, QStringLiteral("X"));
        grid.setCellPicture(1, 0, GridEntry::tickPicture(false));
        grid.setCellBackColor(2, 2, Qt::red);
        grid.setRowLocked(2, true);

        grid.clear();
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.cols(), 3);
        QCOMPARE(grid.cellText(1, 0), QString());
        QCOMPARE(grid.cellText(0, 0), QString());
        QVERIFY(grid.cellPicture(1, 0).isNull());
        QVERIFY(!grid.cellBackColor(2, 2).isValid());
        QVERIFY(!grid.rowLocked(2));
        QVERIFY(grid.colLocked(1));
        QCOMPARE(grid.colWidth(2), 0);
        QCOMPARE(grid.colAlignment(1), Qt::AlignRight);
    }

    // A zero width or height hides that column or row: it has an empty cell rect, and the cursor
    // steps over it.
    void zeroSizesHideAndTheCursorSkipsThem()
    {
        Window w;
        GridEntry* grid = w.grid;
        grid->setColWidth(1, 0);
        grid->setRowHeight(2, 0);
        QCOMPARE(grid->colWidth(1), 0);
        QCOMPARE(grid->rowHeight(2), 0);
        QVERIFY(grid->cellRect(2, 0).isEmpty());
        QVERIFY(w.show());

        // Tab from (1,0) passes hidden column 1 and lands on 2; Down from row 1 passes hidden row
        // 2 and lands on 3.
        grid->setCurrentCell(1, 0);
        w.key(Qt::Key_Tab);
        QCOMPARE(grid->currentCol(), 2);
        w.key(Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 3);

        grid->setColWidth(1, 1000);
        grid->setRowHeight(2, 315);
        QCOMPARE(grid->colWidth(1), 1000);
        QCOMPARE(grid->rowHeight(2), 315);
        // 1000 units become 1000 / 15 = 66 pixels in the view.
        QCOMPARE(grid->view()->columnWidth(1), 1000 / 15);
        QVERIFY(!grid->cellRect(2, 0).isEmpty());
    }

    // keep presses F2 first so the cell's text is kept and added to; without it the first key
    // replaces the cell.
    void typing_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("lockRow");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("typing replaces the cell") << 0 << "OLD" << false << false << "ab" << "ab";
        QTest::newRow("F2 keeps the text and adds") << 0 << "AB" << true << false << "c" << "ABc";
        QTest::newRow("at most the column's length") << 0 << "" << false << false << "abcdefg" << "abcde";
        // A stored figure past the column's length is edited whole, once cut
        // to 12345 by F2 and Enter.
        QTest::newRow("F2 on a cell past the column's length keeps it whole")
            << 0 << "1234567" << true << false << "" << "1234567";
        QTest::newRow("typing adds nothing to a cell past the column's length")
            << 0 << "1234567" << true << false << "89" << "1234567";
        // Backspace leaves 123456, still past the limit of 5, so the 8 is refused.
        QTest::newRow("room freed past the column's length is not typed into")
            << 0 << "1234567" << true << false << "\b8" << "123456";
        QTest::newRow("typing over it stops at the column's length")
            << 0 << "1234567" << false << false << "abcdefg" << "abcde";
        // In a whole-number column the letter and the point are dropped from 1a2.5, leaving 125.
        QTest::newRow("whole numbers: no point, no letter") << 2 << "" << false << false << "1a2.5" << "125";
        // A second point is refused, so 1.2.3x keeps 1.23.
        QTest::newRow("decimals: one point") << 3 << "" << false << false << "1.2.3x" << "1.23";
        QTest::newRow("decimals: the replaced text's point does not count") << 3 << "1.5" << false << false << ".5"
                                                                             << ".5";
        // With F2 the kept 1.5 already has a point, so the typed point is dropped and only the 5
        // is added, giving 1.55.
        QTest::newRow("decimals: a kept point does") << 3 << "1.5" << true << false << ".5" << "1.55";
        QTest::newRow("locked column") << 1 << "desc" << false << false << "xy" << "desc";
        QTest::newRow("locked row") << 0 << "A1" << false << true << "xy" << "A1";
    }
    void typing()
    {
        QFETCH(int, col);
        QFETCH(QString, before);
        QFETCH(bool, keep);
        QFETCH(bool, lockRow);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        Window w;
        QVERIFY(w.show());
        w.grid->setCellText(2, col, before);
        w.grid->setRowLocked(2, lockRow);
        w.grid->setCurrentCell(2, col);
        if (keep)
            w.key(Qt::Key_F2);
        w.type(keys);
        w.key(Qt::Key_Return);
        QCOMPARE(w.grid->cellText(2, col), after);
        QVERIFY(!w.grid->isEditing());
    }

    // The handler gets the key by reference: writing another code changes the character typed, and
    // writing 0 drops it. Here a'b becomes AB.
    void keyPressMayChangeOrDropCharacters()
    {
        // As the entry windows do: letters in capitals, no apostrophe.
        Window w;
        QVERIFY(w.show());
        connect(w.grid, &GridEntry::keyPress, w.grid, [](int& key) {
            key = key == '\'' ? 0 : QChar(key).toUpper().unicode();
        });
        w.grid->setCurrentCell(1, 0);
        w.type(QStringLiteral("a'b"));
        w.key(Qt::Key_Return);
        QCOMPARE(w.grid->cellText(1, 0), QStringLiteral("AB"));
        // A dropped first key starts no edit.
        w.type(QStringLiteral("'"));
        QVERIFY(!w.grid->isEditing());
    }

    // The log starts before the 7 is typed, so the sequence covers the whole edit from its opening
    // to Return.
    void confirmingAnEditRaisesItsEventsInOrder()
    {
        Window w;
        QVERIFY(w.show());
        w.grid->setCellText(1, 2, QStringLiteral("3"));
        w.grid->setCurrentCell(1, 2);
        EventLog log(w.grid);
        w.type(QStringLiteral("7"));
        QVERIFY(w.grid->isEditing());
        QCOMPARE(w.grid->editText(), QStringLiteral("7"));
        // Typing opens the edit without touching the cell; only confirming writes it.
        QCOMPARE(w.grid->cellText(1, 2), QStringLiteral("3"));
        w.key(Qt::Key_Return);
        // validate sees the new text 7 while the cell still holds 3, after sees 7 written, and
        // keyPress Enter comes last, once the edit is closed.
        QCOMPARE(log.events, (QStringList{"before 1,2", "validate 1,2 edit=7 cell=3", "after 1,2 cell=7", "keyPress Enter"}));
        QCOMPARE(w.grid->currentRow(), 1); // Enter never moves on
        QCOMPARE(w.grid->currentCol(), 2);
    }

    // Typing 150 and then Tab: one run cancels in validateCell, the other caps the text at 100
    // before the cell is written.
    void validateMayRefuseOrCorrect_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("editing");
        QTest::newRow("refused: the edit stays open") << true << "" << true;
        QTest::newRow("corrected: the cell takes the new text") << false << "100" << false;
    }
    void validateMayRefuseOrCorrect()
    {
        QFETCH(bool, refuse);
        QFETCH(QString, cell);
        QFETCH(bool, editing);
        Window w;
        QVERIFY(w.show());
        // The handler takes refuse by reference because the data row is fetched before connect.
        connect(w.grid, &GridEntry::validateCell, w.grid, [&](int, int, bool& cancel) {
            if (refuse)
                cancel = true;
            else if (w.grid->editText().toInt() > 100)
                w.grid->setEditText(QStringLiteral("100"));
        });
        EventLog log(w.grid);
        w.grid->setCurrentCell(1, 2);
        w.type(QStringLiteral("150"));
        w.key(Qt::Key_Tab);
        QCOMPARE(w.grid->cellText(1, 2), cell);
        QCOMPARE(w.grid->isEditing(), editing);
        // A refused validation raises no afterEdit, and the cell keeps its old empty text.
        QCOMPARE(log.matching(QStringLiteral("after")).size(), editing ? 0 : 1);
        // A refused edit keeps the cursor in its cell, against a click too.
        QCOMPARE(w.grid->currentCol(), editing ? 2 : 3);
        // While the edit is refused, a click elsewhere does not move the cursor; once accepted, it
        // moves to row 3.
        w.click(w.grid->cellRect(3, 0).center());
        QCOMPARE(w.grid->currentRow(), editing ? 1 : 3);
        // commitEdit fails while the refused text is still open and succeeds when there is nothing
        // left to confirm.
        QCOMPARE(w.grid->commitEdit(), !editing);
    }

    // A dialog rather than a plain widget, so a second Escape has a reject() to reach.
    void escapeDropsTheEditThenReachesTheWindow()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* grid = new GridEntry(&dialog);
        layout->addWidget(grid);
        grid->setCellText(1, 0, QStringLiteral("KEEP"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        EventLog log(grid);
        grid->setCurrentCell(1, 0);
        // The typed x opens an edit that Escape then discards without validate or after.
        QTest::keyClicks(grid->view(), QStringLiteral("x"));
        QTest::keyClick(grid->view(), Qt::Key_Escape);
        QCOMPARE(grid->cellText(1, 0), QStringLiteral("KEEP"));
        QVERIFY(!grid->isEditing());
        QVERIFY(log.matching(QStringLiteral("validate|after")).isEmpty());
        QVERIFY(dialog.isVisible());
        // Outside an edit Escape is the dialog's.
        QTest::keyClick(grid->view(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The cell starts as 0. F2 keeps that text, so without the handler, typing 5 would give 05.
    void beforeEditMayCancelOrEmpty_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("cell");
        QTest::newRow("cancelled: nothing typed") << true << "0";
        QTest::newRow("a value below 1 emptied: typing starts afresh") << false << "5";
    }
    void beforeEditMayCancelOrEmpty()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, cell);
        Window w;
        QVERIFY(w.show());
        w.grid->setCellText(1, 3, QStringLiteral("0"));
        // beforeEdit runs when the edit opens, with the kept text in the edit. Setting stop
        // refuses the edit, and emptying the text lets the typed 5 stand alone.
        connect(w.grid, &GridEntry::beforeEdit, w.grid, [&](int, int, bool& stop) {
            if (cancel)
                stop = true;
            else if (w.grid->editText().toDouble() < 1)
                w.grid->setEditText(QString());
        });
        w.grid->setCurrentCell(1, 3);
        w.key(Qt::Key_F2); // keeps the text: only the handler empties it
        w.type(QStringLiteral("5"));
        w.key(Qt::Key_Return);
        QCOMPARE(w.grid->cellText(1, 3), cell);
    }

    // keyDown is raised only for Space outside an edit and for Down on the last line. cursor is
    // (row, col) afterwards, and cell is the starting cell's text.
    void keyDownOnlyForSpaceAndTheNewLineGesture_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QString>("cell");
        QTestEventList space;
        space.addKeyClick(Qt::Key_Space);
        QTest::newRow("space outside an edit") << 1 << 0 << space << QStringList{"keyDown Space"} << QPoint(1, 0) << "";
        QTestEventList typedSpace;
        typedSpace.addKeyClicks(QStringLiteral("a b"));
        typedSpace.addKeyClick(Qt::Key_Return);
        QTest::newRow("space inside an edit is typed")
            << 1 << 0 << typedSpace << QStringList{} << QPoint(1, 0) << "a b";
        QTestEventList down;
        down.addKeyClick(Qt::Key_Down);
        QTest::newRow("down on a middle row moves") << 1 << 0 << down << QStringList{} << QPoint(2, 0) << "";
        QTest::newRow("down on the last row asks for a line")
            << 3 << 0 << down << QStringList{"keyDown Down"} << QPoint(3, 0) << "";
        QTestEventList typedDown;
        typedDown.addKeyClicks(QStringLiteral("4"));
        typedDown.addKeyClick(Qt::Key_Down);
        QTest::newRow("down on the last row confirms the edit first")
            << 3 << 2 << typedDown << QStringList{"keyDown Down"} << QPoint(3, 2) << "4";
        QTestEventList enter;
        enter.addKeyClicks(QStringLiteral("4"));
        enter.addKeyClick(Qt::Key_Return);
        enter.addKeyClick(Qt::Key_Return);
        // The first Return confirms 4 and the second finds no edit; neither moves the cursor or
        // raises keyDown.
        QTest::newRow("enter confirms and stays") << 1 << 2 << enter << QStringList{} << QPoint(1, 2) << "4";
        QTestEventList moving;
        moving.addKeyClicks(QStringLiteral("ab"));
        moving.addKeyClick(Qt::Key_Tab);
        moving.addKeyClick(Qt::Key_Right);
        moving.addKeyClick(Qt::Key_Up);
        moving.addKeyClick(Qt::Key_Left);
        // From (2,0): Tab confirms ab and goes to (2,1), which is locked yet still reachable, then
        // Right (2,2), Up (1,2) and Left (1,1).
        QTest::newRow("typing and moving run no command") << 2 << 0 << moving << QStringList{} << QPoint(1, 1) << "ab";
    }
    void keyDownOnlyForSpaceAndTheNewLineGesture()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QTestEventList, keys);
        QFETCH(QStringList, commands);
        QFETCH(QPoint, cursor);
        QFETCH(QString, cell);
        Window w;
        QVERIFY(w.show());
        w.grid->setCurrentCell(row, col);
        EventLog log(w.grid);
        // The recorded keys are replayed on the view in order.
        keys.simulate(w.grid->view());
        QCOMPARE(log.matching(QStringLiteral("keyDown")), commands);
        QCOMPARE(QPoint(w.grid->currentRow(), w.grid->currentCol()), cursor);
        QCOMPARE(w.grid->cellText(row, col), cell);
        // When a key both confirmed an edit and raised a command, the after line must come before
        // the command.
        if (!commands.isEmpty() && log.matching(QStringLiteral("after")).size() == 1)
            QVERIFY(log.events.indexOf(QRegularExpression(QStringLiteral("^after"))) < log.events.indexOf(commands[0]));
    }

    // Fixed column 0 is never entered: Tab from the last column wraps to column 1 of the next
    // line, and Backtab returns.
    void tabWalksTheShownCellsAndLeavesAfterTheLast()
    {
        Window w;
        w.grid->setFixedCols(1);
        QVERIFY(w.show());
        w.grid->setCurrentCell(1, 3);
        w.key(Qt::Key_Tab); // next line, first column that is not fixed
        QCOMPARE(QPoint(w.grid->currentRow(), w.grid->currentCol()), QPoint(2, 1));
        w.key(Qt::Key_Backtab);
        QCOMPARE(QPoint(w.grid->currentRow(), w.grid->currentCol()), QPoint(1, 3));
        w.key(Qt::Key_Left);
        w.key(Qt::Key_Left);
        w.key(Qt::Key_Left);
        QCOMPARE(w.grid->currentCol(), 1); // never into the fixed column

        // On the last cell, the first Tab confirms 9 and the second finds no next cell and moves
        // focus to the other box.
        w.grid->setCurrentCell(3, 2);
        w.type(QStringLiteral("9"));
        w.key(Qt::Key_Tab);
        w.key(Qt::Key_Tab);
        QCOMPARE(w.grid->cellText(3, 2), QStringLiteral("9"));
        QVERIFY(w.other->hasFocus());
    }

    void cursorMovesRaiseCellEntered()
    {
        Window w;
        QVERIFY(w.show());
        EventLog log(w.grid);
        // Setting the cell the cursor is already on raises nothing new, so the list has two
        // entries, not three.
        w.grid->setCurrentCell(2, 3);
        w.grid->setCurrentCell(2, 3);
        w.grid->setCurrentCol(1);
        QCOMPARE(log.events, (QStringList{"enter 2,3", "enter 2,1"}));
        QCOMPARE(w.grid->currentRow(), 2);

        // Reshaping moves the cursor without events.
        log.events.clear();
        w.grid->setRows(2);
        QCOMPARE(w.grid->currentRow(), 1);
        QVERIFY(log.events.isEmpty());

        w.grid->setRows(4);
        w.click(w.grid->cellRect(3, 2).center());
        w.click(w.grid->cellRect(3, 2).center());
        // A second click on the current cell raises click again but no second enter.
        QCOMPARE(log.events, (QStringList{"enter 3,2", "click 3,2", "click 3,2"}));

        log.events.clear();
        w.grid->setFixedCols(1);
        // A click on the fixed column raises nothing and leaves the cursor where it was.
        w.click(w.grid->cellRect(1, 0).center());
        QVERIFY(log.events.isEmpty());
        QCOMPARE(w.grid->currentRow(), 3);
    }

    void aHandlerMayMoveTheCursorOnEntering()
    {
        // As the order window does: entering the cost of a line without
        // units sends the cursor elsewhere.
        Window w;
        QVERIFY(w.show());
        EventLog log(w.grid);
        // Moving the cursor from inside the cellEntered handler is allowed, and the new cell
        // raises its own enter.
        connect(w.grid, &GridEntry::cellEntered, w.grid, [&](int, int col) {
            if (col == 3)
                w.grid->setCurrentCol(0);
        });
        w.grid->setCurrentCell(1, 2);
        w.key(Qt::Key_Tab);
        QCOMPARE(QPoint(w.grid->currentRow(), w.grid->currentCol()), QPoint(1, 0));
        w.click(w.grid->cellRect(2, 3).center());
        QCOMPARE(QPoint(w.grid->currentRow(), w.grid->currentCol()), QPoint(2, 0));
        // Each redirect shows as the cell entered first (1,3 or 2,3), then the cell the handler
        // chose.
        QCOMPARE(log.matching(QStringLiteral("enter")),
            (QStringList{"enter 1,2", "enter 1,3", "enter 1,0", "enter 2,3", "enter 2,0"}));
    }

    void doubleClickRaisesItsEventAndEditsAnOpenCell()
    {
        Window w;
        QVERIFY(w.show());
        w.grid->setCellText(1, 0, QStringLiteral("AB"));
        EventLog log(w.grid);
        // A double click comes after the first click of it.
        w.click(w.grid->cellRect(1, 1).center());
        QTest::mouseDClick(w.grid->view()->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 1).center());
        QCOMPARE(log.events, (QStringList{"enter 1,1", "click 1,1", "dblclick 1,1"}));
        // Column 1 is locked, so the double click is reported but opens no edit.
        QVERIFY(!w.grid->isEditing()); // locked

        w.click(w.grid->cellRect(1, 0).center());
        QTest::mouseDClick(w.grid->view()->viewport(), Qt::LeftButton, {}, w.grid->cellRect(1, 0).center());
        QVERIFY(w.grid->isEditing());
        w.type(QStringLiteral("x"));
        w.key(Qt::Key_Return);
        // A double click on an open cell keeps its text, so the typed x is added to AB.
        QCOMPARE(w.grid->cellText(1, 0), QStringLiteral("ABx"));
    }

    void buttonsRaiseLookupAndSteps()
    {
        Window w;
        w.grid->setColButtonStyle(0, GridEntry::LookupButton);
        w.grid->setColButtonStyle(1, GridEntry::LookupButton); // locked, yet offers its look-up
        w.grid->setColButtonStyle(2, GridEntry::StepButtons);
        QVERIFY(w.show());
        // Columns without a button style have no button rect: column 2 has no look-up and column 3
        // no step buttons.
        QVERIFY(w.grid->buttonRect(1, 2, GridEntry::Button::Lookup).isEmpty());
        QVERIFY(w.grid->buttonRect(1, 3, GridEntry::Button::StepUp).isEmpty());
        EventLog log(w.grid);

        w.click(w.grid->buttonRect(2, 0, GridEntry::Button::Lookup).center());
        w.click(w.grid->buttonRect(3, 1, GridEntry::Button::Lookup).center());
        w.click(w.grid->buttonRect(1, 2, GridEntry::Button::StepUp).center());
        w.click(w.grid->buttonRect(1, 2, GridEntry::Button::StepDown).center());
        // A button click first makes its cell current, so enter comes before the button's own
        // signal.
        QCOMPARE(log.events, (QStringList{"enter 2,0", "lookup 2,0 cell=", "enter 3,1", "lookup 3,1 cell=", "enter 1,2",
                                 "stepUp 1,2", "stepDown 1,2"}));

        // F4 asks in any column; a button pressed during an edit confirms it
        // first, so the look-up reads what was typed.
        log.events.clear();
        w.grid->setCurrentCell(1, 3);
        // F4 asks for a look-up even on column 3, which has no look-up button.
        w.key(Qt::Key_F4);
        w.grid->setCurrentCell(2, 0);
        w.type(QStringLiteral("ab"));
        w.click(w.grid->buttonRect(2, 0, GridEntry::Button::Lookup).center());
        // Pressing the button during an edit runs before, validate and after first, so the lookup
        // line already sees ab in the cell.
        QCOMPARE(log.events, (QStringList{"enter 1,3", "lookup 1,3 cell=", "enter 2,0", "before 2,0",
                                 "validate 2,0 edit=ab cell=", "after 2,0 cell=ab", "lookup 2,0 cell=ab"}));
    }

    void writingTheEditedCellOrTheEditText()
    {
        Window w;
        QVERIFY(w.show());
        w.grid->setCurrentCell(1, 0);
        w.type(QStringLiteral("abc"));
        // A handler blanking the line while the code is typed: the blank stays.
        w.grid->setCellText(1, 0, QString());
        QCOMPARE(w.grid->editText(), QString());
        w.grid->setCurrentCol(2);
        QCOMPARE(w.grid->cellText(1, 0), QString());

        // What a handler writes into the edit is kept whole, past the
        // column's length too.
        w.grid->setCurrentCell(1, 0);
        w.type(QStringLiteral("ab"));
        // Text set by code skips the column's limit of 5 that typing obeys.
        w.grid->setEditText(QStringLiteral("IT-000123"));
        QVERIFY(w.grid->commitEdit());
        QCOMPARE(w.grid->cellText(1, 0), QStringLiteral("IT-000123"));

        // Without an edit, the edit text is the current cell.
        w.grid->setCurrentCell(2, 0);
        // With no edit open, setEditText writes straight into the current cell.
        w.grid->setEditText(QStringLiteral("IT1"));
        QCOMPARE(w.grid->cellText(2, 0), QStringLiteral("IT1"));
        QCOMPARE(w.grid->editText(), QStringLiteral("IT1"));
    }

    void picturesAndBackColours()
    {
        // tickPicture hands back the same cached pixmap each time, and the ticked and unticked
        // images differ.
        const QPixmap ticked = GridEntry::tickPicture(true);
        const QPixmap unticked = GridEntry::tickPicture(false);
        QCOMPARE(GridEntry::tickPicture(true).cacheKey(), ticked.cacheKey());
        QVERIFY(ticked.toImage() != unticked.toImage());

        GridEntry grid;
        grid.setCellPicture(1, 0, ticked);
        const QModelIndex cell = grid.view()->model()->index(0, 0);
        QCOMPARE(cell.data(Qt::DecorationRole).value<QPixmap>().cacheKey(), ticked.cacheKey());
        // A null pixmap removes the decoration instead of storing an empty one.
        grid.setCellPicture(1, 0, QPixmap());
        QVERIFY(!cell.data(Qt::DecorationRole).isValid());

        grid.setCellBackColor(1, 1, QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(grid.view()->model()->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
            QColor(0xC0, 0xFF, 0xC0));
        // The shared cell highlighting works on the grid too.
        grid.setCurrentCell(1, 1);
        // The shared helper colours the current cell with the palette's ToolTipBase, and the grid
        // reports that as the cell's back colour.
        SetGridCellColor(grid.view(), true);
        QCOMPARE(grid.cellBackColor(1, 1), grid.view()->palette().color(QPalette::ToolTipBase));
    }

    void focusLeavingConfirmsTheEdit()
    {
        Window w;
        QVERIFY(w.show());
        // Focus starts in the other box so the grid's gotFocus shows in the log.
        w.other->setFocus();
        EventLog log(w.grid);
        w.grid->setFocus();
        w.grid->setCurrentCell(1, 2);
        w.type(QStringLiteral("5"));
        w.other->setFocus();
        QCOMPARE(w.grid->cellText(1, 2), QStringLiteral("5"));
        QVERIFY(!w.grid->isEditing());
        // Leaving the grid confirms the edit before lostFocus is raised.
        QCOMPARE(log.matching(QStringLiteral("gotFocus|lostFocus|after")),
            (QStringList{"gotFocus", "after 1,2 cell=5", "lostFocus"}));
    }

    void closingTheWindowDropsAnOpenEditSilently()
    {
        Window w;
        QVERIFY(w.show());
        w.grid->setCurrentCell(1, 0);
        w.type(QStringLiteral("abc"));
        EventLog log(w.grid);
        // Closing the window discards the open edit without any signal, so abc never reaches the
        // cell.
        w.widget.close();
        QVERIFY(!w.grid->isEditing());
        QCOMPARE(w.grid->cellText(1, 0), QString());
        QCOMPARE(log.events, QStringList());
    }

    // A code column hands a changed code to its look-up however the edit
    // ends, once: the cell then shows the code taken, or the earlier one.
    // The Enter or look-up request that ended the edit is not raised again.
    void aCodeColumnLooksUpWhatIsTypedHoweverItIsLeft_data()
    {
        // Each ending is tried once with a code the look-up takes (it1) and once with one it
        // refuses (zz).
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const char* ending : {"Enter", "Tab", "another cell", "F4", "look-up button", "another box"}) {
            QTest::newRow(qPrintable(QStringLiteral("found, %1").arg(QLatin1String(ending))))
                << ending << "it1" << "IT-1";
            QTest::newRow(qPrintable(QStringLiteral("none, %1").arg(QLatin1String(ending))))
                << ending << "zz" << "OLD";
        }
    }
    void aCodeColumnLooksUpWhatIsTypedHoweverItIsLeft()
    {
        QFETCH(QString, ending);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w;
        w.grid->setColButtonStyle(0, GridEntry::LookupButton);
        QStringList lookedUp;
        // The look-up gets the row and the typed code. It returns true after writing the code it
        // took, and false to leave the earlier code in place.
        w.grid->setColCodeLookup(0, [&](int row, const QString& code) {
            lookedUp << code;
            if (code != QLatin1String("it1"))
                return false;
            w.grid->setCellText(row, 0, QStringLiteral("IT-1"));
            w.grid->setCellText(row, 1, QStringLiteral("ITEM ONE"));
            return true;
        });
        w.grid->setCellText(1, 0, QStringLiteral("OLD"));
        QVERIFY(w.show());
        w.grid->setFocus();
        w.grid->setCurrentCell(1, 0);
        w.type(typed);
        // codePending reports that the open edit holds a changed code not yet looked up.
        QVERIFY(w.grid->codePending());
        EventLog log(w.grid);
        if (ending == QLatin1String("Enter"))
            w.key(Qt::Key_Return);
        else if (ending == QLatin1String("Tab"))
            w.key(Qt::Key_Tab);
        else if (ending == QLatin1String("another cell"))
            w.click(w.grid->cellRect(2, 2).center());
        else if (ending == QLatin1String("F4"))
            w.key(Qt::Key_F4);
        else if (ending == QLatin1String("look-up button"))
            w.click(w.grid->buttonRect(1, 0, GridEntry::Button::Lookup).center());
        else
            QTest::mouseClick(w.other, Qt::LeftButton);
        // The look-up runs exactly once, with the typed text, however the edit ended.
        QCOMPARE(lookedUp, QStringList{typed});
        QVERIFY(!w.grid->isEditing());
        QCOMPARE(w.grid->cellText(1, 0), shown);
        // The Enter, F4 or button that ended the edit is used up by the look-up, so neither
        // keyPress nor lookupRequested is raised for it.
        QCOMPARE(log.matching(QStringLiteral("keyPress|lookup")), QStringList{});
        QCOMPARE(log.matching(QStringLiteral("after")), QStringList{"after 1,0 cell=" + shown});

        // An unchanged code is no new code: Enter asks for the look-up as ever.
        w.grid->setFocus();
        w.grid->setCurrentCell(1, 0);
        // Return on the unchanged OLD or IT-1 has no pending code, so it raises keyPress Enter and
        // the look-up function is not called again.
        w.key(Qt::Key_Return);
        QCOMPARE(log.matching(QStringLiteral("keyPress")), QStringList{"keyPress Enter"});
        QCOMPARE(lookedUp.size(), 1);
    }

    // A key that ended a code's edit and so ran its look-up: when the look-up
    // put a search or a message before the user, the key does nothing more
    // (no move, no new line), and when the window is active again the keys
    // are in the grid on the cell the look-up left current, so what the
    // user types next goes into the grid. A look-up that took an item at
    // once shows nothing, and the key goes on as ever.
    void aKeyThatRanALookUpLeavesTheKeysInTheGrid_data()
    {
        // Three outcomes: the look-up opens a search that closes with no choice, shows a duplicate
        // message, or takes the item at once.
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("col");        // the current cell's column afterwards, on the last line
        QTest::addColumn<QString>("raised"); // what the key raised besides the look-up
        for (const char* ending : {"Tab", "Enter", "Shift+Tab", "F4", "Down"})
            for (const char* outcome : {"search closed", "duplicate"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(outcome), QLatin1String(ending))))
                    << ending << outcome << 0 << "";
        QTest::newRow("found at once, Tab") << "Tab" << "found at once" << 1 << "";
        QTest::newRow("found at once, Down") << "Down" << "found at once" << 0 << "keyDown Down";
    }
    void aKeyThatRanALookUpLeavesTheKeysInTheGrid()
    {
        QFETCH(QString, ending);
        QFETCH(QString, outcome);
        QFETCH(int, col);
        QFETCH(QString, raised);
        Window w;
        // Column 1 is unlocked here so that Tab after an item taken can land on it, giving col 1.
        w.grid->setColLocked(1, false); // Tab after an item taken goes there
        w.grid->setCellText(2, 0, QStringLiteral("TWIN"));
        w.grid->setCellText(3, 0, QStringLiteral("OLD"));
        ModalsTakeTheActivation modals;
        w.grid->setColCodeLookup(0, [&](int row, const QString& code) {
            if (outcome == QLatin1String("found at once")) {
                w.grid->setCellText(row, 0, code);
                return true;
            }
            if (outcome == QLatin1String("duplicate")) {
                // As the order refuses an item already in the list.
                Prompt::info(QStringLiteral("Item is already in the list."));
                // The duplicate case empties the whole line and sends the cursor back to column 0
                // before returning false.
                for (int c = 0; c < w.grid->cols(); ++c)
                    w.grid->setCellText(row, c, {});
                w.grid->setCurrentCol(0);
                return false;
            }
            // execDialog goes through the installed handler, which takes the activation and
            // returns Rejected without showing the dialog.
            QDialog search;
            Prompt::execDialog(&search);
            return false;
        });
        QVERIFY(w.show());
        w.grid->setFocus();
        w.grid->setCurrentCell(3, 0);
        w.type(QStringLiteral("TWIN"));
        EventLog log(w.grid);
        if (ending == QLatin1String("Tab"))
            w.key(Qt::Key_Tab);
        else if (ending == QLatin1String("Enter"))
            w.key(Qt::Key_Return);
        else if (ending == QLatin1String("Shift+Tab"))
            w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (ending == QLatin1String("F4"))
            w.key(Qt::Key_F4);
        else
            w.key(Qt::Key_Down);
        // Only a look-up that opened a prompt counts as shown; taking the item at once shows
        // nothing.
        QCOMPARE(modals.shown, outcome == QLatin1String("found at once") ? 0 : 1);
        // After a prompt, the key raises nothing more. Taken at once, Down on the last line still
        // raises keyDown.
        QCOMPARE(log.matching(QStringLiteral("keyDown|keyPress|lookup")).join(u','), raised);
        QVERIFY(!w.grid->isEditing());

        // The search gone, the window manager activates the window again.
        QApplication::setActiveWindow(&w.widget);
        // Focus must come back to the grid's view and not to the other box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.grid->view()));
        QCOMPARE(w.grid->currentRow(), 3);
        QCOMPARE(w.grid->currentCol(), col);
        QCOMPARE(w.grid->cellText(3, 0),
                 outcome == QLatin1String("search closed") ? QStringLiteral("OLD")
                 : outcome == QLatin1String("duplicate")   ? QString()
                                                           : QStringLiteral("TWIN"));
        // A 7 typed after reactivation opens an edit in the grid, proving the keys land there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QVERIFY(w.grid->isEditing());
        QCOMPARE(w.grid->editText(), QStringLiteral("7"));
    }

    // commitEdit serves buttons that take no focus, which otherwise would leave the edit open.
    void commitEditForButtonsThatTakeNoFocus()
    {
        Window w;
        QVERIFY(w.show());
        // With nothing being edited, commitEdit still returns true.
        QVERIFY(w.grid->commitEdit()); // nothing to confirm
        w.grid->setCurrentCell(2, 3);
        w.type(QStringLiteral("2.5"));
        QVERIFY(w.grid->commitEdit());
        QCOMPARE(w.grid->cellText(2, 3), QStringLiteral("2.5"));
        QVERIFY(!w.grid->isEditing());
    }
};

// QTEST_MAIN builds the application object these widget tests need.
QTEST_MAIN(TestGridEntry)
#include "tst_grid_entry.moc"
