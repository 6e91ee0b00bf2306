// The purchase-order list: what each mode lists and in which order, the
// status colours, the options the user may use, how New and Edit reach the
// entry window, Delete claiming the order, and Print.
#include "PurchasingScene.h"

#include "app/shell/CommandTable.h"
#include "app/shell/WindowOpener.h"
#include "purchasing/frmPOHeader.h"
#include "purchasing/purchasing_procedures.h"
#include "report_engine/Report.h"
#include "support/TwoStations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace potest;
using app::Prompt;
using forms::DocumentListWindow;
using purchasing::frmPOHeader;

// The entry window as the list sees it: the values it was opened with, and
// the controls the list adjusts for an edit.
class EntryStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
    Q_PROPERTY(QString OrderStatus MEMBER OrderStatus)
    Q_PROPERTY(bool RePO MEMBER RePO)
public:
    qlonglong RecordNumber = -1;
    QString OrderStatus;
    bool RePO = false;
    QString seenAtLoad;
    // Each of these three controls is made visible and enabled again by loadWindow, so a hidden or
    // disabled state seen afterwards was set by the list after the load.
    QWidget* cmdCancel = new QWidget(this);
    QWidget* cmdProrate = new QWidget(this);
    QWidget* txtAddDiscount = new QWidget(this);
    EntryStandIn()
    {
        cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        cmdProrate->setObjectName(QStringLiteral("cmdProrate"));
        txtAddDiscount->setObjectName(QStringLiteral("txtAddDiscount"));
    }
    // Records the three properties as "record status re-order", with the bool printed as 0 or 1 (a
    // new order gives "0 U 0"), then clears the title. Any title seen afterwards was therefore set
    // by the list after this call, which is how the edit cases see " (EDITING)".
    Q_INVOKABLE void loadWindow()
    {
        seenAtLoad = QStringLiteral("%1 %2 %3").arg(RecordNumber).arg(OrderStatus).arg(RePO);
        setWindowTitle(QString());
        for (QWidget* w : {cmdCancel, cmdProrate, txtAddDiscount}) {
            w->setVisible(true);
            w->setEnabled(true);
        }
    }
};

namespace {

frmPOHeader* list(Scene& s)
{
    // Opens the list through the scene by its window name, as each case starts with it.
    return s.open<frmPOHeader>(QStringLiteral("frmPOHeader"));
}

// Returns the PO number column of every grid row, top to bottom, or an empty list whenever hasRows
// is false, whatever rowCount the model reports then; the empty expectations of the search cases
// rely on that.
QStringList numbers(frmPOHeader* w)
{
    QStringList out;
    QAbstractItemModel* m = w->grid()->model();
    if (!w->hasRows())
        return out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, frmPOHeader::colPONumber).data().toString();
    return out;
}

void setBoxes(frmPOHeader* w, bool clear, bool rePO, bool byPO, bool bySupplier)
{
    // Callers follow this with a click on chkClear or with Refresh, so that the list is read again
    // under these boxes.
    w->chkClear->setChecked(clear);
    w->chkRePO->setChecked(rePO);
    w->chkSort->setChecked(byPO);
    w->chkSupplier->setChecked(bySupplier);
}

