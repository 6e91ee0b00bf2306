// The stock card list and its period summary, as the procedures give them.
#include "StockScene.h"

#include "stock/stock_procedures.h"

using namespace stocktest;

namespace {

const QString A = QStringLiteral("A");

QString column(const std::vector<db::Row>& rows, const QString& name)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << r.text(name);
    return out.join(QLatin1Char('|'));
}

} // namespace

class TestStockCard : public QObject {
    Q_OBJECT

private slots:
    // The period runs from the first second of the start day through the
    // last of the end day; the rows come in the balance order, a count
    // after the other rows of its moment.
    void theListCoversWholeDaysInEitherOrder()
    {
        StockScene s;
        s.item(A);
        s.card(A, QStringLiteral("PU 1 @-28801"));               // the last second of the day before
        s.card(A, QStringLiteral("AD 2 @-28800"));               // the start day's first second
        s.card(A, QStringLiteral("WD 3 @-28800"));               // same second, written after the count
        s.card(A, QStringLiteral("RT 4 @57599"));                // the last second of the day
        s.card(A, QStringLiteral("RS 5 @57600"));                // the next day
        const QDate day = Morning.date();
        QCOMPARE(column(stock::sp_Inv_StockCardList_ASC(s.db(), Pharmacy, A, day, day), QStringLiteral("Quantity")),
                 QStringLiteral("3|2|4"));
        QCOMPARE(column(stock::sp_Inv_StockCardList(s.db(), Pharmacy, A, day, day), QStringLiteral("Quantity")),
                 QStringLiteral("4|2|3"));
        QCOMPARE(int(stock::sp_Inv_StockCardList(s.db(), Pharmacy, A, day.addDays(-1), day.addDays(1)).size()), 5);
        QVERIFY(stock::sp_Inv_StockCardList(s.db(), Emergency, A, day, day).empty());
    }

    // Seventeen columns in the grid's order; what the card does not carry is
    // empty text.
    void theListsColumns()
    {
        StockScene s;
        s.item(A);
        s.card(A, QStringLiteral("PU 6 @0 =6 cost=2.5 amount=15 rr=12 lot=L-7"));
        s.card(A, QStringLiteral("WD 1 @10 =5 rr=0"));
        s.card(A, QStringLiteral("PH 1 @20 =4"));
        s.card(A, QStringLiteral("ZZ 1 @30 =4"));
        const std::vector<db::Row> rows =
            stock::sp_Inv_StockCardList_ASC(s.db(), Pharmacy, A, Morning.date(), Morning.date());
        QCOMPARE(int(rows.size()), 4);
        const db::Row& r = rows[0];
        QCOMPARE(r.size(), 17);
        const QStringList names{"TransDate", "RefNum", "Description", "Quantity", "Balance", "Net Cost", "Amount",
                                "Lot #", "Code", "UserID", "RRecordNumber"};
        const QList<int> positions{0, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(r.nameAt(positions[i]).toLower(), names[i].toLower());
        for (int empty : {1, 2, 3, 4, 8, 16})
            QCOMPARE(r.at(empty).toString(), QString());
        QCOMPARE(r.dateTime(QStringLiteral("TransDate")), Morning);
        QCOMPARE(r.number(QStringLiteral("Net Cost")), 2.5);
        QCOMPARE(r.number(QStringLiteral("Amount")), 15.0);
        QCOMPARE(r.text(QStringLiteral("Lot #")), QStringLiteral("L-7"));
        QCOMPARE(column(rows, QStringLiteral("Description")),
                 QStringLiteral("Received from Supplier|Transfer Out|Inpatient Charge|ZZ"));
        QCOMPARE(column(rows, QStringLiteral("Code")), QStringLiteral("PU|WD|PH|ZZ"));
        QCOMPARE(column(rows, QStringLiteral("RRecordNumber")), QStringLiteral("12|||"));
        QCOMPARE(stock::movementName(QStringLiteral("WD")), QStringLiteral("Transfer Out"));
    }

    // Each kind of movement once in the period, with history before it.
    void theSummaryTotalsEachKind()
    {
        StockScene s;
        s.item(A, Pharmacy, {}, {{QStringLiteral("AverageCost"), 2.0}});
        s.card(A, QStringLiteral("PU 8 @-28801"));              // the day before: the card stands at 8
        s.card(A, QStringLiteral("AD 10 @0"));                  // +2 at the average cost 2
        s.card(A, QStringLiteral("WD 3 @10 cost=1.5"));
        s.card(A, QStringLiteral("RT 4 @20 cost=1"));
        s.card(A, QStringLiteral("PU 6 @30 cost=2.5 amount=15"));
        s.card(A, QStringLiteral("RS 1 @40 cost=2.5"));
        s.card(A, QStringLiteral("PH 2 @50 amount=20"));
        s.card(A, QStringLiteral("PC 1 @60 amount=10"));
        s.card(A, QStringLiteral("CS 3 @70 amount=30"));
        s.card(A, QStringLiteral("CC 1 @80 amount=12"));
        s.card(A, QStringLiteral("CM 2 @90 =15 cost=3"));       // the card stood at 13: +2 at 3
        s.card(A, QStringLiteral("PU 100 @90000 cost=9"));      // the next day
        const std::vector<db::Row> rows =
            stock::sp_Inv_StockCardSummary(s.db(), Pharmacy, A, Morning.date(), Morning.date());
        QCOMPARE(int(rows.size()), 1);
        const db::Row& r = rows[0];
        const QList<QPair<const char*, double>> expected{
            {"QtyWithdrawn", 3},   {"QtyInDept", 4},       {"QtyInSupplier", 6},   {"QtyReturned", 1},
            {"QtySoldIn", 1},      {"QtySoldOut", 0},      {"QtySoldCash", 2},     {"QtyAdjust1", 4},
            {"CostWithdrawn", 4.5}, {"CostInDept", 4},     {"CostInSupplier", 15}, {"costreturned", 2.5},
            {"CostSoldIn", 2},     {"CostSoldOut", 0},     {"CostSoldCash", 4},    {"CostAdjust1", 10},
            {"SalesSoldIn", 10},   {"SalesSoldOut", 0},    {"SalesSoldCash", 18}};
        for (const auto& [name, value] : expected)
            QVERIFY2(qFuzzyCompare(1 + r.number(QLatin1String(name)), 1 + value),
                     qPrintable(QStringLiteral("%1 is %2, not %3").arg(QLatin1String(name)).arg(r.number(QLatin1String(name))).arg(value)));
    }

    void aPeriodWithoutMovementsGivesZeros()
    {
        StockScene s;
        s.item(A);
        s.card(A, QStringLiteral("PU 8 @-86400"));
        const std::vector<db::Row> rows =
            stock::sp_Inv_StockCardSummary(s.db(), Pharmacy, A, Morning.date(), Morning.date());
        QCOMPARE(int(rows.size()), 1);
        for (int i = 0; i < rows[0].size(); ++i) {
            QVERIFY(!rows[0].at(i).isNull());
            QCOMPARE(rows[0].at(i).toDouble(), 0.0);
        }
    }
};

QTEST_GUILESS_MAIN(TestStockCard)
#include "tst_stock_card.moc"
