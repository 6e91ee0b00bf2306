// Saving a receiving report on both engines: what a new, an edited and a
// correction report store, the order lines they serve and give back, their
// numbering under concurrent saves, and refusals that write nothing.
#include "app/ErrorHandling.h"
#include "receiving/ReceivingSave.h"
#include "support/Fixtures.h"
#include "support/OrderFixtures.h"
#include "support/TestDb.h"

#include <QTest>
#include <atomic>
#include <thread>

using namespace receiving;
using testsupport::TestDb;

namespace {

// Fixed receipt timestamp. The new-report test expects TransDate to equal it exactly, while the
// correction test expects the server's current time instead.
const QDateTime Received(QDate(2025, 3, 4), QTime(14, 5, 6));

// Builds a header whose fields each hold a distinct value, so every column check in the first test
// can tell which field landed where. recordNumber keeps its default, which the tests use for a new
// report; edits set it from an earlier save. The invoice argument varies TransNum, which the
// pending-record refusal matches on.
ReceivingHeader newReport(const QString& invoice = QStringLiteral("INV-1"))
{
    ReceivingHeader h;
    h.locationId = QStringLiteral("L1");
    h.supplierId = QStringLiteral("S1");
    h.transDate = Received;
    h.transNum = invoice;
    h.poNumber = QStringLiteral("PO-7");
    h.invoiceDate = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
    h.poDate = QDateTime(QDate(2025, 2, 1), QTime(9, 0));
    h.rivDate = QDateTime(QDate(2025, 1, 20), QTime(10, 0));
    h.rivNumber = QStringLiteral("RIV-3");
    h.requisitioner = QStringLiteral("EMP1");
    h.remarks = QStringLiteral("Delivered complete");
    // Record 7 is the order that order() creates, so the header points at the order whose line
    // statuses the tests read.
    h.poRecordNumber = 7;
    // The first test expects this stored as PU_ID 1.
    h.purchaseType = 1;
    h.deliveryNum = QStringLiteral("DR-9");
    h.deliveryDate = QDate(2025, 3, 4);
    h.termsId = 3;
    h.purchaser = QStringLiteral("EMP2");
    // Comes back as the UserID of the transfer request the marked line writes.
    h.employeeCode = QStringLiteral("CLERK01");
    return h;
}

// A line of the order PO-7 (record 7) at its sequence.
ReceivingLine orderLine(const QString& item, qint64 sequence, double quantity = 10)
{
    // Pack cost 120 over a packing of 12 gives the net cost of 10. totalCost is 120 per pack, so
    // the default 10 packs give 1200, the TotalNetCost checked and the 1,200.00 fixed-discount
    // limit.
    ReceivingLine l;
    l.itemId = item;
    l.itemName = QStringLiteral("ITEM ") + item;
    l.listCost = 120;
    l.packing = 12;
    l.quantity = quantity;
    l.totalCost = 120 * quantity;
    l.netCost = 10;
    l.qtyOrdered = 10;
    l.regular = true;
    l.poRecordNumber = 7;
    // poRecordNumber and poSequence name the order line this line serves; the save marks or gives
    // back that order line by them.
    l.poSequence = sequence;
    l.poNumber = QStringLiteral("PO-7");
    l.vatInclusive = QStringLiteral("N");
    l.updateAllLocations = QStringLiteral("N");
    // Set from 950 cents and compared back as Money, so the exact amount must survive storage.
    l.averageCost = Money::fromCents(950);
    return l;
}

// Takes its argument by value, so the line built by orderLine is left unmarked and only the
// returned copy is flagged.
ReceivingLine removed(ReceivingLine l)
{
    l.removed = true;
    return l;
}

// Order PO-7 (record 7) of S1 at L1: lines 1 to 3 of items A, B, C.
void order(db::Database& d)
{
    // Three order lines with the values 10, 120 and 12, the same numbers orderLine uses, so saved
    // lines match the order they serve.
    fixtures::purchaseOrder(d, 7, QStringLiteral("PO-7"), QStringLiteral("S1"), QStringLiteral("L1"),
                            {{QStringLiteral("A"), 10, 120, 12},
                             {QStringLiteral("B"), 10, 120, 12},
                             {QStringLiteral("C"), 10, 120, 12}});
}

QString orderStatuses(db::Database& d)
{
    QString s;
    for (const db::Row& r : d.select(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails WHERE RecordNumber = 7 "
                                                    "ORDER BY SequenceNumber")))
        s += r.text(QStringLiteral("OrderStatus"));
    return s;
}

