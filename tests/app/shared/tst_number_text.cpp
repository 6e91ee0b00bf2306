// How the entry windows read numbers from typed text and write them back.
#include "app/shared/number_text.h"

#include <QTest>

using namespace app;

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("plain") << "12.5" << 12.5 << true;
        QTest::newRow("blanks around") << "  -3 " << -3.0 << true;
        QTest::newRow("leading number of a word") << "12abc" << 12.0 << false;
        QTest::newRow("no number") << "abc" << 0.0 << false;
        QTest::newRow("empty") << "" << 0.0 << false;
        QTest::newRow("blanks inside are skipped") << " 1 2" << 12.0 << false;
        QTest::newRow("bare fraction") << "-.5" << -0.5 << true;
        QTest::newRow("exponent") << "1e3" << 1000.0 << true;
        QTest::newRow("unfinished exponent") << "2e" << 2.0 << false;
        // A thousands separator would make "1,000" read as 1.
        QTest::newRow("grouped thousands are no number") << "1,000" << 1.0 << false;
        QTest::newRow("two points") << "1.2.3" << 1.2 << false;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, numeric);
        QCOMPARE(textValue(text), value);
        QCOMPARE(isNumeric(text), numeric);
    }

    void writing_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("line total") << 10075.0 << "##########0.00000" << "10075.00000";
        QTest::newRow("net cost keeps significant decimals") << 8.4 << "##########0.00##############" << "8.40";
        QTest::newRow("net cost, long fraction") << 1.0 / 3 << "##########0.00##############" << "0.3333333333333333";
        QTest::newRow("half away from zero") << 2.675 << "##0.00" << "2.68";
        QTest::newRow("negative half") << -2.5 << "#####0" << "-3";
        QTest::newRow("negative total") << -5.0 << "##########0.00000" << "-5.00000";
        QTest::newRow("point kept after a whole number") << 12.0 << "##########.#####" << "12.";
        QTest::newRow("optional decimals") << 12.125 << "##########.#####" << "12.125";
        QTest::newRow("grouped") << 1234567.891 << "###,###,##0.00000" << "1,234,567.89100";
        QTest::newRow("whole packing") << 3.0 << "######0" << "3";
        QTest::newRow("zero without a required digit") << 0.0 << "#######" << "";
        QTest::newRow("carry through the point") << 9.9999999 << "##0.00" << "10.00";
        QTest::newRow("tiny negative is zero") << -0.001 << "##0.00" << "0.00";
    }
    void writing()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(formatMask(value, mask), text);
    }

    void wholeNumbersAndSigns()
    {
        QCOMPARE(wholeNumber(2.5), qint64(2));
        QCOMPARE(wholeNumber(3.5), qint64(4));
        QCOMPARE(wholeNumber(-0.4), qint64(0));
        QCOMPARE(numberText(5), QStringLiteral(" 5"));
        QCOMPARE(numberText(0), QStringLiteral(" 0"));
        QCOMPARE(numberText(-5), QStringLiteral("-5"));
        QCOMPARE(numberText(12.5), QStringLiteral(" 12.5"));
        QCOMPARE(lineCounterText(3, 12), QStringLiteral(" 3/ 12"));
        QCOMPARE(lineCounterText(1, 0), QStringLiteral(" 1/ 0"));
        QCOMPARE(plainDecimal(12.5), QStringLiteral("12.5"));
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
