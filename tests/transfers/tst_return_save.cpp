// The save of a return to supplier on both engines: what it writes for a
// new return, a stored one and a correction, its numbers, what it refuses,
// that a failure leaves nothing, eight savers at once, and a saved return
// posted through the returns list's posting.
#include "../receiving_docs/PostingScene.h"

#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"
#include "transfers/return_procedures.h"

#include <QtTest>

using namespace postingtest;
using namespace transfers;

namespace {

const QStringList Written{QStringLiteral("tbInvRRHeader"), QStringLiteral("tbInvRRDetails"),
                          QStringLiteral("tbInvCounter"), QStringLiteral("tbInvCreditMemoNumber")};

ReturnLine returnLine(const QString& item, double quantity, double unitCost, const QString& lot = {})
{
    ReturnLine l;
    l.itemId = item;
    l.itemName = QStringLiteral("ITEM ") + item;
    l.quantity = quantity;
    l.unitCost = unitCost;
    l.total = Money::fromDouble(quantity * unitCost);
    l.expiry = QDate(2027, 6, 30);
    l.lot = lot;
    return l;
}

ReturnDocument returned(const QString& number, qint64 recordNumber = 0)
{
    ReturnDocument d;
    d.recordNumber = recordNumber;
    d.locationId = Pharmacy;
    d.supplierId = Supplier;
    d.transDate = QDateTime(QDate(2026, 3, 9), QTime(15, 30, 5));
    d.documentNumber = number;
    d.invoiceNumber = QStringLiteral("INV-7");
    d.remarks = QStringLiteral("DAMAGED");
    return d;
}


} // namespace