// Orders of the user: PO-3 open (supplier 102), PO-1 complete, PO-2 with a
// back order, PO-4 cancelled, PO-10 open; PO-5 of another user; PO-6 with a
// back order a re-order took already. Newest first: PO-10, 6, 5, 4, 3, 2, 1.
void orders(Scene& s)
{
    // Each order date is 09:00 on a day of the same month, so the day number alone decides "newest
    // first": PO-10 (day 10) before PO-6, PO-5 and so on down to PO-1.
    const auto day = [](int d) { return db::toDb(QDateTime(QDate(2025, 5, d), QTime(9, 0))); };
    const fixtures::OrderLine line{QStringLiteral("10001"), 2, 50};
    s.order(1, QStringLiteral("PO-1"), {line}, {{"OrderStatus", "P"}, {"OrderDate", day(1)}});
    fixtures::OrderLine backOrdered = line;
    backOrdered.status = QStringLiteral("B");
    // PO-2 has one ordinary line and one back-ordered line, and its header is marked "B".
    s.order(2, QStringLiteral("PO-2"), {line, backOrdered}, {{"OrderStatus", "B"}, {"OrderDate", day(2)}});
    // PO-3 alone gets supplier 102. In the by-supplier case it therefore sorts after every other
    // order, while those keep newest first.
    s.order(3, QStringLiteral("PO-3"), {line}, {{"OrderDate", day(3)}}, QStringLiteral("102"));
    s.order(4, QStringLiteral("PO-4"), {line}, {{"OrderStatus", "C"}, {"OrderDate", day(4)}});
    // PO-5 belongs to another user, so no expected list in this file contains it.
    s.order(5, QStringLiteral("PO-5"), {line}, {{"UserID", "OTHER"}, {"OrderDate", day(5)}});
    s.order(6, QStringLiteral("PO-6"), {backOrdered}, {{"OrderStatus", "B"}, {"OrderDate", day(6)}});
    // Setting RePONumber on PO-6's line marks its back order as taken by a re-order. That is why
    // the back-order list ("1100", mode 3) holds PO-2 only.
    s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET RePONumber = 10 WHERE RecordNumber = 6"));
    s.order(10, QStringLiteral("PO-10"), {line}, {{"OrderDate", day(10)}});
}

} // namespace

class TestPOList : public QObject {
    Q_OBJECT
    testsupport::ShownMdiArea room;

private slots:
    void initTestCase()
    {
        // The list's New and Edit then build an EntryStandIn instead of the real entry window, so
        // the values they pass can be read back.
        app::WindowRegistry::instance().registerWindow(QLatin1String(frmPOHeader::EntryWindow),
                                                       [] { return new EntryStandIn; });
    }
    void cleanupTestCase() { room.close(); }

    void modes_data()
    {
        // Each character of boxes ticks one checkbox when it is "1", in the order clear, re-order,
        // by PO #, by supplier. For example, "1010" ticks the clear box and the by-PO box.
        QTest::addColumn<QString>("boxes"); // clear, re-order, by PO #, by supplier: "1" ticked
        QTest::addColumn<QString>("search"); // Enter in the search box when not empty or "="
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("listed");
        // With the clear box on, only the user's open orders show, PO-10 and PO-3, newest first.
        // Completed, back-ordered and cancelled orders are left out, as is PO-5 of the other user.
        QTest::newRow("opening: the open orders") << "1000" << "" << 2 << QStringList{"PO-10", "PO-3"};
        QTest::newRow("every order, newest first")
            << "0000" << "" << 1 << QStringList{"PO-10", "PO-6", "PO-4", "PO-3", "PO-2", "PO-1"};
        // By number the PO numbers sort as text, so PO-10 comes between PO-1 and PO-2.
        QTest::newRow("every order by number")
            << "0010" << "" << 1 << QStringList{"PO-1", "PO-10", "PO-2", "PO-3", "PO-4", "PO-6"};
        QTest::newRow("every order by supplier")
            << "0001" << "" << 1 << QStringList{"PO-10", "PO-6", "PO-4", "PO-2", "PO-1", "PO-3"};
        QTest::newRow("back orders no re-order took") << "1100" << "" << 3 << QStringList{"PO-2"};
        // "po-1" matches both PO-1 and PO-10, so the match ignores letter case and is not limited
        // to the whole number.
        QTest::newRow("search among all, any letter case")
            << "0000" << "po-1" << 5 << QStringList{"PO-1", "PO-10"};
        // Among the open ones only PO-10 matches "PO-1", since PO-1 itself is complete.
        QTest::newRow("search among the open ones") << "1000" << "PO-1" << 6 << QStringList{"PO-10"};
        QTest::newRow("an emptied search lists the open ones unsorted")
            << "1010" << "=" << 7 << QStringList{"PO-10", "PO-3"};
        QTest::newRow("an emptied search lists all") << "0000" << "=" << 1 << QStringList{"PO-10", "PO-6", "PO-4",
                                                                                          "PO-3", "PO-2", "PO-1"};
        // A "%" in the search text is matched as itself, so nothing is listed. The next row's
        // quote and SQL words likewise list nothing, and the final header count of 7 shows no row
        // was removed.
        QTest::newRow("wildcards are plain characters") << "0000" << "PO%" << 5 << QStringList{};
        QTest::newRow("hostile text finds nothing") << "0000" << "'; DELETE FROM tbInvPOHeader; --" << 5
                                                    << QStringList{};
    }
    void modes()
    {
        QFETCH(QString, boxes);
        QFETCH(QString, search);
        Scene s;
        orders(s);
        frmPOHeader* w = list(s);
        // The four-character boxes string is split into the four checkbox states.
        setBoxes(w, boxes[0] == '1', boxes[1] == '1', boxes[2] == '1', boxes[3] == '1');
        if (search.isEmpty()) {
            // Two clicks leave chkClear in the state setBoxes gave it, while each click makes the
            // list read again.
            w->chkClear->click();
            w->chkClear->click(); // a click reloads by the boxes
        } else {
            // "=" stands for an emptied search box: the box is typed empty, then Enter is pressed.
            reftest::type(w, QStringLiteral("txtSearchPO"), search == QLatin1String("=") ? QString() : search);
            reftest::enter(w->txtSearchPO);
        }
        QTEST(w->listMode(), "mode");
        QTEST(numbers(w), "listed");
        QCOMPARE(s.count(QStringLiteral("tbInvPOHeader")), 7);
    }