// Returns the first column of the first row as an int. It serves COUNT(*) and MAX queries, with
// params bound to the ? placeholders.
int count(db::Database& d, const QString& sql, const db::Params& params = {})
{
    return d.scalar(sql, params).toInt();
}

// Everything the save can write, to show that a refused save wrote nothing.
QString snapshot(db::Database& d)
{
    // Row counts of five tables, then the key columns of every header and detail row in a fixed
    // order, then the order statuses, all joined by '|'. Two snapshots are equal only if none of
    // these changed.
    QStringList out;
    // tbInvCounter is counted too, so a refused save that had already drawn a number would show up
    // as a difference.
    for (const char* table : {"tbInvRRHeader", "tbInvRRDetails", "tbinvItemTransfer", "tbInvKitConvert", "tbInvCounter"})
        out << QString::number(count(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
    for (const db::Row& r : d.select(QStringLiteral("SELECT RecordNumber, RRNumber, TransNum, Remarks, Status "
                                                    "FROM tbInvRRHeader ORDER BY RecordNumber")))
        for (int i = 0; i < r.size(); ++i)
            out << r.at(i).toString();
    for (const db::Row& r : d.select(QStringLiteral("SELECT RecordNumber, ItemID, Quantity FROM tbInvRRDetails "
                                                    "ORDER BY RecordNumber, ItemID")))
        for (int i = 0; i < r.size(); ++i)
            out << r.at(i).toString();
    out << orderStatuses(d);
    return out.join(QLatin1Char('|'));
}

// Runs the save and returns the description of an app::Refusal. Any other exception passes through
// and fails the test. The "(saved)" return makes a QCOMPARE against an expected message show that
// the save went through.
QString refusalOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const app::Refusal& e) {
        return e.description();
    }
    return QStringLiteral("(saved)");
}

} // namespace

