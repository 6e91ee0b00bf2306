/*
 * Tests the shared lookup and check helpers against a fresh logged-in database: whether receiving
 * reports and withdrawals are still pending, quantities posted per document or purchase order, lot
 * and barcode lookups, purchase order spelling, consumption months and averages, and selling
 * prices. Each case builds its own LoggedIn fixture, so rows from one case never reach another.
 * The helpers at the top fill the rows with fixed values (location L1, item I1, PO-1, summary code
 * PU) so that each case only gives the fields it compares on.
 */
#include "LoggedIn.h"

#include "app/shared/checks.h"
#include "app/shared/for_order.h"
#include "app/shared/pricing.h"
#include "support/ScriptedPrompts.h"

using namespace app;

namespace {

// A receiving report header at L1 against PO-1; status is a QVariant so cases can store "P", NULL
// or an empty string.
void addReport(LoggedIn& s, int record, const char* supplier, const char* number, int type, const QVariant& status)
{
    s.insert("tbInvRRHeader", {{"RecordNumber", record},
                               {"SupplierID", supplier},
                               {"TransNum", number},
                               {"PU_ID", type},
                               {"Status", status},
                               {"SummaryCode", "PU"},
                               {"LocationID", "L1"},
                               {"PONumber", "PO-1"}});
}

// One stock card row of item I1 at L1; RefNum is the document the movement belongs to, "X" when
// the case does not look it up.
void addMovement(LoggedIn& s, const char* code, double quantity, const QDateTime& when, const char* refNum = "X")
{
    s.insert("tbInvStockCard", {{"LocationID", "L1"},
                                {"ItemID", "I1"},
                                {"SummaryCode", code},
                                {"Quantity", quantity},
                                {"TransDate", db::toDb(when)},
                                {"RefNum", refNum}});
}

// Movements fall at 10:00 rather than midnight, so a movement on the last day of a period is
// counted only if the whole last day is.
QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(10, 0));
}

} // namespace