    void statusColoursAndTheCurrentRow()
    {
        Scene s;
        orders(s);
        frmPOHeader* w = list(s);
        setBoxes(w, false, false, true, false);
        w->clickOption(DocumentListWindow::Refresh);
        // Sorted by number, the rows have the statuses P, open, B, open, C and B, which give the
        // colours below.
        QCOMPARE(numbers(w), (QStringList{"PO-1", "PO-10", "PO-2", "PO-3", "PO-4", "PO-6"}));
        QAbstractItemModel* m = w->grid()->model();
        // One colour per row in that order: red for the complete PO-1, green for the open orders,
        // cyan for the back orders, yellow for the cancelled PO-4.
        const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
                                    QColor(255, 255, 0), QColor(0, 255, 255)};
        for (int r = 0; r < colours.size(); ++r) {
            QCOMPARE(m->index(r, 0).data(Qt::BackgroundRole).value<QColor>(), colours[r]);
            // Only the first column is coloured; the second carries no background at all.
            QVERIFY(!m->index(r, 1).data(Qt::BackgroundRole).isValid());
        }
        // The first column holds the "-->" marker on the current row only. Moving the current
        // index to row 3 moves the marker there and empties row 0.
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("-->"));
        w->grid()->setCurrentIndex(m->index(3, 2));
        QCOMPARE(m->index(0, 0).data().toString(), QString());
        QCOMPARE(m->index(3, 0).data().toString(), QStringLiteral("-->"));
        for (int hidden : {frmPOHeader::colRecordNumber, frmPOHeader::colSupplierID, frmPOHeader::colRIVNumber,
                           frmPOHeader::colStatus})
            QVERIFY(w->grid()->isColumnHidden(hidden));
        // The header keeps its trailing space exactly.
        QCOMPARE(m->headerData(frmPOHeader::colPONumber, Qt::Horizontal).toString(), QStringLiteral("P.O. # "));
        QCOMPARE(w->windowTitle(), QStringLiteral("Purchase Order"));
        // Opening the list writes its log line exactly once.
        QCOMPARE(s.logLines(QStringLiteral("Open Purchase Order ")), 1);
        // The cancelled orders' legend is KOVA's.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == QLatin1String("Cancelled Purchase Order"))
                QVERIFY(l->isHidden());
    }

    // New by the create right under the hospital switch, Edit likewise,
    // Delete by the delete right and only on an open order.
    void optionsFollowRightsAndStatus_data()
    {
        QTest::addColumn<bool>("allRights");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        // Four states on PO-10 (New, Edit, Print, Delete), then Delete on the complete PO-1. That
        // last character is "0" in every row, so Delete never applies to a completed order.
        QTest::addColumn<QString>("states"); // New Edit Print Delete on the open order, Delete on PO-1
        // Without the switch, New and Edit stay on with no create or edit right. Delete follows
        // its own right in every row.
        QTest::newRow("no switch: rights of delete only") << false << false << false << true << "11110";
        QTest::newRow("no delete right") << false << true << true << false << "11100";
        QTest::newRow("switch with rights") << true << true << true << true << "11110";
        // With the switch on and no rights, only Print stays enabled.
        QTest::newRow("switch without rights") << true << false << false << false << "00100";
    }
    void optionsFollowRightsAndStatus()
    {
        QFETCH(bool, allRights);
        QFETCH(bool, create);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        Scene s;
        orders(s);
        app::Session& a = app::session();
        a.hospital.IsPOAllRights = allRights;
        a.rights.isPOCreate = create;
        a.rights.isPOEdit = edit;
        a.rights.isPODelete = remove;
        frmPOHeader* w = list(s);
        setBoxes(w, false, false, true, false);
        // Refresh applies the by-PO box set just above, so row 0 is PO-1 and row 1 is PO-10.
        w->clickOption(DocumentListWindow::Refresh); // PO-1 (complete) first
        QAbstractItemModel* m = w->grid()->model();
        w->grid()->setCurrentIndex(m->index(1, 1)); // PO-10, open
        QString states;
        for (int option : {DocumentListWindow::New, DocumentListWindow::Edit, DocumentListWindow::Print,
                           DocumentListWindow::Delete})
            states += w->option(option)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        w->grid()->setCurrentIndex(m->index(0, 1));
        states += w->option(DocumentListWindow::Delete)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        QTEST(states, "states");
    }

    void newAndEditOpenTheEntryAsTheListSays_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("rePO");
        // The expected text is what loadWindow recorded: record number, status passed in, and
        // re-order flag as 0 or 1.
        QTest::addColumn<QString>("opened"); // record, status, re-order
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cancelShown");
        QTest::newRow("new") << "" << int(DocumentListWindow::New) << false << "0 U 0" << "" << true;
        QTest::newRow("edit a complete order") << "" << int(DocumentListWindow::Edit) << false << "1 P 0"
                                               << " (EDITING)" << false;
        QTest::newRow("edit at KOVA") << "KOVA" << int(DocumentListWindow::Edit) << false << "1 P 0"
                                      << " (EDITING)" << true;
        // The re-order list shows PO-2, whose header is "B", yet the entry opens with status "U"
        // and the re-order flag set.
        QTest::newRow("re-order, whatever the status")
            << "" << int(DocumentListWindow::Edit) << true << "2 U 1" << " (EDITING)" << false;
    }
    void newAndEditOpenTheEntryAsTheListSays()
    {
        QFETCH(QString, site);
        QFETCH(int, option);
        QFETCH(bool, rePO);
        QFETCH(QString, title);
        // The site given to the scene is what makes the Cancel button stay shown on an edit in the
        // "edit at KOVA" row.
        Scene s(site);
        orders(s);
        frmPOHeader* w = list(s);
        setBoxes(w, false, rePO, true, false);
        w->clickOption(DocumentListWindow::Refresh); // PO-1 first, or the re-order list's PO-2
        EntryStandIn* seen = nullptr;
        // The queued handler takes the entry window when the list shows it as a dialog. It keeps a
        // pointer and rejects it, so nothing is saved. The static_cast holds because the
        // registered factory builds only EntryStandIn.
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            seen = static_cast<EntryStandIn*>(d);
            return int(QDialog::Rejected);
        });
        w->clickOption(option);
        QVERIFY(seen);
        QTEST(seen->seenAtLoad, "opened");
        QCOMPARE(seen->windowTitle(), title);
        if (option == DocumentListWindow::Edit) {
            // Cancel is checked only for Edit, since New leaves the controls as loadWindow set
            // them.
            QTEST(!seen->cmdCancel->isHidden(), "cancelShown");
            QVERIFY(seen->cmdProrate->isHidden());
            QVERIFY(!seen->txtAddDiscount->isEnabled());
        }
        // New logs a fixed line. Edit logs the edited PO number, which is PO-2 from the re-order
        // list and PO-1 otherwise.
        QCOMPARE(s.logLines(option == DocumentListWindow::New ? QStringLiteral("Click New PO")
                                                               : QStringLiteral("Click Edit PO : PO# = ")
                                                                     + (rePO ? QStringLiteral("PO-2")
                                                                             : QStringLiteral("PO-1"))),
                 1);
    }

    // Delete removes an open order with its lines and free goods; an order
    // that receiving took meanwhile stays, whatever the list still shows.
    void deleteClaimsTheOrder()
    {
        Scene s;
        orders(s);
        // A free-goods row tied to PO-10 lets the delete be checked for removing it too.
        s.insert("tbInvPOFree", {{"PORecordNumber", 10}, {"ItemID", "10002"}, {"Qty", 2.0}, {"PONumber", "PO-10"}});
        frmPOHeader* w = list(s); // PO-10, PO-3
        // The first Delete is answered No, so all seven headers remain.
        s.prompts.answers.enqueue(Prompt::Answer::No);
        w->clickOption(DocumentListWindow::Delete);
        QCOMPARE(s.count(QStringLiteral("tbInvPOHeader")), 7);

        // No answer is queued for this Delete, and it is expected to remove PO-10 with its lines
        // and free goods, leaving PO-3 in the list.
        w->clickOption(DocumentListWindow::Delete);
        QCOMPARE(numbers(w), QStringList{"PO-3"});
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 10")).toInt(), 0);
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPOFree WHERE PORecordNumber = 10")).toInt(), 0);
        QCOMPARE(s.logLines(QStringLiteral("Deleted PO : PO# = PO-10")), 1);

        // Receiving serves a line of PO-3 after the list was read.
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = 3"));
        // Clearing the seen prompts makes last() refer to this Delete's message only.
        s.prompts.seen.clear();
        w->clickOption(DocumentListWindow::Delete);
        // The list still shows PO-3 as open, but a line marked 'X' after the read makes the delete
        // refuse. Its header and line stay, and no delete is logged.
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("P.O. can not be cancelled because it has been processed."));
        QCOMPARE(s.prompts.seen.last().title, QStringLiteral("MESSAGE"));
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 3")).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader WHERE RecordNumber = 3")).toInt(), 1);
        QCOMPARE(s.logLines(QStringLiteral("Deleted PO : PO# = PO-3")), 0);
    }

    // A delete and the receiving of one of the order's lines at the same
    // moment: exactly one of them happens.
    void deleteAgainstAServedLine()
    {
        Scene s;
        // Twelve orders, each with two lines; round r works on record r + 1, so the rounds cover
        // records 1 to 12.
        constexpr int rounds = 12;
        for (int r = 1; r <= rounds; ++r)
            s.order(r, QStringLiteral("PO-%1").arg(r),
                    {{QStringLiteral("10001"), 1, 5}, {QStringLiteral("10002"), 2, 5}});
        // Both lists have rounds + 1 entries so they can be indexed by record number directly;
        // entry 0 is never set.
        QList<bool> deleted(rounds + 1), served(rounds + 1);
        const QStringList failures =
            testsupport::twoStations(s.t.spec, rounds, [&](int station, int round, db::Database& db) {
                const qint64 record = round + 1;
                // Station 0 deletes the order and records whether the outcome was Deleted.
                if (station == 0)
                    deleted[int(record)] = purchasing::deletePurchaseOrder(db, record)
                                           == purchasing::DeleteOutcome::Deleted;
                else
                    served[int(record)] =
                        db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = ? "
                                               "AND SequenceNumber = 2 AND COALESCE(OrderStatus, 'U') = 'U'"),
                                {record})
                        == 1;
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        for (int r = 1; r <= rounds; ++r) {
            // Exactly one of the two must have happened for each order. The rows must then agree:
            // a deleted order has no header and no lines, a served one keeps its header and both
            // lines.
            QVERIFY2(deleted[r] != served[r], qPrintable(QStringLiteral("order %1").arg(r)));
            const int lines =
                s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?"), {r}).toInt();
            const int headers =
                s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader WHERE RecordNumber = ?"), {r}).toInt();
            QCOMPARE(lines, deleted[r] ? 0 : 2);
            QCOMPARE(headers, deleted[r] ? 0 : 1);
        }
    }

    void printShowsTheOrderWithItsFreeGoods()
    {
        Scene s;
        orders(s);
        // The reprint switch is on, so a second print of the same order is marked.
        app::session().hospital.isPORePrint = true;
        // The free goods carry a cost of 5.0, yet the net total below is 100.00, so free goods are
        // not added to it.
        s.insert("tbInvPOFree", {{"PORecordNumber", 10}, {"ItemID", "10002"}, {"Qty", 2.0}, {"PONumber", "PO-10"},
                                 {"TotalCost", 5.0}});
        frmPOHeader* w = list(s); // PO-10 first
        w->clickOption(DocumentListWindow::Print);
        std::shared_ptr<report::Report> r = app::CurrentReport();
        QVERIFY(r);
        QCOMPARE(r->name(), QStringLiteral("PO"));
        auto doc = r->render();
        QCOMPARE(doc->textsNamed(QStringLiteral("poNumber")).value(0), QStringLiteral("PO-10"));
        QCOMPARE(doc->textsNamed(QStringLiteral("freeCode")), QStringList{"10002"});
        QCOMPARE(doc->textsNamed(QStringLiteral("netTotal")).value(0), QStringLiteral("100.00"));
        // A first print has no reprint mark.
        QVERIFY(doc->textsNamed(QStringLiteral("reprint")).isEmpty());
        QCOMPARE(s.logLines(QStringLiteral("Click Print PO : PO# = PO-10")), 1);

        // Printed once: the next print says so; the short layout has no
        // free goods; a VAT order takes the VAT layout.
        s.db().exec(QStringLiteral("UPDATE tbInvPOHeader SET isVat = 1 WHERE RecordNumber = 10"));
        // The short box, together with isVat set just above, selects the "Po_Short_VAT" layout.
        // That layout lists no free goods and marks this second print "REPRINTED".
        w->chkShort->setChecked(true);
        w->clickOption(DocumentListWindow::Print);
        r = app::CurrentReport();
        QCOMPARE(r->name(), QStringLiteral("Po_Short_VAT"));
        doc = r->render();
        QCOMPARE(doc->textsNamed(QStringLiteral("reprint")).value(0), QStringLiteral("REPRINTED"));
        QVERIFY(doc->textsNamed(QStringLiteral("freeCode")).isEmpty());
    }

    // Inside the main window, opened from its menu item again after another
    // window came in front: what was saved meanwhile (a posting received an
    // order, a new order) shows. Also when the list was closed and opened
    // again before: its frame comes back, and is made active, before the
    // list itself shows, so that activation never reaches the list and
    // cannot stand for the list's first coming to the front.
    void openedAgainFromItsMenuItReadsTheListAgain()
    {
        Scene s;
        orders(s);
        // The main area must open for the menu item to place the list inside it.
        QVERIFY(room.open(QSize(1200, 700)));
        app::WindowRegistry& registry = app::WindowRegistry::instance();
        registry.registerWindow(QStringLiteral("frmInFront"), [] { return new QWidget; });
        // As the menu item opens it: the load step only when it is not open.
        const auto openList = [] { app::shell::openWindow(*app::shell::windowCommandFor(QStringLiteral("mnuPO"), {})); };
        openList();
        auto* w = static_cast<frmPOHeader*>(registry.window(QStringLiteral("frmPOHeader")));
        QCOMPARE(numbers(w), (QStringList{"PO-10", "PO-3"}));
        // Exit only hides the window. The same object is shown again by the next openList.
        w->clickOption(DocumentListWindow::Exit);
        QVERIFY(!w->isVisible());
        openList();
        QVERIFY(w->isVisible());
        // Another child window comes in front, so the list is no longer the active one when it is
        // opened again.
        registry.show(QStringLiteral("frmInFront"), app::WindowRegistry::OpenMode::Child);
        // PO-3 is no longer open and a newer PO-11 is added. The list must show both changes when
        // opened again, giving PO-11 and PO-10.
        s.db().exec(QStringLiteral("UPDATE tbInvPOHeader SET OrderStatus = 'B' WHERE RecordNumber = 3"));
        s.order(11, QStringLiteral("PO-11"), {fixtures::OrderLine{QStringLiteral("10001"), 2, 50}},
                {{"OrderDate", db::toDb(QDateTime(QDate(2025, 5, 11), QTime(9, 0)))}});
        openList();
        QCOMPARE(numbers(w), (QStringList{"PO-11", "PO-10"}));
    }
};

// Runs every private slot of TestPOList as a Qt test case, with an application object.
QTEST_MAIN(TestPOList)
#include "tst_po_list.moc"