// Each slot builds its own TestDb::fresh(), so no test sees rows left by another.
class TestReceivingSave : public QObject {
    Q_OBJECT

private slots:
    void newReportStoresItsHeaderAndKeptLines()
    {
        // An empty database, so the first report saved gets record number 1.
        TestDb t = TestDb::fresh();
        db::Database& d = *t.db;
        order(d);
        // Gives item A a TransCode at L1; the transfer request stores it as ReceivingItem "A-PC".
        fixtures::insert(d, QStringLiteral("tbInvent"), {{QStringLiteral("LocationID"), QStringLiteral("L1")},
                                                         {QStringLiteral("ItemID"), QStringLiteral("A")},
                                                         {QStringLiteral("TransCode"), QStringLiteral("A-PC")}});
        // A asks for both a transfer and a kit conversion, and carries an expiry and a lot that C
        // lacks.
        ReceivingLine a = orderLine(QStringLiteral("A"), 1);
        a.transfer = true;
        a.convertKit = true;
        a.expiry = QDate(2027, 5, 31);
        a.lotNumber = QStringLiteral("LOT-1");
        // Four rows: A kept, B removed, a default line with no item, and C kept. Only A and C may
        // be stored, and B's order line must stay unserved.
        const std::vector<ReceivingLine> lines{a, removed(orderLine(QStringLiteral("B"), 2)), ReceivingLine(),
                                               orderLine(QStringLiteral("C"), 3)};
        const SavedReport saved = saveReceivingReport(d, newReport(), lines);
        QCOMPARE(saved.recordNumber, qint64(1)); // the first report of an empty table

        const auto h = d.selectOne(QStringLiteral("SELECT * FROM tbInvRRHeader WHERE RecordNumber = 1"));
        QVERIFY(h);
        QCOMPARE(h->text("RRNumber"), QStringLiteral("New"));
        QCOMPARE(h->text("SummaryCode"), QStringLiteral("PU"));
        QCOMPARE(h->text("LocationID"), QStringLiteral("L1"));
        QCOMPARE(h->text("SupplierID"), QStringLiteral("S1"));
        QCOMPARE(h->dateTime("TransDate"), Received);
        QCOMPARE(h->text("TransNum"), QStringLiteral("INV-1"));
        QCOMPARE(h->text("PONumber"), QStringLiteral("PO-7"));
        QCOMPARE(h->dateTime("InvoiceDate"), QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
        QCOMPARE(h->dateTime("PODate"), QDateTime(QDate(2025, 2, 1), QTime(9, 0)));
        QCOMPARE(h->text("RIVNumber"), QStringLiteral("RIV-3"));
        QCOMPARE(h->dateTime("RIVDate"), QDateTime(QDate(2025, 1, 20), QTime(10, 0)));
        QCOMPARE(h->text("RequisitionerUserID"), QStringLiteral("EMP1"));
        QCOMPARE(h->text("Remarks"), QStringLiteral("Delivered complete"));
        // newReport sets neither flag, so EmergencyPurchase and CorrectionEntry stay 0 and
        // OldRecordNumber stays 0.
        QCOMPARE(h->integer("EmergencyPurchase"), qint64(0));
        QCOMPARE(h->integer("CorrectionEntry"), qint64(0));
        QCOMPARE(h->integer("PORecordNumber"), qint64(7));
        QCOMPARE(h->integer("PU_ID"), qint64(1));
        QCOMPARE(h->text("DeliveryNum"), QStringLiteral("DR-9"));
        QCOMPARE(h->dateTime("DeliveryDate").date(), QDate(2025, 3, 4));
        QCOMPARE(h->integer("TermsID"), qint64(3));
        QCOMPARE(h->integer("OldRecordNumber"), qint64(0));
        QCOMPARE(h->text("Purchaser"), QStringLiteral("EMP2"));
        // MultiPORecNum is null because multiplePO is unset. Status and Approvedby are null
        // because a new report is neither posted nor approved.
        QVERIFY(h->isNull("MultiPORecNum"));
        QVERIFY(h->isNull("Status"));
        QVERIFY(h->isNull("Approvedby"));

        // Removed lines and rows without an item are not stored.
        const std::vector<db::Row> stored = d.select(
            QStringLiteral("SELECT * FROM tbInvRRDetails WHERE RecordNumber = 1 ORDER BY RowID"));
        QCOMPARE(stored.size(), size_t(2));
        const db::Row& first = stored.front();
        QCOMPARE(first.text("ItemID"), QStringLiteral("A"));
        QCOMPARE(first.number("Quantity"), 10.0);
        QCOMPARE(first.number("ListCost"), 120.0);
        QCOMPARE(first.integer("Packing"), qint64(12));
        QCOMPARE(first.number("NetCost"), 10.0);
        // 1200 is orderLine's totalCost for 10 packs at 120.
        QCOMPARE(first.number("TotalNetCost"), 1200.0);
        QCOMPARE(first.dateTime("ExpirationDate").date(), QDate(2027, 5, 31));
        QCOMPARE(first.text("LotNumber"), QStringLiteral("LOT-1"));
        QCOMPARE(first.integer("Regular"), qint64(1));
        QCOMPARE(first.integer("isTrans"), qint64(1));
        QCOMPARE(first.integer("isConvertKit"), qint64(1));
        QCOMPARE(first.money("AverageCost"), Money::fromCents(950));
        QCOMPARE(first.integer("POSequenceNumber"), qint64(1));
        QCOMPARE(first.text("VatInclusive"), QStringLiteral("N"));
        // C had no expiry or lot, so both columns must be null rather than an empty value.
        QVERIFY(stored.back().isNull("ExpirationDate"));
        QVERIFY(stored.back().isNull("LotNumber"));

        // The requests of the marked line; the order lines it serves.
        const auto transfer = d.selectOne(QStringLiteral("SELECT * FROM tbinvItemTransfer WHERE RecordNumber = 1"));
        QVERIFY(transfer);
        QCOMPARE(transfer->text("ReceivingItem"), QStringLiteral("A-PC"));
        QCOMPARE(transfer->number("QtyTransferred"), 10.0);
        QCOMPARE(transfer->number("CostPerUnit"), 10.0); // 120 a pack of 12
        QCOMPARE(transfer->text("UserID"), QStringLiteral("CLERK01"));
        // Exactly one kit request, matched by the report's record and by DocNum, which holds the
        // invoice.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM tbInvKitConvert WHERE RecordNumber = 1 AND DocNum = 'INV-1'")), 1);
        // A and C served, B left unserved because its line was removed.
        QCOMPARE(orderStatuses(d), QStringLiteral("XUX"));
    }

    // A line kept and a line removed of one item, in either row order: the
    // order line ends served; order lines of lines no longer held go back.
    void editGivesBackWhatItNoLongerHolds_data()
    {
        // Runs the edit once with the removed A row before the kept one and once after, since the
        // result must not depend on row order.
        QTest::addColumn<bool>("removedFirst");
        QTest::newRow("removed line first") << true;
        QTest::newRow("kept line first") << false;
    }
    void editGivesBackWhatItNoLongerHolds()
    {
        QFETCH(bool, removedFirst);
        TestDb t = TestDb::fresh();
        db::Database& d = *t.db;
        order(d);
        // The first save serves all three order lines.
        const SavedReport saved = saveReceivingReport(
            d, newReport(),
            {orderLine(QStringLiteral("A"), 1), orderLine(QStringLiteral("B"), 2), orderLine(QStringLiteral("C"), 3)});
        QCOMPARE(orderStatuses(d), QStringLiteral("XXX"));

        // A deleted and entered again; B deleted; C not in the grid at all.
        ReceivingHeader edit = newReport();
        // Giving the header the saved record number makes the next save an edit of that report.
        edit.recordNumber = saved.recordNumber;
        // The kept A has quantity 8, so its stored row can be told apart from the removed A's 10.
        const ReceivingLine keptA = orderLine(QStringLiteral("A"), 1, 8);
        const ReceivingLine removedA = removed(orderLine(QStringLiteral("A"), 1));
        std::vector<ReceivingLine> lines{removedFirst ? removedA : keptA, removedFirst ? keptA : removedA,
                                         removed(orderLine(QStringLiteral("B"), 2))};
        saveReceivingReport(d, edit, lines);
        // A stays served because a kept line still holds it. B is given back because it was
        // removed, and C because it is absent from the lines entirely.
        QCOMPARE(orderStatuses(d), QStringLiteral("XUU"));
        // Only the kept A row remains for the report, and the edit adds no second header.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = ?"), {saved.recordNumber}), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Quantity FROM tbInvRRDetails")).toDouble(), 8.0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader")), 1);
    }

    void resavesKeepOneRequestPerMarkedLine()
    {
        TestDb t = TestDb::fresh();
        db::Database& d = *t.db;
        // No order exists here; the transfer and kit flags alone make the save write requests.
        ReceivingLine a = orderLine(QStringLiteral("A"), 1);
        a.transfer = true;
        a.convertKit = true;
        ReceivingHeader h = newReport();
        const SavedReport first = saveReceivingReport(d, h, {a});
        h.recordNumber = first.recordNumber;
        // Each resave carries the rowVersion returned by the previous save.
        h.rowVersion = first.rowVersion;
        // A kit request applied after posting stays with its report.
        fixtures::insert(d, QStringLiteral("tbInvKitConvert"),
                         {{QStringLiteral("RecordNumber"), h.recordNumber}, {QStringLiteral("Status"), QStringLiteral("P")}});
        h.rowVersion = saveReceivingReport(d, h, {a}).rowVersion;
        // A third save, using the rowVersion from the second.
        saveReceivingReport(d, h, {a});
        // After three saves of one marked line there is one transfer request, one open kit request
        // and the untouched applied one, so resaves replace the report's open requests rather than
        // add to them.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM tbinvItemTransfer")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM tbInvKitConvert WHERE Status IS NULL")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM tbInvKitConvert WHERE Status = 'P'")), 1);
    }

    void correctionTakesBackTheReportPicked()
    {
        TestDb t = TestDb::fresh();
        db::Database& d = *t.db;
        // Two posted reports share the invoice; the older one is corrected.
        fixtures::postedReport(d, 40, QStringLiteral("RR-40"), QStringLiteral("INV-1"), QStringLiteral("S1"),
                               QStringLiteral("L1"), QStringLiteral("PO-7"), {{QStringLiteral("A"), 10, 12, 120, 0, 0, {}}});
        fixtures::postedReport(d, 41, QStringLiteral("RR-41"), QStringLiteral("INV-1"), QStringLiteral("S1"),
                               QStringLiteral("L1"), QStringLiteral("PO-7"), {{QStringLiteral("A"), 3, 12, 120, 0, 0, {}}});
        ReceivingHeader h = newReport();
        h.correction = true;
        // Padded with spaces; the header must store it trimmed as "RR-40".
        h.rrNumber = QStringLiteral(" RR-40 ");
        // oldRecordNumber is what selects report 40 out of the two.
        h.oldRecordNumber = 40;
        h.approvedBy = QStringLiteral("SUP01");
        // 5 packs with a total of 600; the correction must store both negated.
        ReceivingLine a = orderLine(QStringLiteral("A"), 1, 5);
        a.totalCost = 600;
        a.transfer = true;
        a.convertKit = true;
        // Set five seconds back, so a server time taken during the save still compares as later.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
        const SavedReport saved = saveReceivingReport(d, h, {a});
        // 42 is the next number after the highest stored record, 41.
        QCOMPARE(saved.recordNumber, qint64(42));
        const auto header = d.selectOne(QStringLiteral("SELECT * FROM tbInvRRHeader WHERE RecordNumber = 42"));
        QCOMPARE(header->text("RRNumber"), QStringLiteral("RR-40"));
        QCOMPARE(header->integer("CorrectionEntry"), qint64(1));
        QCOMPARE(header->integer("OldRecordNumber"), qint64(40));
        QCOMPARE(header->text("Approvedby"), QStringLiteral("SUP01"));
        QVERIFY(header->dateTime("ApprovedDate") >= before);
        // Received at the server's time, not the date the window showed.
        QVERIFY(header->dateTime("TransDate") >= before);
        const auto line = d.selectOne(QStringLiteral("SELECT * FROM tbInvRRDetails WHERE RecordNumber = 42"));
        // Quantity and total are negated, but the unit net cost stays positive. The transfer and
        // kit requests are also written as -5.
        QCOMPARE(line->number("Quantity"), -5.0);
        QCOMPARE(line->number("TotalNetCost"), -600.0);
        QCOMPARE(line->number("NetCost"), 10.0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT QtyTransferred FROM tbinvItemTransfer WHERE RecordNumber = 42")).toDouble(), -5.0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Quantity FROM tbInvKitConvert WHERE RecordNumber = 42")).toDouble(), -5.0);

