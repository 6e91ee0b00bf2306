// The health department's stock file from its rows, to the byte: the
// golden file of two rows, each value as the file writes it, the rows it
// refuses (naming the drug and the column, never the value), and its
// length in lines.
#include "app/ErrorHandling.h"
#include "reports/doh_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

using reports::DohRow;

namespace {

// Builds a row that passes every check, so a test can change one field and see only that field's
// effect. The row number is a parameter so tests can vary its type and size.
DohRow plainRow(const QVariant& row = 1)
{
    // The quotation mark is the ct that quotes the row's id attribute. The last two values are
    // what a refusal names as the item's code and name.
    return {QStringLiteral("\""), row, QStringLiteral("NVMC"), QStringLiteral("DOH0001"), QStringLiteral("12.50"),
            QStringLiteral("8.25"), QStringLiteral("2024-03-01"), QStringLiteral("40"), QStringLiteral("NVMCUPLOAD"),
            QStringLiteral("S3CRET"), QStringLiteral("10001"), QStringLiteral("PARACETAMOL 500MG")};
}

// The lines of the file; none when a line does not end in CR LF.
QList<QByteArray> linesOf(const QByteArray& file)
{
    // Splitting on LF alone leaves each line's CR at its end, to be checked below. A file that
    // ends in CR LF leaves an empty last piece.
    QList<QByteArray> lines = file.split('\n');
    // A non-empty last piece means the final line had no line break, so the whole file yields an
    // empty list and any size comparison fails.
    if (!lines.takeLast().isEmpty())
        return {};
    for (QByteArray& line : lines) {
        // A bare LF anywhere fails the same way, so a correct line count also proves that every
        // break is CR LF.
        if (!line.endsWith('\r'))
            return {};
        // Drops the CR so lines compare against plain text.
        line.chop(1);
    }
    return lines;
}

// What the refusal says; "" when the file was made.
QString refusalOf(const std::vector<DohRow>& rows)
{
    // Only an AppError is turned into text; any other exception escapes and fails the test.
    try {
        // The bytes are discarded; only whether the call throws matters.
        reports::dohFileBytes(rows);
        return {};
    } catch (const app::AppError& e) {
        return e.description();
    }
}

} // namespace

class TestDohFile : public QObject {
    Q_OBJECT

private slots:
    // Two rows with blanks around a value, a blank inside one, numbers, a
    // date and a NULL: the file to the byte.
    void theGoldenFile()
    {
        // The first row gives a double, a QDate, an int and a NULL password, with blanks around
        // and inside values. The second gives the same kinds as strings, so the golden file fixes
        // how each type is written.
        const std::vector<DohRow> rows{
            {QStringLiteral("\""), 1, QStringLiteral("  NVMC  "), QStringLiteral("DOH 0001"), 12.5, QStringLiteral("8.25"),
             QDate(2024, 3, 1), 40, QStringLiteral(" NVMCUPLOAD"), QVariant(), QString(), QString()},
            {QStringLiteral("\""), QStringLiteral("2"), QStringLiteral("NVMC"), QStringLiteral("DOH0002"),
             QStringLiteral("0.00"), QStringLiteral("3.10"), QStringLiteral("2024-03-01"), QStringLiteral("12.5"),
             QStringLiteral("NVMCUPLOAD"), QStringLiteral("S3CRET"), QString(), QString()},
        };
        // The path is taken under INVENTORY_SOURCE_DIR, which the test run must set; if the file
        // cannot be opened, the QVERIFY stops the test.
        QFile golden(QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR"))
                         .filePath(QStringLiteral("tests/reports/golden/doh_d_bal_two_rows.xml")));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // The comparison is byte for byte, so line endings, indentation, encoding and escaping
        // must all match the golden file.
        QCOMPARE(reports::dohFileBytes(rows), golden.readAll());
    }

