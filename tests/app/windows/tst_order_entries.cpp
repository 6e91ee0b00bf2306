// What an order or a requisition stores is what its window looked up and
// showed: a code typed into a cell or a box is looked up however it is
// left, so it is never stored bare or beside another item's packing and
// cost, and a figure is stored as typed or refused where it is typed. The
// sample hospital, the windows opened from their menu items, real clicks.
#include "SampleProgram.h"
#include "app/Prompt.h"
#include "app/WindowRegistry.h"
#include "app/shared/GridEntry.h"
#include "purchasing/po_line_math.h"
#include "support/DatabaseFaults.h"
#include "support/ScriptedPrompts.h"
#include "support/SystemMouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleHints>
#include <QtTest>

using app::GridEntry;
using app::Prompt;
using testsupport::SystemMouse;
namespace po = purchasing;

namespace {

const QSize Screen(1366, 768);

// After the double-click interval: a press of its own, not the rest of one.
int later()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
}

void clickCell(GridEntry* g, int row, int col)
{
    g->view()->scrollTo(g->view()->model()->index(row - 1, col));
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
}

// A click into the cell, then the keys, without leaving it.
void typeIntoCell(GridEntry* g, int row, int col, const QString& text)
{
    clickCell(g, row, col);
    QTest::keyClicks(g->view(), text);
    QVERIFY(g->isEditing());
}

QAbstractButton* button(QWidget* w, const char* name)
{
    return w->findChild<QAbstractButton*>(QLatin1String(name));
}

// Under a window manager a search or a message takes the activation from
// the window it opened over and gives it back only after it has gone, once
// the key that opened it has been handled: the test hands it back then.
// (The offscreen screen gives it back at once.)
class UnderAWindowManager : public testsupport::ScriptedPrompts {
public:
    Prompt::Answer ask(const Prompt::Request& r, QWidget* parent) override
    {
        QApplication::setActiveWindow(nullptr);
        return ScriptedPrompts::ask(r, parent);
    }
};

// Ctrl+V as the window system delivers it: its text is the control
// character, which no key filter takes for a typed letter.
void paste(QWidget* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

// The product search, closed without a choice.
int searchClosed(QDialog*)
{
    QApplication::setActiveWindow(nullptr);
    return QDialog::Rejected;
}

} // namespace

class TestOrderEntries : public QObject {
    Q_OBJECT

    testsupport::SampleProgram program_;

    db::Database& db() { return *program_.t.db; }

    // The sample's rows the tests change, put back after each test, so a
    // test that fails half-way leaves the next one the sample as it is.
    struct Kept {
        QString table;
        QString key;
        qint64 value;
        std::vector<db::Row> rows;
    };
    std::vector<Kept> kept_;

    void keep(const QString& table, const QString& key, qint64 value)
    {
        kept_.push_back({table, key, value,
                         db().select(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {value})});
    }

