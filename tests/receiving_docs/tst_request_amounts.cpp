// The lines of a request for payment without the window: invoices added
// and removed, the next free row, the total and the amount due.
#include "receiving_docs/frmReqPaymentLines.h"

#include <QtTest>

using namespace receiving_docs;

namespace {

// The invoice of report `rr` ("" for none) for `amount`.
InvoiceChoice invoice(const QString& rr, const QString& amount, const QString& po = {})
{
    InvoiceChoice c;
    // The invoice number is "SI-" and the report, or "SI-X" when there is none, so two invoices
    // without a report share one number; the case "without a report" still expects both to take a
    // row.
    c.invoiceNumber = QStringLiteral("SI-") + (rr.isEmpty() ? QStringLiteral("X") : rr);
    c.invoiceDate = QStringLiteral("01/05/2026");
    c.amount = *Money::parse(amount);
    c.rrNumber = rr;
    c.rrDate = QStringLiteral("01/06/2026");
    c.poNumber = po;
    c.poDate = QStringLiteral("12/20/2025");
    return c;
}

// The reports of the rows that hold a line, top down ("-" for "N/A").
QString reports(const RequestLines& lines)
{
    QStringList out;
    // Rows run from 1 to RequestLines::LineRows and rows holding no line are skipped. A line keeps
    // its report as "number / date", and section() keeps the part before the first space, so "R1 /
    // 01/06/2026" gives "R1".
    for (int r = 1; r <= RequestLines::LineRows; ++r)
        if (lines.row(r).isLine())
            out << (lines.row(r).rrNumber == QLatin1String("N/A") ? QStringLiteral("-")
                                                                   : lines.row(r).rrNumber.section(QLatin1Char(' '), 0, 0));
    // With no line at all the join gives "", which is what the "all removed" case expects.
    return out.join(QLatin1Char(' '));
}

} // namespace

// A table of steps played against one RequestLines, then a check of the fields a single added line
// holds; no window is built.
class TestRequestAmounts : public QObject {
    Q_OBJECT

private slots:
    // Steps as the user takes them: "add R1 100" (report R1, or "-" for an
    // invoice without one), "remove 2" (asked and answered Yes, or a row
    // holding no line), "type 90" into the amount due.
    void linesAndAmounts_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("due");
        // Only the outcome of the last "add" step is recorded, named by the position of its value
        // in RequestLines::Added.
        QTest::addColumn<QString>("lastAdd"); // added, listed, full

