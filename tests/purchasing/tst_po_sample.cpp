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
    testsupport::TestDb t = testsupport::TestDb::fresh();
    app::clsCurrentUser user;
    bool loggedIn = false;
    SampleHospital()
    {
        sampledata::load(*t.db);
        loggedIn = fixtures::logIn(user, t.spec, QStringLiteral("ADMIN"), QStringLiteral("admin"));
    }
};

} // namespace

class TestPOSample : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        fixtures::isolateProgram(folder_.path());
    }

    void theSampleOrdersFromMenuToPrint()
    {
        SampleHospital h;
        QVERIFY(h.loggedIn);
        app::Session& s = app::session();
        db::Database& db = *h.user.SQLConnection();
        testsupport::ScriptedPrompts prompts;
        app::frmInvMain main;
        QVERIFY(main.load());
        main.show();

        main.menuItem(QStringLiteral("mnuPO"))->trigger();
        auto* list = main.findChild<frmPOHeader*>();
        QVERIFY(list && list->hasRows());
        QAbstractItemModel* m = list->grid()->model();
        QCOMPARE(m->rowCount(),
                 db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader WHERE OrderStatus = 'U'")).toInt());
        list->chkClear->click(); // every order
        QCOMPARE(m->rowCount(), db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPOHeader")).toInt());

        for (int r = 0; r < m->rowCount(); ++r) {
            const qint64 record = m->index(r, frmPOHeader::colRecordNumber).data().toLongLong();
            const auto sum = [&](const char* sql) {
                return db.select(QLatin1String(sql), {record}).front().money(QStringLiteral("s"));
            };
            const Money gross = sum("SELECT COALESCE(SUM(Total), 0) AS s FROM tbInvPODetails WHERE RecordNumber = ?");
            const Money free = sum("SELECT COALESCE(SUM(TotalCost), 0) AS s FROM tbInvPOFree WHERE PORecordNumber = ?");
            const int lines =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = ?"), {record}).toInt();
            QString seen;
            prompts.dialogs.enqueue([&](QDialog* d) {
                auto* e = qobject_cast<frmPODetails*>(d);
                seen = QStringLiteral("%1 lines, gross %2, free goods %3")
                           .arg(e->lines().size())
                           .arg(e->TotalForColumn().toString(), e->TotalFree().toString());
                return int(QDialog::Rejected);
            });
            list->grid()->setCurrentIndex(m->index(r, frmPOHeader::colPONumber));
            list->clickOption(DocumentListWindow::Edit);
            QCOMPARE(seen, QStringLiteral("%1 lines, gross %2, free goods %3")
                               .arg(lines)
                               .arg(gross.toString(), free.toString()));
        }
        QCOMPARE(prompts.texts(), QStringList{});

        list->grid()->setCurrentIndex(m->index(0, frmPOHeader::colPONumber));
        list->clickOption(DocumentListWindow::Print);
        const std::shared_ptr<report::Report> printed = app::CurrentReport();
        QVERIFY(printed);
        QCOMPARE(printed->render()->textsNamed(QStringLiteral("poNumber")).value(0),
                 m->index(0, frmPOHeader::colPONumber).data().toString());
        QCOMPARE(prompts.texts(), QStringList{});
        main.close();
        s.reset();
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

        QHash<qint64, QList<QChar>> lineStatuses;
        for (const db::Row& l : db.select(QStringLiteral("SELECT RecordNumber, Quantity, QuantityRecv, BackOrder, "
                                                         "OrderStatus FROM tbInvPODetails")) ) {
            const QChar status = l.text(QStringLiteral("OrderStatus")).at(0);
            lineStatuses[l.integer(QStringLiteral("RecordNumber"))] << status;
            if (status != u'P' && status != u'B')
                continue;
            const model::OrderLineAfterReceipt rule =
                model::orderLineAfterReceipt(l.number(QStringLiteral("Quantity")), l.number(QStringLiteral("QuantityRecv")),
                                             0, u'X', 0);
            QCOMPARE(status, rule.status);
            QCOMPARE(l.number(QStringLiteral("BackOrder")), rule.backOrder);
        }
        for (const db::Row& h : db.select(QStringLiteral("SELECT RecordNumber, OrderStatus FROM tbInvPOHeader "
                                                         "WHERE OrderStatus IN ('P', 'B')")))
            QCOMPARE(model::orderStatusOf(lineStatuses.value(h.integer(QStringLiteral("RecordNumber"))), u'U'),
                     h.text(QStringLiteral("OrderStatus")).at(0));

        const QString short4 = QStringLiteral("4");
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
        QCOMPARE(orderLines(short4), QStringLiteral("X 0/0 0, X 0/0 0 U"));
        const qint64 report =
            db.scalar(QStringLiteral("SELECT RecordNumber FROM tbInvRRHeader WHERE PONumber = ? AND Status IS NULL"), {short4})
                .toLongLong();
        QCOMPARE(receiving_docs::postDocument(db, report, QStringLiteral("PU"), receiving_docs::PostingContext::fromSession()),
                 receiving_docs::Outcome::Done);
        QCOMPARE(orderLines(short4), QStringLiteral("B 6/6 0, P 6/0 0 B"));

        app::frmInvMain main;
        QVERIFY(main.load());
        main.show();
        main.menuItem(QStringLiteral("mnuPO"))->trigger();
        auto* list = main.findChild<frmPOHeader*>();
        QVERIFY(list);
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
            for (const purchasing::POLine& l : e->lines())
                if (!l.itemId.isEmpty())
                    seen += QStringLiteral("%1 x %2").arg(l.itemId).arg(l.units);
            e->findChild<QPushButton*>(QStringLiteral("cmdProcess"))->click();
            return d->result();
        });
        list->grid()->setCurrentIndex(m->index(0, frmPOHeader::colPONumber));
        list->clickOption(DocumentListWindow::Edit);
        const db::Row reOrder = *db.selectOne(QStringLiteral("SELECT RecordNumber, ItemID, Quantity FROM tbInvPODetails "
                                                             "WHERE RecordNumber = (SELECT MAX(RecordNumber) "
                                                             "FROM tbInvPOHeader)"));
        QCOMPARE(seen, QStringLiteral("%1 x 6").arg(reOrder.text(QStringLiteral("ItemID"))));
        QCOMPARE(reOrder.number(QStringLiteral("Quantity")), 6.0);
        QCOMPARE(orderLines(short4),
                 QStringLiteral("B 6/6 %1, P 6/0 0 B").arg(reOrder.integer(QStringLiteral("RecordNumber"))));
        listed.clear();
        for (int r = 0; r < m->rowCount(); ++r)
            listed << m->index(r, frmPOHeader::colPONumber).data().toString();
        QCOMPARE(listed, QStringList{QStringLiteral("8")});
        main.close();
        s.reset();
    }
};

QTEST_MAIN(TestPOSample)
#include "tst_po_sample.moc"