class TestChecks : public QObject {
    Q_OBJECT

private slots:
    // The fixture holds a posted and a NULL-status INV-1, a posted INV-2 and an empty-status
    // INV-3, all from S1 with type 1. A report counts as not posted only while a header of the
    // same number, supplier and type has a status other than "P"; a different supplier or type, an
    // unknown number or an empty number all read as posted.
    void pendingReceivingReport_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("posted");
        QTest::newRow("posted and pending twins: pending") << "S1" << "INV-1" << 1 << false;
        QTest::newRow("only posted") << "S1" << "INV-2" << 1 << true;
        QTest::newRow("pending of another supplier") << "S2" << "INV-1" << 1 << true;
        QTest::newRow("pending of another purchase type") << "S1" << "INV-1" << 3 << true;
        QTest::newRow("empty status is pending") << "S1" << "INV-3" << 1 << false;
        QTest::newRow("no number") << "S1" << "" << 1 << true;
    }
    void pendingReceivingReport()
    {
        QFETCH(QString, supplier);
        QFETCH(QString, number);
        QFETCH(int, type);
        QFETCH(bool, posted);
        LoggedIn s;
        addReport(s, 1, "S1", "INV-1", 1, QStringLiteral("P"));
        addReport(s, 2, "S1", "INV-1", 1, QVariant());
        addReport(s, 3, "S1", "INV-2", 1, QStringLiteral("P"));
        addReport(s, 4, "S1", "INV-3", 1, QString());
        QCOMPARE(IsRRPosted(s.db(), number, supplier, type), posted);
    }

    // A withdrawal with a NULL status is pending, one with "P" is posted, and an empty number
    // reads as posted.
    void pendingTransfer()
    {
        LoggedIn s;
        s.insert("tbInvWithdrawHeader", {{"RecordNumber", 1}, {"TransNum", "WD-1"}, {"Status", QVariant()}});
        s.insert("tbInvWithdrawHeader", {{"RecordNumber", 2}, {"TransNum", "WD-2"}, {"Status", "P"}});
        QVERIFY(!IsWithdrawalPosted(s.db(), QStringLiteral("WD-1")));
        QVERIFY(IsWithdrawalPosted(s.db(), QStringLiteral("WD-2")));
        QVERIFY(IsWithdrawalPosted(s.db(), QString()));
    }

    // Mode 1 sums PU movements on the stock card whose RefNum is the document: 10.125 + 2.125 =
    // 12.25, leaving out the RS row. Mode 2 sums the order's lines on posted reports: 10 + 20 =
    // 30, leaving out the 7 on the pending report. At WESK it takes only the line whose order
    // sequence is 3, giving 10. An unknown document or order gives 0.
    void quantityFromStock_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("document");
        QTest::addColumn<double>("quantity");
        QTest::newRow("receiving report on the stock card") << "" << 1 << "INV-9" << 12.25;
        QTest::newRow("document without movements") << "" << 1 << "INV-0" << 0.0;
        QTest::newRow("received against the order") << "" << 2 << "PO-1" << 30.0;
        QTest::newRow("per order line at WESK") << "WESK" << 2 << "PO-1" << 10.0;
        QTest::newRow("no order") << "" << 2 << "PO-0" << 0.0;
    }
    void quantityFromStock()
    {
        QFETCH(QString, site);
        QFETCH(int, mode);
        QFETCH(QString, document);
        QFETCH(double, quantity);
        LoggedIn s;
        session().hospital.ClientName = site;
        addMovement(s, "PU", 10.125, at(2012, 1, 5), "INV-9");
        addMovement(s, "PU", 2.125, at(2012, 1, 6), "INV-9");
        addMovement(s, "RS", 5, at(2012, 1, 7), "INV-9");
        // Record 1 is posted, so its detail lines count toward PO-1.
        addReport(s, 1, "S1", "INV-9", 1, QStringLiteral("P"));
        addReport(s, 2, "S1", "INV-8", 1, QVariant()); // pending: not received yet
        s.insert("tbInvRRDetails", {{"RecordNumber", 1}, {"ItemID", "I1"}, {"Quantity", 10}, {"POSequenceNumber", 3}});
        s.insert("tbInvRRDetails", {{"RecordNumber", 1}, {"ItemID", "I1"}, {"Quantity", 20}, {"POSequenceNumber", 4}});
        // This line shares order sequence 3 with the first line, so the WESK row proves that
        // pending reports are skipped even per order line.
        s.insert("tbInvRRDetails", {{"RecordNumber", 2}, {"ItemID", "I1"}, {"Quantity", 7}, {"POSequenceNumber", 3}});
        QCOMPARE(GetQtyFromStock(s.db(), QStringLiteral("I1"), document, QStringLiteral("L1"), QStringLiteral("PU"), mode, 3),
                 quantity);
    }

    // Posted against an order counts stock units, as the stock card does:
    // packs times their packing, unless the hospital receives in stock units.
    void postedAgainstOrderInStockUnits_data()
    {
        QTest::addColumn<bool>("canConvert");
        QTest::addColumn<double>("posted");
        // Without conversion each line is multiplied by its packing, and a packing of 0 counts as
        // 1: 3 × 10 + 2 × 1 = 32. With IsCanConvert set, the quantities are already in stock
        // units: 3 + 2 = 5.
        QTest::newRow("packs of 10, and a packing of 0 as 1") << false << 3 * 10 + 2.0;
        QTest::newRow("received in stock units") << true << 3 + 2.0;
    }
    void postedAgainstOrderInStockUnits()
    {
        QFETCH(bool, canConvert);
        QFETCH(double, posted);
        LoggedIn s;
        // The flag is read from tbHospitalInfo, so the case rewrites the row that LoggedIn seeded.
        s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET IsCanConvert = ?"), {canConvert ? 1 : 0});
        addReport(s, 1, "S1", "INV-9", 1, QStringLiteral("P"));
        s.insert("tbInvRRDetails", {{"RecordNumber", 1}, {"ItemID", "I1"}, {"Quantity", 3}, {"Packing", 10}});
        s.insert("tbInvRRDetails", {{"RecordNumber", 1}, {"ItemID", "I1"}, {"Quantity", 2}, {"Packing", 0}});
        // Mode 2 against PO-1, with sequence 0 and a site name that is not WESK, so both detail
        // lines are summed.
        QCOMPARE(GetQtyFromStock(s.db(), QStringLiteral("I1"), QStringLiteral("PO-1"), QStringLiteral("L1"),
                                 QStringLiteral("PU"), 2, 0),
                 posted);
    }

    void itemsAndBarcodes()
    {
        LoggedIn s;
        testsupport::ScriptedPrompts prompts;
        // Only a WithLOTNumber of 1 marks a lot item; NULL, 0 and an unknown item all read as
        // false. I2 and I3 both carry the no-barcode mark "0".
        s.insert("tbInvMaster", {{"ItemID", "I1"}, {"ItemName", "AMOXICILLIN"}, {"ItemDesc", "500MG"}, {"BarCode", "480001"}, {"WithLOTNumber", 1}});
        s.insert("tbInvMaster", {{"ItemID", "I2"}, {"ItemName", "PARACETAMOL"}, {"BarCode", "0"}, {"WithLOTNumber", QVariant()}});
        s.insert("tbInvMaster", {{"ItemID", "I3"}, {"ItemName", "GAUZE"}, {"BarCode", "0"}, {"WithLOTNumber", 0}});
        QVERIFY(IsItemWithLot(s.db(), QStringLiteral("I1")));
        QVERIFY(!IsItemWithLot(s.db(), QStringLiteral("I2")));
        QVERIFY(!IsItemWithLot(s.db(), QStringLiteral("I3")));
        QVERIFY(!IsItemWithLot(s.db(), QStringLiteral("NONE")));

        // A known barcode maps to its item. Text that matches no barcode comes back unchanged, so
        // an item code typed in place of a barcode still works.
        QCOMPARE(BarcodeToItemID(s.db(), QStringLiteral("480001")), QStringLiteral("I1"));
        QCOMPARE(BarcodeToItemID(s.db(), QStringLiteral("I2")), QStringLiteral("I2"));
        // "0" marks an item without a barcode: it names no item.
        QCOMPARE(BarcodeToItemID(s.db(), QStringLiteral("0")), QStringLiteral("0"));
        // I3 also holds "0", yet the barcode is not taken, because "0" means no barcode and can
        // never clash.
        QVERIFY(!IsBarcodeTaken(s.db(), QStringLiteral("0"), QStringLiteral("I2")));

        // An item keeping its own barcode is no clash and shows no prompt. Another item's barcode
        // shows one information prompt naming the holder's code, name and description.
        QVERIFY(!IsBarcodeTaken(s.db(), QStringLiteral("480001"), QStringLiteral("I1")));
        QVERIFY(prompts.seen.isEmpty());
        QVERIFY(IsBarcodeTaken(s.db(), QStringLiteral("480001"), QStringLiteral("I2")));
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Barcode already assigned to (I1) AMOXICILLIN 500MG.")});
        QCOMPARE(prompts.seen[0].icon, Prompt::Icon::Information);
    }

    void purchaseOrderNumberAsStored()
    {
        LoggedIn s;
        s.insert("tbInvPOHeader", {{"RecordNumber", 1}, {"PONumber", "2012-00015A"}});
        // The lookup ignores case and returns the number as stored; an unknown number comes back
        // as typed.
        QCOMPARE(GetPONumber(s.db(), QStringLiteral("2012-00015a")), QStringLiteral("2012-00015A"));
        QCOMPARE(GetPONumber(s.db(), QStringLiteral("2012-9")), QStringLiteral("2012-9"));
    }

    // The period counts movements through its last day, so it divides by
    // the months up to the day after it.
    void consumptionPeriodMonths_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("months");
        // Counting to the day after the end: 1 Mar to 1 Sep is 6 months, and 15 Feb to 16 Aug is
        // 6, but 15 Feb to 14 Aug is only 5. Month ends such as 29 Feb, 31 Jan and 30 Nov count
        // their period as whole months.
        QTest::newRow("1 Mar - 31 Aug") << QDate(2012, 3, 1) << QDate(2012, 8, 31) << 6;
        QTest::newRow("15 Feb - 15 Aug") << QDate(2012, 2, 15) << QDate(2012, 8, 15) << 6;
        QTest::newRow("29 Feb - 31 Aug") << QDate(2012, 2, 29) << QDate(2012, 8, 31) << 6;
        QTest::newRow("31 Jan - 30 Apr") << QDate(2011, 1, 31) << QDate(2011, 4, 30) << 3;
        QTest::newRow("30 Nov - 28 Feb, across the year") << QDate(2010, 11, 30) << QDate(2011, 2, 28) << 3;
        QTest::newRow("15 Feb - 13 Aug is not yet 6") << QDate(2012, 2, 15) << QDate(2012, 8, 13) << 5;
        // Periods shorter than a month, and a reversed range, still divide by 1, so an average is
        // never divided by zero.
        QTest::newRow("a single day") << QDate(2012, 5, 10) << QDate(2012, 5, 10) << 1;
        QTest::newRow("end before start") << QDate(2012, 5, 10) << QDate(2012, 1, 10) << 1;
    }
    void consumptionPeriodMonths()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, months);
        QCOMPARE(consumptionMonths(start, end), months);
    }

    void averageConsumption()
    {
        LoggedIn s;
        addMovement(s, "WD", 40, at(2012, 3, 1));
        addMovement(s, "WD", 80, at(2012, 8, 31));  // last day of the period counts
        addMovement(s, "WD", 500, at(2012, 9, 1));  // after the period
        addMovement(s, "PU", 700, at(2012, 5, 1));  // another movement
        addMovement(s, "WD", 300, at(2012, 2, 29)); // before the period
        const QDate end(2012, 8, 31);
        // Only the WD rows from 1 Mar through 31 Aug count: (40 + 80) / 6 months = 20.
        QCOMPARE(GetAverageConsumption(s.db(), QStringLiteral("I1"), QStringLiteral("L1"), QDate(2012, 3, 1), end,
                                       QStringLiteral("WD")),
                 20.0);
        // Six months back from 31 Aug lands on 29 Feb, which brings in the 300 withdrawn that day:
        // (300 + 40 + 80) / 6 = 70.
        const QDate start = ShiftDateBack(QStringLiteral("M"), 6, end); // 29 February
        QCOMPARE(GetAverageConsumption(s.db(), QStringLiteral("I1"), QStringLiteral("L1"), start, end, QStringLiteral("WD")),
                 70.0);
        // An item with no movements averages 0.
        QCOMPARE(GetAverageConsumption(s.db(), QStringLiteral("I2"), QStringLiteral("L1"), start, end, QStringLiteral("WD")),
                 0.0);
    }

    void sellingPriceOfALocation()
    {
        LoggedIn s;
        // VAT is read from the session's hospital record, so the case sets it there instead of in
        // the database.
        session().hospital.VAT = 12;
        s.insert("tbInvLocation", {{"LocationID", "SP"}, {"Location", "SUPPLY"}, {"isFentiqPrice", 1}});
        s.insert("tbInvLocation", {{"LocationID", "NU"}, {"Location", "NULL FLAG"}, {"isFentiqPrice", QVariant()}});
        const Money cost = Money::fromUnits(10);
        const Money step = *Money::parse(QStringLiteral("0.05"));
        // All three calls use the same cost, 60, and a 0.05 step. Only the location's
        // isFentiqPrice and the flag before it change: flag 1 gives 19.20, a NULL flag gives
        // 17.95, and with the flag off and no location the price is 16.00.
        QCOMPARE(ComputeSellingPrice(cost, 1, 60, step, true, QStringLiteral("SP")).toString(2), QStringLiteral("19.20"));
        QCOMPARE(ComputeSellingPrice(cost, 1, 60, step, true, QStringLiteral("NU")).toString(2), QStringLiteral("17.95"));
        QCOMPARE(ComputeSellingPrice(cost, 1, 60, step, false, QString()).toString(2), QStringLiteral("16.00"));
    }
};

QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
