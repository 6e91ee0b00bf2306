// Requests for payment in the database, on both engines: the invoices a
// request may take, the save of header and lines (numbers, one
// transaction, posted requests, eight savers at once, whatever text is
// typed), and posting and deleting as claims.
#include "PostingScene.h"

#include "receiving_docs/req_payment_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/TwoStations.h"

#include <QtTest>

using namespace postingtest;
using namespace receiving_docs;

namespace {

// The tables a save writes. A snapshot of all three must not change when a save fails or is
// refused; tbInvCounter is among them, so a number taken and kept would show.
const QStringList Written{QStringLiteral("tbInvReqPaymentHeader"), QStringLiteral("tbInvReqPaymentDetails"),
                          QStringLiteral("tbInvCounter")};

// A request header; number 0 means a new request, and any other number edits that stored request.
RequestHeader header(qint64 number = 0)
{
    RequestHeader h;
    h.recordNumber = number;
    h.payee = QStringLiteral("MEDSUPPLY INC.");
    h.tinNumber = QStringLiteral("123-456");
    // The amount due is kept as text, and numbersAndLines reads back "1,234.00" unchanged.
    h.amountDue = QStringLiteral("1,234.00");
    h.datePrepared = QDate(2026, 3, 1);
    h.dueDate = QDate(2026, 3, 31);
    h.specialInstructions = QStringLiteral("PAY BY CHECK");
    h.requestedBy = QStringLiteral("E1");
    h.rfpNumber = QStringLiteral("RFP-1");
    h.supplierId = Supplier;
    return h;
}

// A request line whose report text is "rr / 03/02/2026"; both PO and CBP are "N/A".
RequestLine requestLine(const QString& rr, const QString& amount)
{
    RequestLine l;
    l.invoice = QStringLiteral("SI-") + rr + QStringLiteral(" / 03/01/2026");
    l.rrNumber = rr + QStringLiteral(" / 03/02/2026");
    l.poNumber = QStringLiteral("N/A");
    l.cbpNumber = QStringLiteral("N/A");
    l.amount = *Money::parse(amount);
    return l;
}


// A receiving report of S1 at the pharmacy received on the day, with its
// report number.
void report(Scene& s, qint64 n, const QString& rr, const QDate& received, const QVariantMap& columns = {})
{
    // The last figures of its two lines, 100 and 34.5, add to the 134.50 at which an uncorrected
    // report is offered.
    fixtures::Report r = document(n, {line(QStringLiteral("A1"), 2, 1, 50, 100), line(QStringLiteral("A1"), 1, 1, 34.5, 34.5)});
    r.rrNumber = rr;
    // Posted, since a report whose Status is null is not offered (report 3 below).
    r.status = QStringLiteral("P");
    r.transDate = QDateTime(received, QTime(10, 30));
    fixtures::addReport(s.db(), r);
    // Each extra column is set after the insert. The key goes into the text as a column name and
    // only the value is bound, so keys come from these tests alone.
    for (auto it = columns.begin(); it != columns.end(); ++it)
        s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET %1 = ? WHERE RecordNumber = ?").arg(it.key()),
                    {it.value(), n});
}

} // namespace