class TestReturnSave : public QObject {
    Q_OBJECT

private slots:
    // A new return, a stored one saved again with other lines, and a new
    // correction entry: the header as typed, the lines in grid order, a
    // correction's quantities and totals negative but never its unit cost.
    void whatTheSaveWrites_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QString>("quantities");
        QTest::addColumn<QString>("totals");
        QTest::newRow("new return") << false << false << "3 2" << "30 5";
        QTest::newRow("stored return") << true << false << "3 2" << "30 5";
        QTest::newRow("correction entry") << false << true << "-3 -2" << "-30 -5";
    }
    void whatTheSaveWrites()
    {
        QFETCH(bool, stored);
        QFETCH(bool, correction);
        QFETCH(QString, quantities);
        QFETCH(QString, totals);
        Scene s;
        fixtures::addReport(s.db(), document(7, {line(QStringLiteral("A1"), 1, 10, 100, 100)}));
        qint64 n = 0;
        if (stored) {
            n = SaveReturn(s.db(), returned(QStringLiteral("CM-1")), {returnLine(QStringLiteral("B9"), 1, 1)})
                    .recordNumber;
            QCOMPARE(n, qint64(8)); // after the highest of the receiving series
        }
        ReturnDocument d = returned(QStringLiteral(" CM-1 "), n);
        d.correction = correction;
        const SavedReturn saved = SaveReturn(
            s.db(), d,
            {returnLine(QStringLiteral("A1"), 3, 10, QStringLiteral("L1")), ReturnLine(),
             returnLine(QStringLiteral("A2"), 2, 2.5)});
        QCOMPARE(saved.recordNumber, qint64(8));
        QCOMPARE(saved.documentNumber, QStringLiteral("CM-1"));
        const auto h = s.db().selectOne(
            QStringLiteral("SELECT SummaryCode, LocationID, SupplierID, TransDate, TransNum, PONumber, DocNum, "
                           "CorrectionEntry, Remarks, Status FROM tbInvRRHeader WHERE RecordNumber = 8"));
        QCOMPARE(h->text("SummaryCode"), QStringLiteral("RS"));
        QCOMPARE(h->text("TransNum"), QStringLiteral("CM-1"));
        QCOMPARE(h->text("PONumber"), QStringLiteral("INV-7"));
        QCOMPARE(h->text("DocNum"), QStringLiteral("INV-7"));
        QCOMPARE(h->dateTime("TransDate"), QDateTime(QDate(2026, 3, 9), QTime(15, 30, 5)));
        QCOMPARE(h->flag("CorrectionEntry"), correction);
        QVERIFY(h->isNull("Status"));
        QCOMPARE(s.column(QStringLiteral("SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = 8 ORDER BY RowID")),
                 QStringLiteral("A1 A2"));
        QCOMPARE(s.column(QStringLiteral("SELECT Quantity FROM tbInvRRDetails WHERE RecordNumber = 8 ORDER BY RowID")),
                 quantities);
        QCOMPARE(s.column(QStringLiteral("SELECT TotalNetCost FROM tbInvRRDetails WHERE RecordNumber = 8 ORDER BY RowID")),
                 totals);
        QCOMPARE(s.column(QStringLiteral("SELECT NetCost FROM tbInvRRDetails WHERE RecordNumber = 8 ORDER BY RowID")),
                 QStringLiteral("10 2.5"));
        QCOMPARE(s.column(QStringLiteral("SELECT LotNumber FROM tbInvRRDetails WHERE RecordNumber = 8 ORDER BY RowID")),
                 QStringLiteral("L1 -"));
        // Loaded again, the lines show their sizes.
        const std::vector<ReturnLine> loaded = returnLines(s.db(), 8);
        QCOMPARE(int(loaded.size()), 2);
        QCOMPARE(loaded[0].quantity, 3.0);
        QCOMPARE(loaded[0].total.toString(2), QStringLiteral("30.00"));
        QCOMPARE(loaded[0].expiry, QDate(2027, 6, 30));
    }

    // With the automatic number a new return, a correction too, takes the
    // credit memo after the last one handed out and after the highest a
    // return carries; a stored return keeps its own.
    void automaticCreditMemoNumbers()
    {
        Scene s;
        fixtures::insert(s.db(), QStringLiteral("tbInvCreditMemoNumber"), {{QStringLiteral("CreditMemo"),
                                                                            QStringLiteral("CM-0000007")}});
        fixtures::Report other = document(3, {});
        other.kind = QStringLiteral("RS");
        other.transNum = QStringLiteral("CM-0000011");
        other.status = QStringLiteral("P");
        fixtures::addReport(s.db(), other);
        ReturnDocument d = returned(QStringLiteral("New"));
        d.automaticNumber = true;
        const SavedReturn first = SaveReturn(s.db(), d, {});
        QCOMPARE(first.documentNumber, QStringLiteral("CM-0000012"));
        d.correction = true;
        const SavedReturn second = SaveReturn(s.db(), d, {});
        QCOMPARE(second.documentNumber, QStringLiteral("CM-0000013"));
        QCOMPARE(s.value(QStringLiteral("SELECT CreditMemo FROM tbInvCreditMemoNumber")).toString(),
                 QStringLiteral("CM-0000013"));
        // Saved again, a stored return keeps its number.
        ReturnDocument again = returned(first.documentNumber, first.recordNumber);
        again.automaticNumber = true;
        QCOMPARE(SaveReturn(s.db(), again, {}).documentNumber, QStringLiteral("CM-0000012"));
        // A number handed out later by another route is passed.
        s.db().exec(QStringLiteral("UPDATE tbInvCreditMemoNumber SET CreditMemo = 'CM-0000040'"));
        QCOMPARE(SaveReturn(s.db(), d, {}).documentNumber, QStringLiteral("CM-0000041"));
        // Without the switch the number is the one typed.
        QCOMPARE(SaveReturn(s.db(), returned(QStringLiteral("CM-TYPED")), {}).documentNumber,
                 QStringLiteral("CM-TYPED"));
    }

    // Another pending return may not carry the number; a posted one may (a
    // correction reuses it), and a return saved again is not its own rival.
    void creditMemoNumberTaken()
    {
        Scene s;
        const qint64 pending = SaveReturn(s.db(), returned(QStringLiteral("CM-5")), {}).recordNumber;
        const qint64 posted = SaveReturn(s.db(), returned(QStringLiteral("CM-6")), {}).recordNumber;
        s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = ?"), {posted});
        const QStringList before = testsupport::snapshot(s.db(), Written);
        QCOMPARE(testsupport::failureOf([&] { SaveReturn(s.db(), returned(QStringLiteral(" CM-5")), {}); }),
                 QStringLiteral("Reference # is already selected. Please choose another #"));
        QCOMPARE(testsupport::failureOf([&] { SaveReturn(s.db(), returned(QStringLiteral("CM-5"), posted), {}); }),
                 QStringLiteral("This document has already been posted."));
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
        QVERIFY(testsupport::failureOf([&] { SaveReturn(s.db(), returned(QStringLiteral("CM-6")), {}); }).isEmpty());
        QVERIFY(testsupport::failureOf([&] { SaveReturn(s.db(), returned(QStringLiteral("CM-5"), pending), {}); }).isEmpty());
    }

    // A failure at any write leaves every table as it was; saved again, the
    // return is written once.
    void aFailedSaveLeavesNothing_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("new: a line") << false << "tbInvRRDetails" << "INSERT";
        QTest::newRow("new: the credit memo") << false << "tbInvCreditMemoNumber" << "INSERT";
        QTest::newRow("stored: the old lines") << true << "tbInvRRDetails" << "DELETE";
        QTest::newRow("stored: the header") << true << "tbInvRRHeader" << "UPDATE";
    }
    void aFailedSaveLeavesNothing()
    {
        QFETCH(bool, stored);
        QFETCH(QString, table);
        QFETCH(QString, event);
        Scene s;
        const qint64 n =
            stored ? SaveReturn(s.db(), returned(QStringLiteral("CM-1")), {returnLine(QStringLiteral("A1"), 1, 1)})
                         .recordNumber
                   : 0;
        ReturnDocument d = returned(QStringLiteral("CM-2"), n);
        d.automaticNumber = true;
        const std::vector<ReturnLine> lines{returnLine(QStringLiteral("A1"), 2, 1), returnLine(QStringLiteral("A2"), 4, 1)};
        const QStringList before = testsupport::snapshot(s.db(), Written);
        testsupport::failWrites(s.db(), table, event);
        QVERIFY(testsupport::failureOf([&] { SaveReturn(s.db(), d, lines); }).contains(QStringLiteral("injected failure")));
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
        testsupport::stopFailing(s.db(), table);
        const SavedReturn saved = SaveReturn(s.db(), d, lines);
        QCOMPARE(saved.recordNumber, stored ? n : qint64(1));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader")), 1.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails")), 2.0);
    }

    // Eight stations save new returns at once: each its own record number
    // and credit memo, every return whole.
    void eightSaversAtOnce()
    {
        Scene s;
        constexpr int Savers = 8;
        constexpr int Rounds = 3;
        const QStringList failures =
            testsupport::stations(s.t.spec, Savers, Rounds, [](int station, int round, db::Database& own) {
                ReturnDocument d = returned(QStringLiteral("New"));
                d.automaticNumber = true;
                d.remarks = QStringLiteral("%1-%2").arg(station).arg(round);
                SaveReturn(own, d, {returnLine(QStringLiteral("A1"), 1, 1), returnLine(QStringLiteral("A2"), 1, 1)});
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(DISTINCT RecordNumber) FROM tbInvRRHeader")),
                 double(Savers * Rounds));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(DISTINCT TransNum) FROM tbInvRRHeader")),
                 double(Savers * Rounds));
        QCOMPARE(s.value(QStringLiteral("SELECT MAX(TransNum) FROM tbInvRRHeader")).toString(),
                 QStringLiteral("CM-%1").arg(Savers * Rounds, 7, 10, QLatin1Char('0')));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails")), double(2 * Savers * Rounds));
    }

    // Remarks keep no apostrophe (backquotes stand in); text that does not
    // fit is refused naming its field, before anything is written.
    void remarksAndTexts()
    {
        Scene s;
        ReturnDocument d = returned(QStringLiteral("CM-1"));
        d.remarks = QStringLiteral("SUPPLIER'S 'PICK-UP' 100% _ÑINO_");
        const qint64 n = SaveReturn(s.db(), d, {}).recordNumber;
        QCOMPARE(returnHeader(s.db(), n)->text("Remarks"), QStringLiteral("SUPPLIER`S `PICK-UP` 100% _ÑINO_"));
        d.remarks = QString(256, QLatin1Char('R'));
        QCOMPARE(testsupport::failureOf([&] { SaveReturn(s.db(), d, {}); }), QStringLiteral("Remarks may hold at most 255 characters..."));
        d.remarks.clear();
        d.invoiceNumber = QString(16, QLatin1Char('9'));
        QCOMPARE(testsupport::failureOf([&] { SaveReturn(s.db(), d, {}); }), QStringLiteral("Inv.No. may hold at most 15 characters..."));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader")), 1.0);
    }

    // A saved return posted by the returns list: its "RS" rows out of the
    // location, on hand lower, and a posted correction giving some back.
    void aSavedReturnPosts()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 50);
        const qint64 n =
            SaveReturn(s.db(), returned(QStringLiteral("CM-1")), {returnLine(QStringLiteral("A1"), 6, 10)}).recordNumber;
        QCOMPARE(s.post(n, Scene::context(), QStringLiteral("RS")), receiving_docs::Outcome::Done);
        for (const auto& [column, value] : {std::pair{"SummaryCode", "RS"}, {"Quantity", "6"}, {"Balance", "44"},
                                            {"RefNum", "CM-1"}})
            QCOMPARE(s.column(QStringLiteral("SELECT %1 FROM tbInvStockCard WHERE RRecordNumber = ?")
                                  .arg(QLatin1String(column)),
                              {n}),
                     QLatin1String(value));
        QCOMPARE(s.onHand(QStringLiteral("A1")), 44.0);
        ReturnDocument correction = returned(QStringLiteral("CM-1"));
        correction.correction = true;
        const qint64 c = SaveReturn(s.db(), correction, {returnLine(QStringLiteral("A1"), 2, 10)}).recordNumber;
        QCOMPARE(s.post(c, Scene::context(), QStringLiteral("RS")), receiving_docs::Outcome::Done);
        QCOMPARE(s.onHand(QStringLiteral("A1")), 46.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }
};

QTEST_GUILESS_MAIN(TestReturnSave)
#include "tst_return_save.moc"
