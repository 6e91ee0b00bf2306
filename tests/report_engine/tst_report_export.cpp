/*
 * Renders a grouped stock report from a fixture database and checks what the export functions
 * write from the rendered document. The first test checks an xlsx package whose worksheet has 1 +
 * 48 rows and whose cells carry text, date, number and money types. The second checks a plain-text
 * dump whose page breaks and totals follow the pages, and a PDF with one page object per page.
 * Each test builds a fresh database, and both write their files into one temporary directory owned
 * by the test object.
 */
#include "StockFixture.h"
#include "ZipReader.h"
#include "report_engine/Export.h"
#include "report_engine/Painter.h"
#include "support/TestDb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestDb;

namespace {
// Gives an empty array when the file cannot be opened, so a missing export fails the signature
// checks instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cells of one row of a worksheet: reference -> the <c> element.
QHash<QString, QString> cellsOf(const QString& sheet, int row)
{
    QHash<QString, QString> out;
    // Group 1 is the column letters and group 2 the row number of the r attribute; a cell is
    // either self-closing or runs to the first </c>, because the lazy match keeps neighbouring
    // cells apart.
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+)(\\d+)\"[^>]*?(?:/>|>.*?</c>)"));
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        // Compares whole numbers, so asking for row 2 does not pick up cells of rows 12 or 20.
        if (m.captured(2).toInt() == row)
            out.insert(m.captured(1), m.captured(0));
    }
    return out;
}
} // namespace

class TestReportExport : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Loads the stock fixture with 24, opens the grouped layout against that database and renders
    // it once with a fixed company name.
    std::shared_ptr<const report::Document> grouped(TestDb& t)
    {
        stockfixture::load(*t.db, 24);
        auto r = stockfixture::open(QStringLiteral("grouped.rpt"), *t.db);
        r->setCompanyName(QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER"));
        return r->render();
    }

private slots:
    void spreadsheetHasOneTypedRowPerDetailLine()
    {
        TestDb t = TestDb::fresh();
        const auto doc = grouped(t);
        const QString path = dir.filePath(QStringLiteral("stock.xlsx"));
        report::exportSpreadsheet(*doc, path);
        const QByteArray zip = readAll(path);
        // Every zip archive starts with the local file header signature PK 03 04.
        QVERIFY(zip.startsWith("PK\x03\x04"));
        const QString sheet = QString::fromUtf8(ziptest::entry(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
        const QString strings = QString::fromUtf8(ziptest::entry(zip, QStringLiteral("xl/sharedStrings.xml")));
        // On failure, lists the archive's entry names so a misplaced worksheet shows what was
        // written.
        QVERIFY2(!sheet.isEmpty(), qPrintable(ziptest::entries(zip).join(QLatin1Char(' '))));

        // The trailing space in the pattern keeps other elements whose names start with "row" out
        // of the count.
        QCOMPARE(sheet.count(QStringLiteral("<row ")), 1 + 48);
        for (const char* caption : {"Location", "Item", "Name", "Expiry", "On Hand", "Cost"})
            QVERIFY2(strings.contains(QStringLiteral("<t>%1</t>").arg(QLatin1String(caption))), caption);
        // The running column is excluded from the export, so its caption must not reach the shared
        // strings.
        QVERIFY(!strings.contains(QStringLiteral("Running"))); // export="false"

        // Row 2 is ITM001 at the warehouse: text, date, number, money.
        const auto row = cellsOf(sheet, 2);
        QCOMPARE(row.size(), 6);
        // t="s" marks a shared-string cell, which is how a text value is stored.
        QVERIFY(row[QStringLiteral("A")].contains(QStringLiteral("t=\"s\"")));
        // Spreadsheet date serials count days from 1899-12-30, so 2025-01-02 is serial 45659.
        const QString serial = QString::number(QDate(1899, 12, 30).daysTo(QDate(2025, 1, 2)));
        QVERIFY2(row[QStringLiteral("D")].contains(QStringLiteral("<v>%1</v>").arg(serial)), qPrintable(row[QStringLiteral("D")]));
        // A style index is needed for the serial to show as a date rather than a plain number.
        QVERIFY(row[QStringLiteral("D")].contains(QStringLiteral(" s=\"")));
        QVERIFY2(row[QStringLiteral("E")].contains(QStringLiteral("<v>1</v>")), qPrintable(row[QStringLiteral("E")]));
        // The quantity must be stored as a number, not as a shared string.
        QVERIFY(!row[QStringLiteral("E")].contains(QStringLiteral("t=\"s\"")));
        QVERIFY2(row[QStringLiteral("F")].contains(QStringLiteral("<v>1.1</v>")), qPrintable(row[QStringLiteral("F")]));
    }

    void textAndPdfFollowThePages()
    {
        TestDb t = TestDb::fresh();
        const auto doc = grouped(t);
        const QString text = report::documentText(*doc);
        // A form feed separates pages, so n pages give n - 1 of them.
        QCOMPARE(text.count(QLatin1Char('\f')), doc->pageCount() - 1);
        QVERIFY(text.contains(QStringLiteral("Page 1 of %1").arg(doc->pageCount())));
        // The total stands under its headings: On Hand and Cost.
        QVERIFY2(text.contains(QStringLiteral("Grand Total\t\t\t900\t660.00\n")), qPrintable(text.right(300)));
        // Unlike the spreadsheet, the text holds formatted values: the expiry as month/day/year
        // and the cost with two decimals.
        QVERIFY(text.contains(QStringLiteral("ITM001\tItem 001\t01/02/2025\t1\t1.10\t1\n")));

        const QString pdf = dir.filePath(QStringLiteral("stock.pdf"));
        report::writePdf(*doc, pdf);
        const QByteArray bytes = readAll(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        // Requiring a character other than 's' after /Page skips the /Pages tree node, leaving one
        // match per page object.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        QCOMPARE(int(QString::fromLatin1(bytes).count(page)), doc->pageCount());
    }
};

QTEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
