// The purchase orders of the sample hospital as the purchaser meets them:
// the list opened from its menu item, every order opened in the entry with
// its lines and free goods as stored, one printed.
#include "PurchasingScene.h"

#include "app/CurrentUser.h"
#include "app/frmInvMain.h"
#include "purchasing/frmPODetails.h"
#include "purchasing/frmPOHeader.h"
#include "model/ReceivingDocuments.h"
#include "receiving_docs/ReceivingPosting.h"
#include "report_engine/Report.h"
#include "tools/SampleData.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

using forms::DocumentListWindow;
using purchasing::frmPODetails;
using purchasing::frmPOHeader;

namespace {

// The sample hospital in a fresh database, its administrator logged in.
struct SampleHospital {
    // Declared first, so the fresh database exists before user is built and before the constructor
    // loads the sample and logs in against t.spec; members are built in declaration order.
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;
    // Stays false when the login fails. A constructor cannot use QVERIFY, so each user of the
    // hospital checks this flag instead.
    bool loggedIn = false;
    SampleHospital()
    {
        // Loading comes before the login, which then runs against the populated database.
        sampledata::load(*t.db);
        loggedIn = fixtures::logIn(user, t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin"));
    }
};

// The sample hospital's main window, prompts answered by script, with the
// list of every order opened from its menu item.
struct OrderDesk {
    // The hospital is the first member, so its database and login exist before the main window is
    // constructed. Members are destroyed in reverse order, so the hospital outlives the window and
    // the prompts.
    SampleHospital h;
    // Handlers queued in dialogs and replies queued in answers are used up as the window opens
    // dialogs and asks questions. texts() then lists what was asked.
    testsupport::ScriptedPrompts prompts;
    app::frmInvMain main;
    frmPOHeader* list = nullptr;