        // 100 + 200.50 + 1000 = 1,300.50 over rows 1 to 3, so the next free row is 4; the amount
        // due follows the total while nothing is typed.
        const QStringList three{"add R1 100", "add R2 200.50", "add R3 1000"};
        QTest::newRow("three invoices") << three << "R1 R2 R3" << 4 << "1,300.50" << "1,300.50" << "added";
        // Removing row 2 takes its 200.50 away: 1,300.50 - 200.50 = 1,100.00, and R3 moves up so
        // the next free row is 3.
        QTest::newRow("the second removed, the third moves up")
            << three + QStringList{"remove 2"} << "R1 R3" << 3 << "1,100.00" << "1,100.00" << "added";
        QTest::newRow("the next goes to row 3")
            << three + QStringList{"remove 2", "add R4 5"} << "R1 R3 R4" << 4 << "1,105.00" << "1,105.00" << "added";
        // With no lines left, both the total and the amount due are "" rather than "0.00", and the
        // next free row goes back to 1.
        QTest::newRow("all removed: both boxes empty")
            << QStringList{"add R1 100", "add R2 200", "remove 1", "remove 1"} << "" << 1 << "" << "" << "added";
        // Row 5 holds no line, so nothing goes, but the totals are still recomputed and the typed
        // 90 gives way to the total 100.00.
        QTest::newRow("an empty row: nothing removed, the total again")
            << QStringList{"add R1 100", "type 90", "remove 5"} << "R1" << 2 << "100.00" << "100.00" << "added";
        QTest::newRow("a typed amount due stands") << QStringList{"add R1 100", "type 90"} << "R1" << 2 << "100.00"
                                                   << "90" << "added";
        // A new line resets the typed amount due: 100 + 200 = 300.00.
        QTest::newRow("until the lines change") << QStringList{"add R1 100", "type 90", "add R2 200"} << "R1 R2" << 3
                                                << "300.00" << "300.00" << "added";
        // The second add of R1 is refused as "listed", and the one line stays.
        QTest::newRow("a report listed already") << QStringList{"add R1 100", "add R1 100"} << "R1" << 2 << "100.00"
                                                 << "100.00" << "listed";
        QTest::newRow("without a report: N/A, never a duplicate")
            << QStringList{"add - 50", "add - 60"} << "- -" << 3 << "110.00" << "110.00" << "added";
        // Ten adds of 1 each. The case expects nine rows holding lines, next row 10, and "full"
        // for the tenth add.
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << QStringLiteral("add R%1 1").arg(i);
        QTest::newRow("a tenth refused") << ten << "R1 R2 R3 R4 R5 R6 R7 R8 R9" << 10 << "9.00" << "9.00" << "full";
    }
    void linesAndAmounts()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, lines);
        QFETCH(int, next);
        QFETCH(QString, total);
        QFETCH(QString, due);
        QFETCH(QString, lastAdd);
        RequestLines l;
        // Starts as Added, so a case with no add step would compare as "added".
        RequestLines::Added added = RequestLines::Added::Added;
        for (const QString& step : steps) {
            // Words are read by position without checks: "add" needs two more words, while
            // "remove" and "type" need one.
            const QStringList w = step.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("add")) {
                added = l.add(invoice(w[1] == QLatin1String("-") ? QString() : w[1], w[2]));
            } else if (w[0] == QLatin1String("remove")) {
                // The totals are recomputed after every remove, even when the row held no line, so
                // the checks below see them refreshed.
                l.remove(w[1].toInt());
                l.recomputeTotals();
            } else {
                // Any step that is neither "add" nor "remove" is typed text for the amount due.
                l.setAmountDue(w[1]);
            }
        }
        QCOMPARE(reports(l), lines);
        QCOMPARE(l.nextRow(), next);
        QCOMPARE(l.total(), total);
        QCOMPARE(l.amountDue(), due);
        // The name is picked by the enum's integer value, so Added must count as 0, listed as 1
        // and full as 2.
        const char* names[] = {"added", "listed", "full"};
        QCOMPARE(QLatin1String(names[int(added)]), lastAdd);
    }

    // What a line holds of its invoice.
    void anInvoiceAsALine()
    {
        RequestLines l;
        // "1234.5" reads back as "1,234.50". Invoice, report and order each become "number /
        // date", and the PO here is "PO-7".
        l.add(invoice(QStringLiteral("PH0000001"), QStringLiteral("1234.5"), QStringLiteral("PO-7")));
        l.add(invoice(QStringLiteral("PH0000002"), QStringLiteral("1")));
        const RequestLine& first = l.row(1);
        QCOMPARE(first.invoice, QStringLiteral("SI-PH0000001 / 01/05/2026"));
        QCOMPARE(first.rrNumber, QStringLiteral("PH0000001 / 01/06/2026"));
        QCOMPARE(first.poNumber, QStringLiteral("PO-7 / 12/20/2025"));
        // A line taken from an invoice holds "N/A" for the CBP number.
        QCOMPARE(first.cbpNumber, QStringLiteral("N/A"));
        QCOMPARE(amountText(*first.amount), QStringLiteral("1,234.50"));
        // An invoice without a PO number gives "N/A" rather than " / date".
        QCOMPARE(l.row(2).poNumber, QStringLiteral("N/A"));
        // CheckFlexGrid finds a listed report by the full "number / date" text that a line holds.
        QVERIFY(l.CheckFlexGrid(QStringLiteral("PH0000002 / 01/06/2026")));
    }
};

// Runs without a widget application, since RequestLines needs no window.
QTEST_GUILESS_MAIN(TestRequestAmounts)
#include "tst_request_amounts.moc"