// The request procedures run directly on the scene's database, with no window.
class TestRequestSave : public QObject {
    Q_OBJECT

private slots:
    // The supplier's posted receiving reports that are not corrections,
    // with their invoice and order dates and amounts; a report on a line
    // of another request is left out, one on the request being edited is
    // not.
    void theInvoicesARequestMayTake()
    {
        Scene s;
        fixtures::addItem(s.db(), QStringLiteral("A1"));
        fixtures::addSupplier(s.db(), QStringLiteral("S2"), QStringLiteral("OTHER"));
        // Reports 3 to 6 each break one rule: no status, a correction, supplier S2, and a summary
        // code other than the "PU" asked for. That leaves 1 and 2.
        report(s, 1, QStringLiteral("PH0000001"), QDate(2026, 3, 2),
               {{QStringLiteral("InvoiceDate"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                {QStringLiteral("PODate"), QDateTime(QDate(2026, 2, 20), QTime(0, 0))}});
        report(s, 2, QStringLiteral("PH0000002"), QDate(2026, 3, 3));
        report(s, 3, QStringLiteral("PH0000003"), QDate(2026, 3, 4), {{QStringLiteral("Status"), QVariant()}});
        report(s, 4, QStringLiteral("PH0000004"), QDate(2026, 3, 5), {{QStringLiteral("CorrectionEntry"), 1}});
        report(s, 5, QStringLiteral("PH0000005"), QDate(2026, 3, 6), {{QStringLiteral("SupplierID"), QStringLiteral("S2")}});
        report(s, 6, QStringLiteral("PH0000006"), QDate(2026, 3, 7), {{QStringLiteral("SummaryCode"), QStringLiteral("RS")}});
        // Two rows come back, in record order: report 1, then report 2.
        const std::vector<db::Row> all = sp_inv_ReqPayment_Invoice(s.db(), Supplier, QStringLiteral("PU"));
        QCOMPARE(int(all.size()), 2);
        const InvoiceChoice first = invoiceChoiceOf(all[0]);
        QCOMPARE(first.invoiceNumber, QStringLiteral("INV-1"));
        QCOMPARE(first.invoiceDate, QStringLiteral("03/01/2026"));
        QCOMPARE(first.amount.toString(2), QStringLiteral("134.50"));
        // The key is the report number and the date received, "PH0000001 / 03/02/2026", in the
        // form a line stores in rrNumber.
        QCOMPARE(first.key(), QStringLiteral("PH0000001 / 03/02/2026"));
        QCOMPARE(first.poNumber, QStringLiteral("PO-7"));
        QCOMPARE(first.poDate, QStringLiteral("02/20/2026"));
        QCOMPARE(all[1].integer("RecordNumber"), qint64(2));

        RequestLine asked = requestLine(QStringLiteral("PH0000001"), QStringLiteral("134.50"));
        // The line takes the key as its report text, which ties report 1 to the saved request.
        asked.rrNumber = first.key();
        const qint64 request = saveRequestPayment(s.db(), header(), {asked}, QStringLiteral("CLERK01"));
        // Report 1 is now on a line of another request, so one is offered; given the request's own
        // number, both are offered again.
        QCOMPARE(int(sp_inv_ReqPayment_Invoice(s.db(), Supplier, QStringLiteral("PU")).size()), 1);
        QCOMPARE(int(sp_inv_ReqPayment_Invoice(s.db(), Supplier, QStringLiteral("PU"), request).size()), 2);
    }

    // A report is offered at what it received less what its posted
    // corrections took back; one taken back in full is not offered, and a
    // pending correction takes nothing back yet. Each correction is given
    // as its total and "P" (posted) or "-" (pending).
    void aCorrectedReportIsOfferedAtWhatItKept_data()
    {
        QTest::addColumn<QStringList>("corrections");
        QTest::addColumn<QString>("offered"); // "" when not offered

        // 134.50 - 34.50 = 100.00; a further -50 gives 50.00; a pending -50 leaves 100.00; -100
        // and -34.50 leave 0, and the report is dropped.
        QTest::newRow("no correction") << QStringList{} << "134.50";
        QTest::newRow("one posted correction") << QStringList{"-34.50 P"} << "100.00";
        QTest::newRow("two posted corrections") << QStringList{"-34.50 P", "-50 P"} << "50.00";
        QTest::newRow("a pending correction takes nothing yet") << QStringList{"-34.50 P", "-50 -"} << "100.00";
        QTest::newRow("taken back in full") << QStringList{"-100 P", "-34.50 P"} << "";
    }
    void aCorrectedReportIsOfferedAtWhatItKept()
    {
        QFETCH(QStringList, corrections);
        QFETCH(QString, offered);
        Scene s;
        fixtures::addItem(s.db(), QStringLiteral("A1"));
        report(s, 1, QStringLiteral("PH0000001"), QDate(2026, 3, 2));
        report(s, 2, QStringLiteral("PH0000002"), QDate(2026, 3, 3)); // another report, never corrected
        // Corrections are numbered from 10, clear of reports 1 and 2.
        qint64 n = 10;
        for (const QString& c : corrections) {
            const QStringList w = c.split(QLatin1Char(' '));
            // One line whose last figure is the correction's total, such as -34.50.
            fixtures::Report r = document(n, {line(QStringLiteral("A1"), -1, 1, 0, w[0].toDouble())});
            r.correction = true;
            r.rrNumber = QStringLiteral("PH0000001");
            // A pending correction has a null Status.
            r.status = w[1] == QLatin1String("P") ? QVariant(QStringLiteral("P")) : QVariant();
            fixtures::addReport(s.db(), r);
            // OldRecordNumber 1 ties the correction to report 1; n is bound first and then
            // incremented for the next one.
            s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET OldRecordNumber = 1 WHERE RecordNumber = ?"), {n++});
        }
        QStringList listed;
        for (const db::Row& r : sp_inv_ReqPayment_Invoice(s.db(), Supplier, QStringLiteral("PU"))) {
            const InvoiceChoice c = invoiceChoiceOf(r);
            listed << c.rrNumber + QLatin1Char(' ') + c.amount.toString(2);
        }
        QStringList expected;
        if (!offered.isEmpty())
            expected << QStringLiteral("PH0000001 ") + offered;
        // Report 2 is always offered last, at its full 134.50.
        expected << QStringLiteral("PH0000002 134.50");
        QCOMPARE(listed, expected);
    }

    // A new request takes 1 in an empty table, then the highest stored
    // plus 1; an edited request keeps its number, its lines replaced.
    void numbersAndLines()
    {
        Scene s;
        // An empty table gives number 1.
        QCOMPARE(saveRequestPayment(s.db(), header(), {requestLine(QStringLiteral("R1"), QStringLiteral("10"))}, {}),
                 qint64(1));
        // Row 41 is inserted directly and the next save gets 42: the highest stored plus one, not
        // a count of saves.
        fixtures::insert(s.db(), QStringLiteral("tbInvReqPaymentHeader"),
                         {{QStringLiteral("RecordNumber"), 41}, {QStringLiteral("SupplierID"), Supplier}});
        QCOMPARE(saveRequestPayment(s.db(), header(), {}, {}), qint64(42));
        // Saving with header(1) edits request 1 and returns its number.
        const qint64 n = saveRequestPayment(
            s.db(), header(1),
            {requestLine(QStringLiteral("R2"), QStringLiteral("1234")), requestLine(QStringLiteral("R3"), QStringLiteral("0.5"))},
            QStringLiteral("CLERK01"));
        QCOMPARE(n, qint64(1));
        // The old R1 line is gone, and R2 and R3 follow in RowID order.
        QCOMPARE(s.column(QStringLiteral("SELECT RRNumber FROM tbInvReqPaymentDetails WHERE RecordNumber = 1 ORDER BY RowID")),
                 QStringLiteral("R2 / 03/02/2026 R3 / 03/02/2026"));
        QCOMPARE(s.column(QStringLiteral("SELECT Amount FROM tbInvReqPaymentDetails WHERE RecordNumber = 1 ORDER BY RowID")),
                 QStringLiteral("1234 0.5"));
        // Every line takes the user ID given as the last argument.
        QCOMPARE(s.column(QStringLiteral("SELECT UserID FROM tbInvReqPaymentDetails WHERE RecordNumber = 1")),
                 QStringLiteral("CLERK01 CLERK01"));
        const auto h = requestPaymentHeader(s.db(), 1);
        QCOMPARE(h->text("AmountDue"), QStringLiteral("1,234.00"));
        QCOMPARE(h->dateTime("DueDate").date(), QDate(2026, 3, 31));
        // A saved request has a null Status until it is posted.
        QVERIFY(h->isNull("Status"));
        QCOMPARE(h->text("SupplierID"), Supplier);
    }

    // A failing line keeps the request as it was, its old lines included;
    // a new request that fails leaves no number used.
    void aFailedSaveLeavesTheRequestAsItWas()
    {
        Scene s;
        const qint64 n = saveRequestPayment(
            s.db(), header(),
            {requestLine(QStringLiteral("R1"), QStringLiteral("10")), requestLine(QStringLiteral("R2"), QStringLiteral("20"))},
            {});
        const QStringList before = testsupport::snapshot(s.db(), Written);
        // From here on, inserts into the details table fail, so a save can fail after writing its
        // header.
        testsupport::failWrites(s.db(), QStringLiteral("tbInvReqPaymentDetails"), QStringLiteral("INSERT"));
        RequestHeader changed = header(n);
        changed.payee = QStringLiteral("SOMEONE ELSE");
        // An edit and a new request both fail with the injected message.
        QVERIFY(testsupport::failureOf([&] {
                    saveRequestPayment(s.db(), changed, {requestLine(QStringLiteral("R3"), QStringLiteral("30"))}, {});
                }).contains(QStringLiteral("injected failure")));
        QVERIFY(testsupport::failureOf([&] {
                    saveRequestPayment(s.db(), header(), {requestLine(QStringLiteral("R4"), QStringLiteral("40"))}, {});
                }).contains(QStringLiteral("injected failure")));
        // Nothing changed: request 1 keeps its payee and its R1 and R2 lines, and the counter is
        // as it was.
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
        testsupport::stopFailing(s.db(), QStringLiteral("tbInvReqPaymentDetails"));
        // After the failures the next new request gets n + 1, so the failed new save used up no
        // number.
        QCOMPARE(saveRequestPayment(s.db(), header(), {}, {}), n + 1);
    }

    // A posted request is never rewritten, by the save or by the header
    // procedure itself.
    void aPostedRequestIsRefused()
    {
        Scene s;
        const qint64 n = saveRequestPayment(s.db(), header(), {requestLine(QStringLiteral("R1"), QStringLiteral("10"))}, {});
        QCOMPARE(postRequestPayment(s.db(), n), Outcome::Done);
        const QStringList before = testsupport::snapshot(s.db(), Written);
        // The save and the header procedure refuse with the same message and write nothing.
        QCOMPARE(testsupport::failureOf([&] { saveRequestPayment(s.db(), header(n), {}, {}); }),
                 QStringLiteral("This document has already been posted."));
        QCOMPARE(testsupport::failureOf([&] { sp_Inv_InsertUpdate_RequestPaymentHeader(s.db(), header(n)); }),
                 QStringLiteral("This document has already been posted."));
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
    }

    // Posting and deleting claim the request: posted once, deleted only
    // while pending, with its lines.
    void postAndDeleteClaimTheRequest()
    {
        Scene s;
        const qint64 posted = saveRequestPayment(s.db(), header(), {requestLine(QStringLiteral("R1"), QStringLiteral("1"))}, {});
        const qint64 pending = saveRequestPayment(s.db(), header(), {requestLine(QStringLiteral("R2"), QStringLiteral("2"))}, {});
        QCOMPARE(postRequestPayment(s.db(), posted), Outcome::Done);
        // A second post reports AlreadyPosted; deleting the posted request does too, while the
        // pending one is deleted.
        QCOMPARE(postRequestPayment(s.db(), posted), Outcome::AlreadyPosted);
        QCOMPARE(deleteRequestPayment(s.db(), posted), Outcome::AlreadyPosted);
        QCOMPARE(deleteRequestPayment(s.db(), pending), Outcome::Done);
        // || joins number and status, so exactly one row, such as "1P", remains.
        QCOMPARE(s.column(QStringLiteral("SELECT RecordNumber || Status FROM tbInvReqPaymentHeader")),
                 QStringLiteral("%1P").arg(posted));
        // The pending request's lines went with it; only the posted one's remain.
        QCOMPARE(s.column(QStringLiteral("SELECT RecordNumber FROM tbInvReqPaymentDetails")), QString::number(posted));
        // The posted list holds the one request, and the pending list is empty.
        QCOMPARE(int(sp_Inv_LoadRequestPaymentHeaderPosted(s.db()).size()), 1);
        QCOMPARE(int(sp_Inv_LoadRequestPaymentHeader(s.db()).size()), 0);
    }

    // Eight stations save new requests at once: every one whole, each its
    // own number.
    void eightSaversAtOnce()
    {
        Scene s;
        // 8 stations times 3 rounds is 24 saves, each on the station's own connection.
        constexpr int Savers = 8;
        constexpr int Rounds = 3;
        const QStringList failures =
            testsupport::stations(s.t.spec, Savers, Rounds, [](int station, int round, db::Database& own) {
                RequestHeader h = header();
                // The RFP number tells each save apart, such as "3-2" for station 3, round 2.
                h.rfpNumber = QStringLiteral("%1-%2").arg(station).arg(round);
                saveRequestPayment(own, h,
                                   {requestLine(QStringLiteral("R1"), QStringLiteral("1")),
                                    requestLine(QStringLiteral("R2"), QStringLiteral("2"))},
                                   {});
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // 24 distinct numbers with the highest at 24 means numbers 1 to 24, with no gap and no
        // number shared; each request has its two lines, 48 in all.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(DISTINCT RecordNumber) FROM tbInvReqPaymentHeader")),
                 double(Savers * Rounds));
        QCOMPARE(s.number(QStringLiteral("SELECT MAX(RecordNumber) FROM tbInvReqPaymentHeader")), double(Savers * Rounds));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvReqPaymentDetails")), double(2 * Savers * Rounds));
    }

    // Whatever is typed reaches the database as typed, or is refused with
    // a message naming the box; never a database error.
    void typedText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refused");
        // Quotes, a statement separator and a comment mark must be stored exactly as typed.
        const QString quotes = QStringLiteral("O'Brien \"Q\" ''; DROP TABLE tbInvReqPaymentHeader; --");
        const QString wild = QStringLiteral("100% _off_");
        const QString unicode = QStringLiteral("Ñiño 東京 €");
        // 10,000 characters, far over the 255 allowed for payee and special instructions.
        const QString long10k(10000, QLatin1Char('x'));
        // Quotes, wildcards and unicode are each tried in both payee and special instructions, and
        // each is accepted.
        for (const char* field : {"payee", "special"}) {
            QTest::addRow("%s quotes", field) << field << quotes << "";
            QTest::addRow("%s wildcards", field) << field << wild << "";
            QTest::addRow("%s unicode", field) << field << unicode << "";
        }
        QTest::newRow("payee of 10,000 characters") << "payee" << long10k
                                                    << "PAYEE may hold at most 255 characters...";
        QTest::newRow("instructions of 10,000 characters")
            << "special" << long10k << "SPECIAL INSTRUCTIONS may hold at most 255 characters...";
        QTest::newRow("TIN quotes") << "tin" << QStringLiteral("12'3\"%_") << "";
        // 21 nines, one over the TIN limit of 20.
        QTest::newRow("TIN too long") << "tin" << QString(21, QLatin1Char('9')) << "TIN may hold at most 20 characters...";
        // Words are accepted as the amount due, while figures are held to the money limit below.
        QTest::newRow("amount due of words") << "due" << QStringLiteral("ONE THOUSAND'") << "";
        // A figure is an amount, held to the money limit as every amount is.
        QTest::newRow("amount due of twenty 9s") << "due" << QString(20, QLatin1Char('9'))
                                                 << "AMOUNT DUE must be less than 1,000,000,000,000...";
        QTest::newRow("amount due 1E308") << "due" << QStringLiteral("1E308")
                                          << "AMOUNT DUE must be less than 1,000,000,000,000...";
        // Just under 1,000,000,000,000, so it is stored.
        QTest::newRow("amount due below the limit") << "due" << QStringLiteral("999,999,999,999.99") << "";
        QTest::newRow("RFP unicode") << "rfp" << QStringLiteral("RFP-Ñ") << "";
        QTest::newRow("a line's CBP quotes") << "cbp" << QStringLiteral("CBP 'A' / 100%") << "";
        // 41 characters, one over 40; the message names the line by its number, 1.
        QTest::newRow("a line's CBP too long") << "cbp" << QString(41, QLatin1Char('C'))
                                               << "CBP #/Date of line 1 may hold at most 40 characters...";
    }
    void typedText()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refused);
        Scene s;
        RequestHeader h = header();
        RequestLine l = requestLine(QStringLiteral("R1"), QStringLiteral("1"));
        // Maps each field to the member it fills and to the column read back below, where h is the
        // header and d its details.
        const QHash<QString, std::pair<QString*, const char*>> boxes{
            {QStringLiteral("payee"), {&h.payee, "h.Payee"}},
            {QStringLiteral("special"), {&h.specialInstructions, "h.SpecialInstructiions"}},
            {QStringLiteral("tin"), {&h.tinNumber, "h.TinNumber"}},
            {QStringLiteral("due"), {&h.amountDue, "h.AmountDue"}},
            {QStringLiteral("rfp"), {&h.rfpNumber, "h.RFPNumber"}},
            {QStringLiteral("cbp"), {&l.cbpNumber, "d.CBPNumber"}}};
        *boxes[field].first = value;
        const QString column = QLatin1String(boxes[field].second);
        // failureOf gives "" when the save succeeds, so an empty refused means the save must go
        // through.
        QCOMPARE(testsupport::failureOf([&] { saveRequestPayment(s.db(), h, {l}, {}); }), refused);
        if (!refused.isEmpty()) {
            // A refused save leaves no header at all.
            QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvReqPaymentHeader")), 0.0);
            return;
        }
        // The one header joined to its one line gives the stored value, which must equal the typed
        // text.
        QCOMPARE(s.value(QStringLiteral("SELECT %1 FROM tbInvReqPaymentHeader h JOIN tbInvReqPaymentDetails d "
                                        "ON d.RecordNumber = h.RecordNumber")
                             .arg(column))
                     .toString(),
                 value);
    }
};

// No widgets needed; the procedures work on the database alone.
QTEST_GUILESS_MAIN(TestRequestSave)
#include "tst_request_save.moc"