    // One row's password element as the file writes its value.
    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("element");
        QTest::newRow("blanks at either end removed, inner ones kept") << QVariant(QStringLiteral("  A  B ")) << QByteArray("A  B");
        QTest::newRow("NULL: an empty element") << QVariant() << QByteArray();
        // Only &, < and > become entities; in element text both quote characters are written
        // unchanged, as the next case checks.
        QTest::newRow("& < > as entities") << QVariant(QStringLiteral("P&S<1>")) << QByteArray("P&amp;S&lt;1&gt;");
        QTest::newRow("a quotation mark and an apostrophe as they are") << QVariant(QStringLiteral("\"O'NEIL\""))
                                                                        << QByteArray("\"O'NEIL\"");
        // U+00A0 is not the ASCII blank, so trimming leaves it in place, and it is written as the
        // UTF-8 bytes C2 A0.
        QTest::newRow("other white space than the blank kept")
            << QVariant(QStringLiteral("\u00a0N\u00a0")) << QByteArray("\xc2\xa0N\xc2\xa0");
        QTest::newRow("a non-ASCII letter in UTF-8") << QVariant(QStringLiteral("PEÑA")) << QByteArray("PE\xc3\x91" "A");
        // The two QChars form one character above U+FFFF, which must come out as a single
        // four-byte UTF-8 sequence, not two three-byte ones.
        QTest::newRow("a character above U+FFFF, a whole surrogate pair")
            << QVariant(QStringLiteral("NV") + QChar(0xD83D) + QChar(0xDE00)) << QByteArray("NV\xf0\x9f\x98\x80");
        // U+FFFD is written as it is, while U+FFFE and U+FFFF are refused, as the refusal cases
        // check.
        QTest::newRow("U+FFFD, the last character below U+FFFE")
            << QVariant(QString(QChar(0xFFFD))) << QByteArray("\xef\xbf\xbd");
        // Whole doubles lose their ".0", and very large or very small values are written in full
        // decimals rather than exponent form.
        QTest::newRow("a whole number") << QVariant(12.0) << QByteArray("12");
        QTest::newRow("a decimal number") << QVariant(12.5) << QByteArray("12.5");
        QTest::newRow("a large number: no exponent") << QVariant(1e20) << QByteArray("100000000000000000000");
        QTest::newRow("a small number: no exponent") << QVariant(0.0001) << QByteArray("0.0001");
        QTest::newRow("a date") << QVariant(QDate(2024, 2, 29)) << QByteArray("2024-02-29");
    }
    void values()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, element);
        DohRow row = plainRow();
        row.DOHPassword = value;
        const QList<QByteArray> lines = linesOf(reports::dohFileBytes({row}));
        // A one-row file has 15 lines: the two head lines, the twelve lines of the row, and the
        // closing tag. Index 11 is the password line, indented by ten blanks.
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[11], QByteArray(10, ' ') + "<password>" + element + "</password>");
    }

    // The ct picks the quote character around the id attribute. The second case's id, 5000000000,
    // does not fit in 32 bits.
    void rowStartTag_data()
    {
        QTest::addColumn<QVariant>("ct");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("double quotes, 12") << QVariant(QStringLiteral("\"")) << QVariant(12)
                                           << QByteArray("          <row id = \"12\">");
        QTest::newRow("single quotes, a row number of 64 bits") << QVariant(QStringLiteral("'")) << QVariant(qint64(5000000000))
                                                                << QByteArray("          <row id = '5000000000'>");
    }
    void rowStartTag()
    {
        QFETCH(QVariant, ct);
        QFETCH(QVariant, id);
        QFETCH(QByteArray, line);
        DohRow row = plainRow(id);
        row.ct = ct;
        // Index 3 is the second line of the first row block, after the two head lines.
        QCOMPARE(linesOf(reports::dohFileBytes({row}))[3], line);
    }

    // A row that would not give a well-formed file is refused; the message
    // names the item (code and name, then its DOH code) and the column and
    // never shows the value.
    void refusals_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("told");
        // The refusal names the item by its code and name, then its DOH code, and never shows the
        // offending value.
        const QString drug = QStringLiteral("item 10001 \"PARACETAMOL 500MG\" (DOH code \"DOH0001\")");
        // The accepted ct values shown are the double and the single quote; empty, NULL and a
        // backquote are refused.
        QTest::newRow("ct empty") << "ct" << QVariant(QString()) << "the ct of " + drug + " is not a quotation mark";
        QTest::newRow("ct NULL") << "ct" << QVariant() << "the ct of " + drug + " is not a quotation mark";
        QTest::newRow("ct a backquote") << "ct" << QVariant(QStringLiteral("`")) << "the ct of " + drug + " is not a quotation mark";
        // A leading blank is refused here, although text values elsewhere are trimmed. A negative
        // number is refused as well.
        QTest::newRow("Row with a letter") << "Row" << QVariant(QStringLiteral("1a")) << "the Row of " + drug + " is not a row number";
        QTest::newRow("Row with a blank") << "Row" << QVariant(QStringLiteral(" 1")) << "the Row of " + drug + " is not a row number";
        QTest::newRow("Row negative") << "Row" << QVariant(-1) << "the Row of " + drug + " is not a row number";
        // A tab or a line break is refused as a control character rather than trimmed or escaped.
        QTest::newRow("a tab in the password") << "DOHPassword" << QVariant(QStringLiteral("S3\tCRET"))
                                               << "the DOHPassword of " + drug + " holds a control character";
        QTest::newRow("a line break in the user name") << "DOHUserName" << QVariant(QStringLiteral("NVMC\nUPLOAD"))
                                                       << "the DOHUserName of " + drug + " holds a control character";
        const QString notXml = QStringLiteral("holds a character XML does not allow");
        // These cases contrast with the accepted U+FFFD and the well-ordered surrogate pair in
        // values_data.
        QTest::newRow("U+FFFE in the password") << "DOHPassword" << QVariant(QStringLiteral("S3") + QChar(0xFFFE))
                                                << "the DOHPassword of " + drug + " " + notXml;
        QTest::newRow("U+FFFF in the company code") << "CompanyCode" << QVariant(QStringLiteral("NV") + QChar(0xFFFF))
                                                    << "the CompanyCode of " + drug + " " + notXml;
        QTest::newRow("a lone high surrogate in the user name")
            << "DOHUserName" << QVariant(QStringLiteral("NVMC") + QChar(0xD83D)) << "the DOHUserName of " + drug + " " + notXml;
        QTest::newRow("a low surrogate before its high one")
            << "DOHUserName" << QVariant(QString(QChar(0xDE00)) + QChar(0xD83D)) << "the DOHUserName of " + drug + " " + notXml;
        // Even when the DOH code itself holds the tab, the message names it, with "?" standing
        // where the tab was.
        QTest::newRow("a tab in the DOH code: the item names the drug")
            << "DrugCode" << QVariant(QStringLiteral("DOH\t0001"))
            << "the DrugCode of item 10001 \"PARACETAMOL 500MG\" (DOH code \"DOH?0001\") holds a control character";
        // With ItemID cleared, the message falls back to naming the drug by its DOH code alone.
        QTest::newRow("a row of no item: its DOH code alone")
            << "no item" << QVariant(QStringLiteral("S3\tCRET")) << "the DOHPassword of drug \"DOH0001\" holds a control character";
    }
    void refusals()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, told);
        DohRow row = plainRow();
        // The column string chooses which field gets the value; any name not matched here falls to
        // the last branch, DOHUserName.
        if (column == QLatin1String("ct"))
            row.ct = value;
        else if (column == QLatin1String("Row"))
            row.Row = value;
        else if (column == QLatin1String("DOHPassword"))
            row.DOHPassword = value;
        else if (column == QLatin1String("CompanyCode"))
            row.CompanyCode = value;
        else if (column == QLatin1String("DrugCode"))
            row.DrugCode = value;
        else if (column == QLatin1String("no item")) {
            row.ItemID.clear();
            row.DOHPassword = value;
        }
        else
            row.DOHUserName = value;
        // The bad row comes after a valid one, so a first row that passes must not stop later rows
        // from being checked.
        const QString message = refusalOf({plainRow(1), row});
        // Every refusal shares this prefix and ends with a full stop.
        QCOMPARE(message, QStringLiteral("The DOH file was not written: ") + told + QLatin1Char('.'));
        // Every password used in these cases starts with "S3", so this checks that no password
        // text reaches the message, whatever column failed.
        QVERIFY(!message.contains(QLatin1String("S3")));
    }

    // A row block is twelve lines between the two lines of the head and
    // the closing tag.
    void lineCounts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lines");
        // Each row adds twelve lines to a base of three: two rows give 3 + 2 × 12 = 27.
        QTest::newRow("no row") << 0 << 3;
        QTest::newRow("one row") << 1 << 15;
        QTest::newRow("two rows") << 2 << 27;
    }
    void lineCounts()
    {
        QFETCH(int, rows);
        QFETCH(int, lines);
        std::vector<DohRow> block;
        // Numbering rows from 1 gives each row a distinct id.
        for (int i = 1; i <= rows; ++i)
            block.push_back(plainRow(i));
        const QByteArray file = reports::dohFileBytes(block);
        QCOMPARE(linesOf(file).size(), lines);
        // Indentation is made of blanks only, never tabs.
        QVERIFY(!file.contains('\t'));
        // The file must not start with a UTF-8 byte order mark.
        QVERIFY(!file.startsWith("\xef\xbb\xbf"));
    }
};

// The moc include is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestDohFile)
#include "tst_doh_file.moc"
