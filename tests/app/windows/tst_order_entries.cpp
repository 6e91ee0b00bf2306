// What an order or a requisition stores is what its window looked up and
// showed: a code typed into a cell or a box is looked up however it is
// left, so it is never stored bare or beside another item's packing and
// cost, and a figure is stored as typed or refused where it is typed. The
// sample hospital, the windows opened from their menu items, real clicks.
#include "SampleProgram.h"
#include "app/Prompt.h"
#include "app/WindowRegistry.h"
#include "app/forms/DocumentListWindow.h"
#include "app/shared/GridEntry.h"
#include "purchasing/po_line_math.h"
#include "support/DatabaseFaults.h"
#include "support/ScriptedPrompts.h"
#include "support/SystemMouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyleHints>
#include <QTableView>
#include <QtTest>

using app::GridEntry;
using app::Prompt;
using forms::DocumentListWindow;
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

    // The document list of the menu item, the row of the record chosen,
    // Edit pressed: `play` runs in the entry window as it opens modally.
    void edit(const char* menuItem, int recordColumn, qint64 record, testsupport::ScriptedPrompts& prompts,
              const std::function<void(QDialog*)>& play)
    {
        QMdiSubWindow* frame = program_.openByMenu(QLatin1String(menuItem));
        auto* list = qobject_cast<DocumentListWindow*>(frame->widget());
        QVERIFY(list);
        QAbstractItemModel* m = list->grid()->model();
        int row = 0;
        while (row < m->rowCount() && m->index(row, recordColumn).data().toLongLong() != record)
            ++row;
        QVERIFY2(row < m->rowCount(), "the record is listed");
        list->grid()->setCurrentIndex(m->index(row, recordColumn));
        bool played = false;
        prompts.dialogs.enqueue([&](QDialog* d) {
            d->show();
            QApplication::setActiveWindow(d);
            play(d);
            played = true;
            if (d->isVisible())
                d->reject();
            return d->result();
        });
        list->clickOption(DocumentListWindow::Edit);
        QVERIFY(played);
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
        edit("mnuPO", 1, 6, prompts, [&](QDialog* w) {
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

    // A free good looked up, then another code typed over it and the order
    // saved: the search finds nothing, and the free good stays the item
    // looked up.
    void aFreeGoodIsTheItemItShows()
    {
        testsupport::ScriptedPrompts prompts;
        edit("mnuPO", 1, 6, prompts, [&](QDialog* w) {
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
        edit("mnuPO", 1, 6, prompts, [&](QDialog* w) {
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
        edit("mnuPO", 1, 6, prompts, [&](QDialog* w) {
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
        edit("mnuPr", 1, 13, prompts, [&](QDialog* w) {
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
