// The purchase-requisition query: a location's requisition lines of a
// period (its first and last days whole), their orders and completion, and
// the window that colours them and keeps to the locations the user may see.
#include "RequisitionScene.h"

#include "app/shared/code_lists.h"
#include "requisitions/frmPRQuery.h"
#include "requisitions/requisition_procedures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

using namespace requisitions;
using rivtest::Scene;

namespace {

const QDate Start(2025, 5, 10);
const QDate End(2025, 5, 12);

// RIV 1 (May 10): both lines ordered and received; RIV 2 (May 11): one line
// on an open order; RIV 3 (May 12, late evening): not ordered; RIV 4 (May
// 13) and RIV 5 (the warehouse) outside the query.
void someRequisitions(Scene& s)
{
    s.requisition(QStringLiteral("19"), Start, {Scene::line("10001", 2), Scene::line("10002", 3)});
    s.requisition(QStringLiteral("19"), Start.addDays(1), {Scene::line("10001", 4), Scene::line("10003", 1)});
    s.requisition(QStringLiteral("19"), End, {Scene::line("10003", 6)});
    s.db().exec(QStringLiteral("UPDATE tbInvRIVHeader SET RIVDate = ? WHERE RecordNumber = 3"),
                {db::toDb(QDateTime(End, QTime(23, 30)))});
    s.requisition(QStringLiteral("19"), End.addDays(1), {Scene::line("10001", 1)});
    s.requisition(QStringLiteral("18"), Start, {Scene::line("10001", 1)});
    s.orderFrom(50, QStringLiteral("PO-50"), Start.addDays(2),
                {{QStringLiteral("10001"), 1, QStringLiteral("P")}, {QStringLiteral("10002"), 1, QStringLiteral("P")}});
    s.orderFrom(51, QStringLiteral("PO-51"), Start.addDays(3), {{QStringLiteral("10001"), 2, QStringLiteral("U")}});
}

QStringList rowsOf(const std::vector<db::Row>& rows)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << QStringList{r.text("RIV #"), r.text("Item Code"), r.text("Qty"), r.text("PO #"), r.text("PO Qty"),
                           r.text("Complete")}
                   .join(QLatin1Char(' '));
    return out;
}

} // namespace

class TestPRQuery : public QObject {
    Q_OBJECT

private slots:
    void query_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the period, first and last days whole")
            << Start << End << ""
            << QStringList{"1 10001 2 PO-50 2 Y", "1 10002 3 PO-50 2 Y", "2 10001 4 PO-51 2 ",
                           "2 10003 1 PO-51  ", "3 10003 6   "};
        QTest::newRow("one day") << End << End << "" << QStringList{"3 10003 6   "};
        QTest::newRow("an item code") << Start << End << "10003"
                                      << QStringList{"2 10003 1 PO-51  ", "3 10003 6   "};
        QTest::newRow("a description, any letter case") << Start << End << "item 10002"
                                                         << QStringList{"1 10002 3 PO-50 2 Y"};
        QTest::newRow("a RIV #") << Start << End << "2" << QStringList{"1 10002 3 PO-50 2 Y", "2 10001 4 PO-51 2 ",
                                                                      "2 10003 1 PO-51  "};
        QTest::newRow("nothing") << Start << End << "_" << QStringList{};
    }
    void query()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, search);
        Scene s;
        someRequisitions(s);
        QTEST(rowsOf(sp_Inv_PRQuery(s.db(), QStringLiteral("19"), start, end, search)), "rows");
    }

    // An order line still due keeps a requisition from completion; so does
    // a back order, until a re-order takes it and is received in turn.
    void completion_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("backOrder");
        QTest::addColumn<qint64>("reOrder");
        QTest::addColumn<QString>("complete");
        QTest::newRow("received in full") << "P" << 2.0 << 0.0 << qint64(0) << "Y";
        QTest::newRow("back order due") << "B" << 1.0 << 1.0 << qint64(0) << "";
        QTest::newRow("back order taken by a re-order") << "B" << 1.0 << 1.0 << qint64(60) << "Y";
        QTest::newRow("on a pending receiving report") << "X" << 0.0 << 0.0 << qint64(0) << "";
        QTest::newRow("its order cancelled: not ordered") << "C" << 0.0 << 0.0 << qint64(0) << "";
    }
    void completion()
    {
        QFETCH(QString, status);
        QFETCH(double, received);
        QFETCH(double, backOrder);
        QFETCH(qint64, reOrder);
        Scene s;
        s.requisition(QStringLiteral("19"), Start, {Scene::line("10001", 2)});
        fixtures::OrderLine l;
        l.itemId = QStringLiteral("10001");
        l.quantity = 2;
        l.unitCost = 5;
        l.status = status;
        l.rivRecordNumber = 1;
        l.origItemId = QStringLiteral("10001");
        l.quantityRecv = received;
        l.backOrder = backOrder;
        l.rePONumber = reOrder;
        fixtures::purchaseOrder(s.db(), 50, QStringLiteral("PO-50"), QStringLiteral("101"), QStringLiteral("19"), {l});
        const auto rows = sp_Inv_PRQuery(s.db(), QStringLiteral("19"), Start, Start, {});
        QCOMPARE(rows.size(), size_t(1));
        QTEST(rows.front().text("Complete"), "complete");
    }

    // The window: the default location on the server's day at opening,
    // lines coloured by their progress (complete over ordered), a search
    // that finds nothing empties the grid, a location refused goes back to
    // the one searched.
    void window()
    {
        Scene s;
        someRequisitions(s);
        app::Session& a = app::session();
        a.ServerDate = QDateTime(End, QTime(10, 0));
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET InventoryType = 'W' WHERE LocationID = '18'"));
        a.LocationAccess = QStringLiteral("P");
        auto* w = s.open<frmPRQuery>(QStringLiteral("frmPRQuery"));
        QCOMPARE(w->locationId(), QStringLiteral("19"));
        QCOMPARE(w->dpStart->date(), End);
        QCOMPARE(w->dpStart->maximumDate(), End);
        QAbstractItemModel* m = w->grdDetails->model();
        QCOMPARE(m->rowCount(), 1); // RIV 3 alone
        QVERIFY(!m->index(0, 0).data(Qt::BackgroundRole).isValid());

        w->dpStart->setDate(Start);
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(m->index(0, 8).data(Qt::BackgroundRole).value<QColor>(), frmPRQuery::Complete);
        QCOMPARE(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), frmPRQuery::Complete);
        QCOMPARE(m->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), frmPRQuery::WithOrder);
        QVERIFY(!m->index(4, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("05/10/2025"));
        QCOMPARE(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Complete"));

        // Typed in capitals; Enter searches at once.
        reftest::type(w, QStringLiteral("txtSearch"), QStringLiteral("item 10002"));
        QCOMPARE(w->txtSearch->text(), QStringLiteral("ITEM 10002"));
        reftest::enter(w->txtSearch);
        QCOMPARE(m->rowCount(), 1);
        reftest::type(w, QStringLiteral("txtSearch"), QStringLiteral("nothing like it"));
        reftest::enter(w->txtSearch);
        QCOMPARE(m->rowCount(), 0);

        // The warehouse is refused: the list and the searches stay at the pharmacy.
        w->txtSearch->clear();
        w->cboLocation->setCurrentIndex(w->cboLocation->findData(QStringLiteral("18")));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Unauthorized Access..."));
        QCOMPARE(app::comboCode(w->cboLocation), QStringLiteral("19"));
        QCOMPARE(w->locationId(), QStringLiteral("19"));
    }
};

QTEST_MAIN(TestPRQuery)
#include "tst_pr_query.moc"