    void putBack()
    {
        for (const Kept& k : kept_) {
            db().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.table, k.key), {k.value});
            for (const db::Row& r : k.rows) {
                db::Params values;
                QStringList marks;
                for (int i = 0; i < r.size(); ++i) {
                    values << r.at(i);
                    marks << QStringLiteral("?");
                }
                db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(k.table, r.names().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          values);
            }
        }
    }

    // A stored order line as "code|packing|units|cost|total|net".
    QStringList orderLines(qint64 record)
    {
        QStringList out;
        for (const db::Row& r : db().select(
                 QStringLiteral("SELECT ItemID, Packing, Quantity, UnitCost, Total, NetAmount FROM tbInvPODetails "
                                "WHERE RecordNumber = ? ORDER BY SequenceNumber"),
                 {record}))
            out << QStringList{r.text(QStringLiteral("ItemID")),
                               QString::number(r.number(QStringLiteral("Packing"))),
                               QString::number(r.number(QStringLiteral("Quantity"))),
                               r.money(QStringLiteral("UnitCost")).toString(2),
                               r.money(QStringLiteral("Total")).toString(2),
                               r.money(QStringLiteral("NetAmount")).toString(2)}
                       .join(QLatin1Char('|'));
        return out;
    }

    QStringList freeGoods(qint64 record)
    {
        QStringList out;
        for (const db::Row& r :
             db().select(QStringLiteral("SELECT ItemID, Qty FROM tbInvPOFree WHERE PORecordNumber = ? ORDER BY ItemID"),
                         {record}))
            out << r.text(QStringLiteral("ItemID")) + QLatin1Char('|') + QString::number(r.number(QStringLiteral("Qty")));
        return out;
    }

    // An item as a line of 3 units stores it: its own packing and cost.
    QString ownLine(const char* item)
    {
        const db::Row m = *db().selectOne(QStringLiteral("SELECT Packing, ListCost FROM tbInvMaster WHERE ItemID = ?"),
                                          {QLatin1String(item)});
        const Money cost = m.money(QStringLiteral("ListCost"));
        return QStringList{QLatin1String(item), QString::number(m.number(QStringLiteral("Packing"))),
                           QStringLiteral("3"), cost.toString(2), cost.timesInt(3).toString(2),
                           cost.timesInt(3).toString(2)}
            .join(QLatin1Char('|'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(program_.start(Screen - QSize(8, 36)));
        keep(QStringLiteral("tbInvPOHeader"), QStringLiteral("RecordNumber"), 6);
        keep(QStringLiteral("tbInvPODetails"), QStringLiteral("RecordNumber"), 6);
        keep(QStringLiteral("tbInvPOFree"), QStringLiteral("PORecordNumber"), 6);
        keep(QStringLiteral("tbInvRIVHeader"), QStringLiteral("RecordNumber"), 13);
        keep(QStringLiteral("tbInvRIVDetails"), QStringLiteral("RecordNumber"), 13);
    }

    void cleanup()
    {
        testsupport::ScriptedPrompts quiet;
        program_.closeEveryInnerWindow();
        app::WindowRegistry::instance().clear();
        putBack();
    }

    void cleanupTestCase() { program_.stop(); }

    // Order 6 holds one line, 3 x 00007 (packing 100) at 260. Its Code cell
    // typed over and left by Save Entries or by a click on another cell is
    // looked up then, as Enter looks it up: the line takes the item found
    // with its own packing and cost, or keeps 00007 when the search finds
    // nothing. Save Entries, when it was the way out, waits for its next
    // press, so the user sees the line before it is stored.
    void anOrderLinesCodeIsTheItemItShows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("stored"); // the item whose own figures are stored
        QTest::addColumn<int>("searches");
        for (const char* leaving : {"Save Entries", "another cell", "Enter"}) {
            QTest::newRow(qPrintable(QStringLiteral("ABC, %1").arg(QLatin1String(leaving))))
                << "ABC" << leaving << "00007" << 1;
            QTest::newRow(qPrintable(QStringLiteral("00008, %1").arg(QLatin1String(leaving))))
                << "00008" << leaving << "00008" << 0;
        }
    }
    void anOrderLinesCodeIsTheItemItShows()
    {
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QString, stored);
        QFETCH(int, searches);
        testsupport::ScriptedPrompts prompts;
        const QStringList before = orderLines(6);
        QCOMPARE(before, QStringList{ownLine("00007")});
        const QString expected = ownLine(qPrintable(stored));
        program_.editDocument("mnuPO", 1, 6, prompts, [&](QDialog* w) {
            GridEntry* g = w->findChild<GridEntry*>(QStringLiteral("geList"));
            QAbstractButton* save = button(w, "cmdProcess");
            typeIntoCell(g, 1, po::ColCode, typed);
            if (leaving == QLatin1String("Save Entries"))
                SystemMouse::click(save);
            else if (leaving == QLatin1String("another cell"))
                clickCell(g, 1, po::ColUnits);
            else
                QTest::keyClick(g->view(), Qt::Key_Return);
            QCOMPARE(prompts.dialogsSeen.size(), 1 + searches); // the entry, then the searches
            QCOMPARE(prompts.texts(), QStringList{});
            QCOMPARE(orderLines(6), before);
            QCOMPARE(g->cellText(1, po::ColCode), stored);
            QCOMPARE(g->cellText(1, po::ColPacking), expected.section(QLatin1Char('|'), 1, 1));
            // The footer is the order's as it now stands.
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblOrderTotal"))->text().section(QLatin1Char(' '), -1),
                     QLocale(QLocale::English).toString(expected.section(QLatin1Char('|'), 4, 4).toDouble(), 'f', 4));

            prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No;
            SystemMouse::click(save, later());
            QCOMPARE(prompts.texts(), (QStringList{"Are you sure the entries are correct?",
                                                   "Do you want to print Purchase Order?"}));
        });
        QCOMPARE(orderLines(6), QStringList{expected});
    }

    // Order 10: three lines and two free goods. A code typed into the last
    // row of the line grid, of the free goods, and of the consumption
    // graph's free goods, ended by a key whose look-up puts the product
    // search (nothing found, closed) or "Item is already in the list."
    // before the user: the key does nothing more (no move, no Add Item,
    // nothing asked of the requisitions), and once the window has its
    // activation back the keys are in that grid, on the cell the look-up
    // left current, so the next key typed goes into the grid.
    void aLookUpLeavesTheKeysInItsGrid_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("duplicate");
        for (const char* grid : {"order lines", "order free goods", "graph free goods"})
            for (const char* ending : {"Tab", "Enter", "Shift+Tab", "F4", "Down"})
                for (const bool duplicate : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(QLatin1String(grid),
                                                      duplicate ? QStringLiteral("duplicate") : QStringLiteral("ZZZ"),
                                                      QLatin1String(ending))))
                        << grid << ending << duplicate;
    }
    void aLookUpLeavesTheKeysInItsGrid()
    {
        QFETCH(QString, grid);
        QFETCH(QString, ending);
        QFETCH(bool, duplicate);
        UnderAWindowManager prompts;
        const QStringList tables{QStringLiteral("tbInvPOHeader"), QStringLiteral("tbInvPODetails"),
                                 QStringLiteral("tbInvPOFree")};
        const QStringList before = testsupport::snapshot(db(), tables);
        bool played = false;
        const auto play = [&](QDialog* window, GridEntry* g, int code) {
            const int row = g->rows() - 1;
            QVERIFY(row > 1);
            const QString earlier = g->cellText(row, code);
            const qsizetype dialogs = prompts.dialogsSeen.size();
            if (!duplicate)
                prompts.dialogs.enqueue(searchClosed);
            typeIntoCell(g, row, code, duplicate ? g->cellText(1, code) : QStringLiteral("ZZZ"));
            if (ending == QLatin1String("Tab"))
                QTest::keyClick(g->view(), Qt::Key_Tab);
            else if (ending == QLatin1String("Enter"))
                QTest::keyClick(g->view(), Qt::Key_Return);
            else if (ending == QLatin1String("Shift+Tab"))
                QTest::keyClick(g->view(), Qt::Key_Backtab, Qt::ShiftModifier);
            else if (ending == QLatin1String("F4"))
                QTest::keyClick(g->view(), Qt::Key_F4);
            else
                QTest::keyClick(g->view(), Qt::Key_Down);
            QCOMPARE(prompts.dialogsSeen.size(), dialogs + (duplicate ? 0 : 1));
            QCOMPARE(prompts.texts(),
                     duplicate ? QStringList{"Item is already in the list."} : QStringList{});
            QCOMPARE(g->rows() - 1, row);

            // The search or the message gone, the window is active again.
            QApplication::setActiveWindow(window);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->view()));
            QCOMPARE(g->currentRow(), row);
            // The order clears a duplicate line and stands in its first column.
            QCOMPARE(g->currentCol(), duplicate && code == po::ColCode ? int(po::ColMarker) : code);
            QCOMPARE(g->cellText(row, code), duplicate ? QString() : earlier);
            QObject listener;
            QList<int> typed;
            connect(g, &GridEntry::keyPress, &listener, [&](int& key) { typed << key; });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
            QCOMPARE(typed, QList<int>{'0'});
            if (g->isEditing())
                QTest::keyClick(g->view(), Qt::Key_Escape);
            QCOMPARE(prompts.dialogsSeen.size(), dialogs + (duplicate ? 0 : 1));
            played = true;
        };
        program_.editDocument("mnuPO", 1, 10, prompts, [&](QDialog* order) {
            auto* lines = order->findChild<GridEntry*>(QStringLiteral("geList"));
            if (grid == QLatin1String("order lines")) {
                play(order, lines, po::ColCode);
            } else if (grid == QLatin1String("order free goods")) {
                play(order, order->findChild<GridEntry*>(QStringLiteral("geFree")), po::FreeCode);
            } else {
                prompts.dialogs.enqueue([&](QDialog* graph) {
                    graph->show();
                    QApplication::setActiveWindow(graph);
                    play(graph, graph->findChild<GridEntry*>(QStringLiteral("geFree")), 0);
                    return int(QDialog::Rejected);
                });
                clickCell(lines, 1, po::ColName);
                QTest::keyClick(lines->view(), Qt::Key_F4);
            }
        });
        QVERIFY(played);
        QCOMPARE(testsupport::snapshot(db(), tables), before);
    }

    // A new order typed by hand. A supplier no one has, left by Enter,
    // Shift+Tab or a click on the remarks, and Enter in the requisitioner's
    // box (locked, so empty), put the supplier search or the list of users
    // before the user, once. Closed without a choice, and once the window
    // has its activation back (late, as a window manager gives it), the keys
    // are in that box: the key did nothing more, and what is typed next
    // goes there.
    void aLookUpLeavesTheKeysInItsBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("leaving");
        for (const char* leaving : {"Enter", "Shift+Tab", "a click"})
            QTest::newRow(qPrintable(QStringLiteral("supplier, %1").arg(QLatin1String(leaving))))
                << "txtSupplierCode" << leaving;
        QTest::newRow("requisitioner, Enter") << "txtReq" << "Enter";
    }
    void aLookUpLeavesTheKeysInItsBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, leaving);
        UnderAWindowManager prompts;
        const QStringList tables{QStringLiteral("tbInvPOHeader"), QStringLiteral("tbInvPODetails")};
        const QStringList before = testsupport::snapshot(db(), tables);
        program_.editDocument("mnuPO", 1, 0, prompts, [&](QDialog* order) {
            auto* typed = order->findChild<QLineEdit*>(box);
            QTest::mouseClick(typed, Qt::LeftButton);
            QTest::keyClicks(typed, QStringLiteral("ZZZ"));
            const qsizetype shown = prompts.dialogsSeen.size();
            prompts.dialogs.enqueue(searchClosed);
            if (leaving == QLatin1String("Enter"))
                QTest::keyClick(typed, Qt::Key_Return);
            else if (leaving == QLatin1String("Shift+Tab"))
                QTest::keyClick(typed, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::mouseClick(order->findChild<QLineEdit*>(QStringLiteral("txtRemarks")), Qt::LeftButton);
            QApplication::processEvents();
            QCOMPARE(prompts.dialogsSeen.size(), shown + 1);
            QCOMPARE(prompts.texts(), QStringList{});

            // The search gone, the window is active again.
            QApplication::setActiveWindow(order);
            QApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typed));
            const QString earlier = typed->text();
            typed->end(false);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
            QCOMPARE(typed->text(), typed->isReadOnly() ? earlier : earlier + QLatin1Char('7'));
            QCOMPARE(prompts.dialogsSeen.size(), shown + 1);
        });
        QCOMPARE(testsupport::snapshot(db(), tables), before);
    }

    // A free good looked up, then another code typed over it and the order
    // saved: the search finds nothing, and the free good stays the item
    // looked up.
    void aFreeGoodIsTheItemItShows()
    {
        testsupport::ScriptedPrompts prompts;
        program_.editDocument("mnuPO", 1, 6, prompts, [&](QDialog* w) {
            GridEntry* f = w->findChild<GridEntry*>(QStringLiteral("geFree"));
            QAbstractButton* save = button(w, "cmdProcess");
            typeIntoCell(f, 1, po::FreeCode, QStringLiteral("00009"));
            QTest::keyClick(f->view(), Qt::Key_Return);
            typeIntoCell(f, 1, po::FreeQuantity, QStringLiteral("2"));
            QTest::keyClick(f->view(), Qt::Key_Return);
            typeIntoCell(f, 1, po::FreeCode, QStringLiteral("XYZ"));
            SystemMouse::click(save);
            QCOMPARE(prompts.dialogsSeen.size(), 2); // the entry, the search for XYZ
            QCOMPARE(f->cellText(1, po::FreeCode), QStringLiteral("00009"));
            QCOMPARE(freeGoods(6), QStringList{});
            prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No;
            SystemMouse::click(save, later());
        });
        QCOMPARE(freeGoods(6), QStringList{"00009|2"});
    }

    // A figure typed into the line and left for Save Entries: refused with
    // the program's words where it was typed, nothing stored; figures in
    // range are stored as typed, the line's Total its Units x Cost.
    void anOrderLinesFiguresAreWhatWasTyped_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");   // the refusal, or none
        QTest::addColumn<QString>("stored"); // the line when saved
        const int cost = po::ColCost;
        const QString limit = QStringLiteral("must be less than 1,000,000,000,000...");
        QTest::newRow("cost 1e308") << cost << "1e308" << QStringLiteral("Cost ") + limit << "";
        QTest::newRow("cost 4E14") << cost << "4E14" << QStringLiteral("Cost ") + limit << "";
        QTest::newRow("cost 2.5E13") << cost << "2.5E13" << QStringLiteral("Cost ") + limit << "";
        QTest::newRow("cost 4E11, 3 of them") << cost << "4E11" << QStringLiteral("Total ") + limit << "";
        QTest::newRow("cost 1,000") << cost << "1,000" << "Invalid entry..." << "";
        QTest::newRow("discount 150 %") << int(po::ColDiscount) << "150" << "Disc(%) must be from 0 to 100 %..."
                                        << "";
        QTest::newRow("added discount above the line")
            << int(po::ColAddDiscount) << "781" << "Add Discount must be from 0 to 780.00..." << "";
        QTest::newRow("cost 300") << cost << "300" << "" << "00007|100|3|300.00|900.00|900.00";
        QTest::newRow("discount 10 %") << int(po::ColDiscount) << "10" << "" << "00007|100|3|260.00|780.00|702.00";
        QTest::newRow("added discount 780") << int(po::ColAddDiscount) << "780" << ""
                                            << "00007|100|3|260.00|780.00|0.00";
    }
    void anOrderLinesFiguresAreWhatWasTyped()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, stored);
        testsupport::ScriptedPrompts prompts;
        const QStringList before = orderLines(6);
        program_.editDocument("mnuPO", 1, 6, prompts, [&](QDialog* w) {
            GridEntry* g = w->findChild<GridEntry*>(QStringLiteral("geList"));
            QAbstractButton* save = button(w, "cmdProcess");
            typeIntoCell(g, 1, column, typed);
            if (said.isEmpty())
                prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No;
            SystemMouse::click(save);
            if (said.isEmpty()) {
                QCOMPARE(prompts.texts().value(0), QStringLiteral("Are you sure the entries are correct?"));
                return;
            }
            QCOMPARE(prompts.texts(), QStringList{said});
            QVERIFY(g->isEditing());
            // Pressed again, still refused: nothing reaches the order.
            SystemMouse::click(save, later());
            QCOMPARE(prompts.texts(), (QStringList{said, said}));
            QTest::keyClick(g->view(), Qt::Key_Escape);
        });
        QCOMPARE(orderLines(6), stored.isEmpty() ? before : QStringList{stored});
    }

    // The consumption graph of order 6's line, F4 on its name: a Free,
    // Delivery Time or Min. Stock that does not read whole as a number, or
    // that the order cannot store, is refused by Apply (pressed twice) and
    // the line keeps what it had when the order is saved; one in range is
    // stored with the line, Free as a whole number. Pasted, as the boxes
    // take only digits and a point from the keys.
    void aGraphsFiguresAreWhatWasTyped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");   // the refusal, or none
        QTest::addColumn<QString>("column"); // of the stored line
        QTest::addColumn<QString>("stored"); // when not refused
        const QString limit = QStringLiteral(" must be less than 1,000,000,000,000...");
        const struct {
            const char* box;
            const char* field;
            const char* column;
        } boxes[] = {{"txtFree", "Free", "Free"},
                     {"txtMonths", "Delivery Time", "DownTime"},
                     {"txtMinStock", "Min. Stock", "MinStock"}};
        for (const auto& b : boxes) {
            const QString field = QLatin1String(b.field);
            QTest::newRow(qPrintable(field + QStringLiteral(", twenty 9s")))
                << b.box << QString(20, QLatin1Char('9')) << field + limit << b.column << "";
            QTest::newRow(qPrintable(field + QStringLiteral(", 1E308")))
                << b.box << "1E308" << field + limit << b.column << "";
            QTest::newRow(qPrintable(field + QStringLiteral(", 5X"))) << b.box << "5X" << "Invalid entry..." << b.column << "";
        }
        QTest::newRow("Free, 2") << "txtFree" << "2" << "" << "Free" << "2";
        QTest::newRow("Free, 2.5") << "txtFree" << "2.5" << "" << "Free" << "2";
    }
    void aGraphsFiguresAreWhatWasTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        testsupport::ScriptedPrompts prompts;
        const QString query = QStringLiteral("SELECT %1 FROM tbInvPODetails WHERE RecordNumber = 6").arg(column);
        const double before = db().scalar(query).toDouble();
        program_.editDocument("mnuPO", 1, 6, prompts, [&](QDialog* w) {
            prompts.dialogs.enqueue([&](QDialog* graph) {
                graph->show();
                QApplication::setActiveWindow(graph);
                auto* figure = graph->findChild<QLineEdit*>(box);
                QTest::mouseClick(figure, Qt::LeftButton);
                figure->selectAll();
                paste(figure, typed);
                [&] { QCOMPARE(figure->text(), typed); }();
                // Each press a while after the last, as the user reads.
                const auto apply = [&] {
                    QTest::qWait(later());
                    QTest::mouseClick(button(graph, "cmdOK"), Qt::LeftButton, {}, QPoint(), later());
                };
                apply();
                if (!said.isEmpty()) {
                    apply();
                    [&] { QCOMPARE(prompts.texts(), (QStringList{said, said})); }();
                }
                if (graph->isVisible())
                    graph->reject();
                return graph->result();
            });
            auto* lines = w->findChild<GridEntry*>(QStringLiteral("geList"));
            clickCell(lines, 1, po::ColName);
            QTest::keyClick(lines->view(), Qt::Key_F4);
            QCOMPARE(prompts.dialogsSeen.size(), 2); // the entry, the graph
            const qsizetype refusals = prompts.seen.size();
            prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No;
            SystemMouse::click(button(w, "cmdProcess"), later());
            QCOMPARE(prompts.texts().mid(refusals), (QStringList{"Are you sure the entries are correct?",
                                                                 "Do you want to print Purchase Order?"}));
        });
        QCOMPARE(db().scalar(query).toDouble(), stored.isEmpty() ? before : stored.toDouble());
    }

    // Order 6, of supplier 1: a supplier typed and not left is looked up
    // by Save Entries first, among the suppliers with requisitions as Enter
    // looks it up; none chosen, nothing is stored. Left as shown, the order
    // is saved with it.
    void anOrdersSupplierIsTheOneShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("searches");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("ZZZ") << "ZZZ" << 1 << QStringList{};
        QTest::newRow("as shown") << "" << 0
                                  << QStringList{"Are you sure the entries are correct?",
                                                 "Do you want to print Purchase Order?"};
    }
    void anOrdersSupplierIsTheOneShown()
    {
        QFETCH(QString, typed);
        QFETCH(int, searches);
        QFETCH(QStringList, said);
        testsupport::ScriptedPrompts prompts;
        const QStringList tables{QStringLiteral("tbInvPOHeader"), QStringLiteral("tbInvPODetails")};
        const QStringList before = testsupport::snapshot(db(), tables);
        program_.editDocument("mnuPO", 1, 6, prompts, [&](QDialog* w) {
            auto* supplier = w->findChild<QLineEdit*>(QStringLiteral("txtSupplierCode"));
            if (!typed.isEmpty()) {
                QTest::mouseClick(supplier, Qt::LeftButton);
                supplier->selectAll();
                QTest::keyClicks(supplier, typed);
            }
            prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No;
            SystemMouse::click(button(w, "cmdProcess"));
            QCOMPARE(prompts.dialogsSeen.size(), 1 + searches);
            QCOMPARE(prompts.texts(), said);
        });
        QCOMPARE(testsupport::snapshot(db(), tables) != before, searches == 0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT SupplierID FROM tbInvPOHeader WHERE RecordNumber = 6")).toString(),
                 QStringLiteral("1"));
    }

    // Requisition 13, asked by CLERK01 (Maria Santos): a requisitioner
    // typed and not left is looked up by Save; nobody found, nothing is
    // saved. Left as shown, it is saved as it was.
    void aRequisitionIsByThePersonShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("searches");
        QTest::newRow("QQQ") << "QQQ" << "CLERK01" << 1;
        QTest::newRow("as shown") << "" << "CLERK01" << 0;
    }
    void aRequisitionIsByThePersonShown()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, searches);
        testsupport::ScriptedPrompts prompts;
        const QStringList tables{QStringLiteral("tbInvRIVHeader"), QStringLiteral("tbInvRIVDetails")};
        const QStringList before = testsupport::snapshot(db(), tables);
        program_.editDocument("mnuPr", 1, 13, prompts, [&](QDialog* w) {
            auto* req = w->findChild<QLineEdit*>(QStringLiteral("txtReq"));
            QCOMPARE(req->text(), QStringLiteral("CLERK01"));
            QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblReq"))->text(), QStringLiteral("Maria Santos"));
            if (!typed.isEmpty()) {
                QTest::mouseClick(req, Qt::LeftButton);
                req->selectAll();
                QTest::keyClicks(req, typed);
            }
            SystemMouse::click(button(w, "cmdSave"));
            QCOMPARE(prompts.dialogsSeen.size(), 1 + searches);
            QCOMPARE(prompts.texts(), QStringList{});
            if (searches > 0) {
                // The picker closed without a choice: nobody is named, and
                // nothing was saved.
                QCOMPARE(req->text(), QString());
                QCOMPARE(testsupport::snapshot(db(), tables), before);
            }
        });
        QCOMPARE(testsupport::snapshot(db(), tables) != before, searches == 0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Requisitioner FROM tbInvRIVHeader WHERE RecordNumber = 13"))
                     .toString(),
                 stored);
    }
};

QTEST_MAIN(TestOrderEntries)
#include "tst_order_entries.moc"