    // Returns false, leaving list null, when the login failed, the main window would not load, or
    // triggering mnuPO created no frmPOHeader child. Callers QVERIFY the result before touching
    // list.
    bool open()
    {
        if (!h.loggedIn || !main.load())
            return false;
        main.show();
        main.menuItem(QStringLiteral("mnuPO"))->trigger();
        list = main.findChild<frmPOHeader*>();
        return list != nullptr;
    }
    // The logged-in user's connection, through which the tests compute the figures the windows
    // should show.
    db::Database& db() { return *h.user.SQLConnection(); }
    // The destructor body runs before the members are destroyed, so the window is closed while the
    // hospital still exists. Resetting the session lets the next test function start without this
    // login.
    ~OrderDesk()
    {
        main.close();
        app::session().reset();
    }
};

} // namespace

class TestPOSample : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        // Runs once before the test functions. The temporary folder is a member, so it lasts as
        // long as the test object.
        fixtures::isolateProgram(folder_.path());
    }

    void theSampleOrdersFromMenuToPrint()
    {
        OrderDesk desk;
        QVERIFY(desk.open());
        db::Database& db = desk.db();
        testsupport::ScriptedPrompts& prompts = desk.prompts;
        frmPOHeader* list = desk.list;
        // At first the list shows only headers whose OrderStatus is 'U', so its row count must
        // equal the count of such headers, and at least one must exist.
        QVERIFY(list->hasRows());
        QAbstractItemModel* m = list->grid()->model();
        QCOMPARE(m->rowCount(),
                 db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader WHERE OrderStatus = 'U'")).toInt());
        // Once chkClear is checked, the row count must equal all headers, whatever their status.
        list->chkClear->click(); // every order
        QCOMPARE(m->rowCount(), db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader")).toInt());

        // For each listed order, the expected line count, gross total and free-goods total are
        // read from the tables. The order is then opened with Edit, and the entry must report the
        // same three figures.
        for (int r = 0; r < m->rowCount(); ++r) {
            const qint64 record = m->index(r, frmPOHeader::colRecordNumber).data().toLongLong();
            // An aggregate without GROUP BY always returns one row, and COALESCE turns an order
            // with no rows into zero, so front() always has a row to read.
            const auto sum = [&](const char* sql) {
                return db.select(QLatin1String(sql), {record}).front().money(QStringLiteral("s"));
            };
            const Money gross = sum("SELECT COALESCE(SUM(Total), 0) AS s FROM tbInvPODetails WHERE RecordNumber = ?");
            const Money free = sum("SELECT COALESCE(SUM(TotalCost), 0) AS s FROM tbInvPOFree WHERE PORecordNumber = ?");
            const int lines =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?"), {record}).toInt();
            QString seen;
            // Queued before Edit is clicked, so it handles the entry dialog that Edit opens.
            // Returning Rejected closes the entry without saving. If no entry opens, seen stays
            // empty and the comparison below fails.
            prompts.dialogs.enqueue([&](QDialog* d) {
                auto* e = qobject_cast<frmPODetails*>(d);
                seen = QStringLiteral("%1 lines, gross %2, free goods %3")
                           .arg(e->lines().size())
                           .arg(e->TotalForColumn().toString(), e->TotalFree().toString());
                return int(QDialog::Rejected);
            });
            // Edit acts on the current row, so the row is selected first.
            list->grid()->setCurrentIndex(m->index(r, frmPOHeader::colPONumber));
            list->clickOption(DocumentListWindow::Edit);
            QCOMPARE(seen, QStringLiteral("%1 lines, gross %2, free goods %3")
                               .arg(lines)
                               .arg(gross.toString(), free.toString()));
        }
        // Opening every order in turn must not have raised a single prompt.
        QCOMPARE(prompts.texts(), QStringList{});

        // Print also acts on the current row. The first row is chosen, and its PO number must
        // appear as the rendered report's poNumber text.
        list->grid()->setCurrentIndex(m->index(0, frmPOHeader::colPONumber));
        list->clickOption(DocumentListWindow::Print);
        const std::shared_ptr<report::Report> printed = app::CurrentReport();
        // Null when Print produced no report.
        QVERIFY(printed);
        QCOMPARE(printed->render()->textsNamed(QStringLiteral("poNumber")).value(0),
                 m->index(0, frmPOHeader::colPONumber).data().toString());
        QCOMPARE(prompts.texts(), QStringList{});
    }

    // Every sample order holds what the entry's save stores for it. An open
    // order whose lines are all still open, saved again unchanged, keeps its
    // total, fixed discount and lines' totals and nets; any other order's
    // entry would store the total the order holds.
    void aSampleOrderSavedAgainKeepsItsFigures()
    {
        OrderDesk desk;
        QVERIFY(desk.open());
        desk.list->chkClear->click(); // every order
        QAbstractItemModel* m = desk.list->grid()->model();
        db::Database& db = desk.db();

        // Renders an order as its header total and fixed discount, then each line's
        // Total/NetAmount in sequence order, so a before/after string comparison catches any
        // changed figure.
        const auto figures = [&](qint64 record) {
            const db::Row header = *db.selectOne(
                QStringLiteral("SELECT TotalCost, FixedDiscount FROM tbInvPOHeader WHERE RecordNumber = ?"), {record});
            QStringList out{QStringLiteral("total ") + header.money(QStringLiteral("TotalCost")).toString(),
                            QStringLiteral("fixed ") + header.money(QStringLiteral("FixedDiscount")).toString()};
            for (const db::Row& l : db.select(QStringLiteral("SELECT Total, NetAmount FROM tbInvPODetails "
                                                             "WHERE RecordNumber = ? ORDER BY SequenceNumber"),
                                              {record}))
                out << l.money(QStringLiteral("Total")).toString() + QLatin1Char('/')
                           + l.money(QStringLiteral("NetAmount")).toString();
            return out.join(QStringLiteral(", "));
        };
        // Saveable is 1 only for an open header none of whose lines has a status other than 'U'; a
        // null line status counts as open. Every other order is opened but not saved.
        const std::vector<db::Row> orders = db.select(QStringLiteral(
            "SELECT h.RecordNumber, h.TotalCost, CASE WHEN h.OrderStatus = 'U' AND NOT EXISTS (SELECT 1 FROM "
            "tbInvPODetails d WHERE d.RecordNumber = h.RecordNumber AND COALESCE(d.OrderStatus, 'U') <> 'U') "
            "THEN 1 ELSE 0 END AS Saveable FROM tbInvPOHeader h ORDER BY h.RecordNumber"));
        // The sample must offer enough orders for both kinds to appear. The end checks that some,
        // but not all, were saved.
        QVERIFY(orders.size() >= 10);
        QStringList changed, asked;
        int saved = 0;
        for (const db::Row& order : orders) {
            const qint64 record = order.integer(QStringLiteral("RecordNumber"));
            const bool saveable = order.flag(QStringLiteral("Saveable"));
            const QString before = figures(record);
            QString wouldStore;
            // Saving asks two questions, answered Yes to confirm and No to printing. The expected
            // texts are appended to asked in the same order, for the final comparison with
            // prompts.texts().
            if (saveable) {
                desk.prompts.answers << app::Prompt::Answer::Yes << app::Prompt::Answer::No;
                asked << QStringLiteral("Are you sure the entries are correct?")
                      << QStringLiteral("Do you want to print Purchase Order?");
            }
            // A saveable order is saved by clicking cmdProcess. Any other order is only asked what
            // its save request would store, so nothing is written for it. The dialog's own result
            // is passed back.
            desk.prompts.dialogs.enqueue([&](QDialog* d) {
                auto* e = qobject_cast<frmPODetails*>(d);
                if (saveable)
                    e->findChild<QPushButton*>(QStringLiteral("cmdProcess"))->click();
                else
                    wouldStore = e->saveRequest().header.totalCost.toString();
                return d->result();
            });
            // The row is found by record number rather than by position, since nothing ties the
            // list's order to the query's ORDER BY.
            int row = 0;
            while (row < m->rowCount() && m->index(row, frmPOHeader::colRecordNumber).data().toLongLong() != record)
                ++row;
            // If no listed row holds the record, the failure message names the record number.
            QVERIFY2(row < m->rowCount(), qPrintable(QString::number(record)));
            desk.list->grid()->setCurrentIndex(m->index(row, frmPOHeader::colPONumber));
            desk.list->clickOption(DocumentListWindow::Edit);
            const QString stored = order.money(QStringLiteral("TotalCost")).toString();
            // A saved order is compared with its figures read again after the save. An unsaved one
            // is compared with the total its header already holds.
            const QString after = saveable ? figures(record) : QStringLiteral("would store total ") + wouldStore;
            const QString expected = saveable ? before : QStringLiteral("would store total ") + stored;
            // Differences are collected instead of failing at once, so a single run lists every
            // order that changed.
            if (after != expected)
                changed << QStringLiteral("order %1: %2 -> %3").arg(record).arg(expected, after);
            saved += saveable ? 1 : 0;
        }
        // Both saved and unsaved orders must occur, or one half of the rule went unchecked.
        QVERIFY(saved > 0 && saved < int(orders.size()));
        QCOMPARE(changed, QStringList{});
        QCOMPARE(desk.prompts.texts(), asked);
    }

    // The sample's orders in every state hold the receiving rule: a line is
    // processed when all it bought came, back-ordered with the rest owed
    // when not, and an order that is not open rolls up from its lines. Its
    // pending delivery that comes short, once posted, leaves a back order
    // that "FOR RE-PO" lists and re-orders as a new order.
    void aShortDeliveryIsReOrderedFromForRePO()
    {
        SampleHospital h;
        QVERIFY(h.loggedIn);
        app::Session& s = app::session();
        db::Database& db = *h.user.SQLConnection();
        testsupport::ScriptedPrompts prompts;

        // Line statuses are grouped by order for the header roll-up check below. A line's status
        // is the first character of its OrderStatus.
        QHash<qint64, QList<QChar>> lineStatuses;
        for (const db::Row& l : db.select(QStringLiteral("SELECT RecordNumber, Quantity, QuantityRecv, BackOrder, "
                                                         "OrderStatus FROM tbInvPODetails")) ) {
            const QChar status = l.text(QStringLiteral("OrderStatus")).at(0);
            lineStatuses[l.integer(QStringLiteral("RecordNumber"))] << status;
            // Only received (P) and back-ordered (B) lines are held to the receiving rule; lines
            // with any other status are skipped.
            if (status != u'P' && status != u'B')
                continue;
            // The rule is evaluated from Quantity and QuantityRecv, with the remaining arguments
            // fixed at 0, 'X' and 0. It must give back the stored status and back-order quantity.
            const model::OrderLineAfterReceipt rule =
                model::orderLineAfterReceipt(l.number(QStringLiteral("Quantity")), l.number(QStringLiteral("QuantityRecv")),
                                             0, u'X', 0);
            QCOMPARE(status, rule.status);
            QCOMPARE(l.number(QStringLiteral("BackOrder")), rule.backOrder);
        }
        // Each header in P or B must equal orderStatusOf applied to its lines' statuses, with 'U'
        // as the second argument.
        for (const db::Row& h : db.select(QStringLiteral("SELECT RecordNumber, OrderStatus FROM tbInvPOHeader "
                                                         "WHERE OrderStatus IN ('P', 'B')")))
            QCOMPARE(model::orderStatusOf(lineStatuses.value(h.integer(QStringLiteral("RecordNumber"))), u'U'),
                     h.text(QStringLiteral("OrderStatus")).at(0));

        // Sample order 4 has a pending receiving report.
        const QString short4 = QStringLiteral("4");
        // Describes each line of an order as "status received/backorder re-order record", in
        // sequence order, followed by the header status, e.g. "B 6/6 0, P 6/0 0 B".
        const auto orderLines = [&](const QString& po) {
            QStringList out;
            for (const db::Row& l : db.select(QStringLiteral("SELECT OrderStatus, QuantityRecv, BackOrder, "
                                                             "COALESCE(RePONumber, 0) AS RePO FROM tbInvPODetails "
                                                             "WHERE PONumber = ? ORDER BY SequenceNumber"),
                                              {po}))
                out << QStringLiteral("%1 %2/%3 %4")
                           .arg(l.text(QStringLiteral("OrderStatus")))
                           .arg(l.number(QStringLiteral("QuantityRecv")))
                           .arg(l.number(QStringLiteral("BackOrder")))
                           .arg(l.integer(QStringLiteral("RePO")));
            return out.join(QStringLiteral(", ")) + QLatin1Char(' ')
                   + db.scalar(QStringLiteral("SELECT OrderStatus FROM tbInvPOHeader WHERE PONumber = ?"), {po}).toString();
        };
        // Before posting, both lines are X, served by the pending report, and the header is open.
        QCOMPARE(orderLines(short4), QStringLiteral("X 0/0 0, X 0/0 0 U"));
        // The pending report for this order is the one whose Status is still null.
        const qint64 report =
            db.scalar(QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE PONumber = ? AND Status IS NULL"), {short4})
                .toLongLong();
        QCOMPARE(receiving_docs::postDocument(db, report, QStringLiteral("PU"), receiving_docs::PostingContext::fromSession()),
                 receiving_docs::Outcome::Done);
        // After posting, the first line has received 6 and still owes 6, so it is back-ordered.
        // The second is processed, the header rolls up to B, and no line has a re-order yet.
        QCOMPARE(orderLines(short4), QStringLiteral("B 6/6 0, P 6/0 0 B"));

        app::frmInvMain main;
        QVERIFY(main.load());
        main.show();
        main.menuItem(QStringLiteral("mnuPO"))->trigger();
        auto* list = main.findChild<frmPOHeader*>();
        QVERIFY(list);
        // chkRePO narrows the list to the FOR RE-PO orders, here 4 and 8 in that order.
        list->chkRePO->click();
        QAbstractItemModel* m = list->grid()->model();
        QStringList listed;
        for (int r = 0; r < m->rowCount(); ++r)
            listed << m->index(r, frmPOHeader::colPONumber).data().toString();
        QCOMPARE(listed, (QStringList{short4, QStringLiteral("8")}));

        // The back order opened for re-ordering and saved as a new order.
        QString seen;
        prompts.answers << app::Prompt::Answer::Yes << app::Prompt::Answer::No; // correct? print?
        prompts.dialogs.enqueue([&](QDialog* d) {
            auto* e = qobject_cast<frmPODetails*>(d);
            // Rows with an empty item code are skipped, so seen names only real lines.
            for (const purchasing::POLine& l : e->lines())
                if (!l.itemId.isEmpty())
                    seen += QStringLiteral("%1 x %2").arg(l.itemId).arg(l.units);
            e->findChild<QPushButton*>(QStringLiteral("cmdProcess"))->click();
            return d->result();
        });
        // Row 0 is order 4, as the listing above showed.
        list->grid()->setCurrentIndex(m->index(0, frmPOHeader::colPONumber));
        list->clickOption(DocumentListWindow::Edit);
        // The re-order is the header with the highest record number. Comparing its line with seen
        // shows the entry offered exactly this line of 6 units.
        const db::Row reOrder = *db.selectOne(QStringLiteral("SELECT RecordNumber, ItemID, Quantity FROM tbInvPODetails "
                                                             "WHERE RecordNumber = (SELECT MAX(RecordNumber) "
                                                             "FROM tbInvPOHeader)"));
        QCOMPARE(seen, QStringLiteral("%1 x 6").arg(reOrder.text(QStringLiteral("ItemID"))));
        QCOMPARE(reOrder.number(QStringLiteral("Quantity")), 6.0);
        // Saving stamped the back-ordered line's RePONumber with the new order's record number and
        // left the processed line alone.
        QCOMPARE(orderLines(short4),
                 QStringLiteral("B 6/6 %1, P 6/0 0 B").arg(reOrder.integer(QStringLiteral("RecordNumber"))));
        listed.clear();
        for (int r = 0; r < m->rowCount(); ++r)
            listed << m->index(r, frmPOHeader::colPONumber).data().toString();
        // Once re-ordered, order 4 leaves the FOR RE-PO list and only 8 remains.
        QCOMPARE(listed, QStringList{QStringLiteral("8")});
        main.close();
        // This test built its own window instead of an OrderDesk, so it closes the window and
        // resets the session itself.
        s.reset();
    }
};

// QTEST_MAIN creates a full application object, which the main window and its dialogs need.
QTEST_MAIN(TestPOSample)
#include "tst_po_sample.moc"