        // A correction of a report that is gone writes nothing.
        const QString before2 = snapshot(d);
        // 99 matches no stored report. The invoice also moves off INV-1, which records 40 to 42
        // hold.
        h.oldRecordNumber = 99;
        h.transNum = QStringLiteral("INV-2");
        QCOMPARE(refusalOf([&] { saveReceivingReport(d, h, {a}); }),
                 QStringLiteral("The corrected receiving report is not in record..."));
        QCOMPARE(snapshot(d), before2);
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        // Each row pairs a setup key, used by refusalsWriteNothing, with the exact message
        // expected.
        QTest::newRow("edit of a report posted meanwhile") << "posted" << "The selected RR has already been posted.";
        QTest::newRow("invoice of a pending report") << "pending" << "Document number is still a pending record.  "
                                                                     "Please use the Edit button in Purchase Recording Area.";
        QTest::newRow("remarks too long") << "remarks" << "Remarks may hold at most 255 characters...";
        QTest::newRow("lot too long") << "lot" << "LOT No. of line 2 may hold at most 15 characters...";
        QTest::newRow("supplier with a NUL") << "nul" << "Supplier holds a NUL character, which cannot be stored...";
        QTest::newRow("packing 0") << "packing" << "Packing of line 1 must be a whole number from 1 to 2,147,483,647...";
        QTest::newRow("discount over 100 %") << "discount" << "Discount of line 2 must be from 0 to 100 %...";
        // 10 packs at 120.
        QTest::newRow("fixed discount above the line") << "fixed" << "Fixed Discount of line 1 must be from 0 to 1,200.00...";
    }
    // A first report on INV-1 is saved and left pending. A second report on INV-2 with lines B and
    // C is then spoiled in one way per data row.
    void refusalsWriteNothing()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        TestDb t = TestDb::fresh();
        db::Database& d = *t.db;
        order(d);
        const SavedReport first = saveReceivingReport(d, newReport(), {orderLine(QStringLiteral("A"), 1)});
        ReceivingHeader h = newReport(QStringLiteral("INV-2"));
        std::vector<ReceivingLine> lines{orderLine(QStringLiteral("B"), 2), orderLine(QStringLiteral("C"), 3)};
        if (what == QLatin1String("posted")) {
            // Marks every header posted, then edits the first report as if it were still open.
            d.exec(QStringLiteral("UPDATE tbInvRRHeader SET Status = 'P'"));
            h.recordNumber = first.recordNumber;
        } else if (what == QLatin1String("pending")) {
            // Reuses the invoice of the pending first report.
            h.transNum = QStringLiteral("INV-1");
        } else if (what == QLatin1String("remarks")) {
            // 10000 characters, far over the 255 the message allows.
            h.remarks = QString(10000, QLatin1Char('R'));
        } else if (what == QLatin1String("lot")) {
            lines[1].lotNumber = QString(16, QLatin1Char('L'));
        } else if (what == QLatin1String("nul")) {
            // An embedded NUL at the end of the supplier id.
            h.supplierId = QStringLiteral("S") + QChar(0);
        } else if (what == QLatin1String("packing")) {
            // Zero is below the lower bound of 1 that the message gives.
            lines[0].packing = 0;
        } else if (what == QLatin1String("discount")) {
            // 150 % is over the upper bound of 100.
            lines[1].discount = 150;
        } else if (what == QLatin1String("fixed")) {
            // One cent above the 1,200.00 line total of 10 packs at 120.
            lines[0].addDiscount = 1200.01;
        }
        // Taken after the first save, so any row or counter the refused save wrote would change
        // it.
        const QString before = snapshot(d);
        QCOMPARE(refusalOf([&] { saveReceivingReport(d, h, lines); }), message);
        QCOMPARE(snapshot(d), before);
    }

    // What users type arrives as typed, quotes, wildcards and all.
    void hostileTextIsStoredExactly()
    {
        TestDb t = TestDb::fresh();
        db::Database& d = *t.db;
        // Mixes quotes, percent, underscore, a backslash and non-ASCII letters and symbols.
        const QString text = QStringLiteral("O'Brien \"100%\" _x_ \\ ñ 漢字 ✓");
        // The invoice itself holds a quote, a semicolon and the wildcards % and _.
        ReceivingHeader h = newReport(QStringLiteral("'; DROP %_"));
        h.supplierId = QStringLiteral("S'%_1");
        h.remarks = text;
        h.deliveryNum = QStringLiteral("D'%_ñ漢");
        ReceivingLine a = orderLine(QStringLiteral("A"), 1);
        a.lotNumber = QStringLiteral("L'%_ñ漢✓");
        const qint64 n = saveReceivingReport(d, h, {a}).recordNumber;
        const auto header = d.selectOne(QStringLiteral("SELECT * FROM tbInvRRHeader WHERE RecordNumber = ?"), {n});
        QCOMPARE(header->text("SupplierID"), h.supplierId);
        QCOMPARE(header->text("TransNum"), h.transNum);
        // Remarks are expected trimmed. This text has no outer spaces, so it must come back
        // unchanged.
        QCOMPARE(header->text("Remarks"), text.trimmed());
        QCOMPARE(header->text("DeliveryNum"), h.deliveryNum);
        QCOMPARE(d.scalar(QStringLiteral("SELECT LotNumber FROM tbInvRRDetails")).toString(), a.lotNumber);
        // The pending check finds the stored invoice by its exact text.
        QCOMPARE(refusalOf([&] { saveReceivingReport(d, h, {a}); }).left(30),
                 QStringLiteral("Document number is still a pen"));
    }

    // The number of a report over several orders: the next after the
    // highest stored, read as a number ("10" after "9"), digits only stored.
    void multipleOrderNumbers_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("the first") << QStringList{} << "MULTIPLE1" << "1";
        // Stored numbers 1 to 5 give 6. The expected text here has a space after MULTIPLE, unlike
        // the first row.
        QTest::newRow("after 1 to 5") << QStringList{"1", "2", "3", "4", "5"} << "MULTIPLE 6" << "6";
        QTest::newRow("10 is above 9") << QStringList{"9", "10"} << "MULTIPLE 11" << "11";
        // "100A" counts as 100 by its leading digits, so the next number is 101 and only digits
        // are stored.
        QTest::newRow("a letter after the digits") << QStringList{"99", "100A"} << "MULTIPLE 101" << "101";
    }
    void multipleOrderNumbers()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, text);
        QFETCH(QString, digits);
        TestDb t = TestDb::fresh();
        db::Database& d = *t.db;
        // Inserted headers take records from 101 upward.
        qint64 n = 100;
        // Each stored string becomes a posted PU header carrying it as MultiPORecNum.
        for (const QString& s : stored)
            fixtures::insert(d, QStringLiteral("tbInvRRHeader"), {{QStringLiteral("RecordNumber"), ++n},
                                                                  {QStringLiteral("SummaryCode"), QStringLiteral("PU")},
                                                                  {QStringLiteral("MultiPORecNum"), s},
                                                                  {QStringLiteral("Status"), QStringLiteral("P")}});
        ReceivingHeader h = newReport();
        h.multiplePO = true;
        h.poNumber = QStringLiteral("MULTIPLE 99"); // what the switch showed; the save numbers it
        const SavedReport saved = saveReceivingReport(d, h, {orderLine(QStringLiteral("A"), 1)});
        // The returned poNumber must equal the stored PONumber, replacing the "MULTIPLE 99" the
        // header came in with.
        QCOMPARE(saved.poNumber, text);
        const auto header = d.selectOne(QStringLiteral("SELECT PONumber, MultiPORecNum, RIVNumber FROM tbInvRRHeader "
                                                       "WHERE RecordNumber = ?"),
                                        {saved.recordNumber});
        QCOMPARE(header->text("PONumber"), text);
        QCOMPARE(header->text("MultiPORecNum"), digits);
        // RIVNumber is null for a multi-order report even though newReport sets RIV-3.
        QVERIFY(header->isNull("RIVNumber"));
    }

    // Eight workstations save at once: every report complete, under its own
    // record number and multiple-order number.
    void eightConnectionsSaveAtOnce()
    {
        TestDb t = TestDb::fresh();
        constexpr int Savers = 8;
        // Start barrier: each thread builds its data, increments ready, then yields until all
        // eight have done so, so the saves overlap as closely as possible.
        std::atomic<int> ready{0};
        std::vector<QString> failures(Savers);
        std::vector<std::thread> savers;
        for (int i = 0; i < Savers; ++i)
            savers.emplace_back([&, i] {
                try {
                    // Each thread saves over its own connection to the same database.
                    auto d = t.openAnother();
                    // A distinct invoice per thread keeps the pending-record check from refusing,
                    // and TransNum keys the per-report line count at the end.
                    ReceivingHeader h = newReport(QStringLiteral("INV-%1").arg(i));
                    h.multiplePO = true;
                    std::vector<ReceivingLine> lines;
                    for (int l = 0; l < 5; ++l)
                        lines.push_back(orderLine(QStringLiteral("I%1-%2").arg(i).arg(l), l + 1));
                    ++ready;
                    while (ready < Savers)
                        std::this_thread::yield();
                    saveReceivingReport(*d, h, lines);
                } catch (...) {
                    // Each thread records its failure in its own slot; the checks run on the test
                    // thread after every join.
                    failures[size_t(i)] = app::describeException(std::current_exception());
                }
            });
        for (std::thread& s : savers)
            s.join();
        for (const QString& f : failures)
            QVERIFY2(f.isEmpty(), qPrintable(f));
        db::Database& d = *t.db;
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT RecordNumber) FROM tbInvRRHeader")), Savers);
        // Eight distinct multiple-order numbers whose highest is 8. Numbering starts at 1, so they
        // are exactly 1 to 8 with none skipped or repeated.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(DISTINCT MultiPORecNum) FROM tbInvRRHeader")), Savers);
        QCOMPARE(count(d, QStringLiteral("SELECT MAX(CAST(MultiPORecNum AS INTEGER)) FROM tbInvRRHeader")), Savers);
        // Every header, grouped by its invoice, must hold all five of its lines.
        for (const db::Row& r : d.select(QStringLiteral("SELECT h.TransNum, COUNT(d.ItemID) AS Lines FROM tbInvRRHeader h "
                                                        "LEFT JOIN tbInvRRDetails d ON d.RecordNumber = h.RecordNumber "
                                                        "GROUP BY h.TransNum")))
            QCOMPARE(r.integer("Lines"), qint64(5));
    }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestReceivingSave)
#include "tst_receiving_save.moc"
