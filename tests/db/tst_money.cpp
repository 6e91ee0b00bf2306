/*
 * Tests Money, a fixed-point amount whose raw value counts ten-thousandths, so 12.5 is 125000. The
 * slots check parsing text, rounding to two decimals half-even and half away from zero, the text
 * forms, and conversions from doubles. They also check that amounts beyond the qint64 range stop
 * at its limit with their sign kept. Each _data function supplies named rows that its slot reads
 * back with QFETCH.
 */
#include "db/Money.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("plain") << "12.5" << true << qint64(125000);
        QTest::newRow("grouped") << "1,234.56" << true << qint64(12345600);
        // One raw unit, 0.0001, is the smallest amount, so its negative is raw -1.
        QTest::newRow("negative smallest") << "-0.0001" << true << qint64(-1);
        QTest::newRow("no whole part") << ".25" << true << qint64(2500);
        // A fifth decimal cannot be held, so the text is refused rather than rounded.
        QTest::newRow("five decimals refused") << "1.00001" << false << qint64(0);
        QTest::newRow("letters refused") << "12a" << false << qint64(0);
        // Text made only of blanks counts as empty.
        QTest::newRow("empty refused") << "  " << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->raw(), raw);
    }

    void rounding_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<qint64>("halfEven");
        QTest::addColumn<qint64>("halfAway");
        // to two decimals
        QTest::newRow("exact half, even below") << qint64(12250) << qint64(12200) << qint64(12300);
        // 1.2350 sits halfway with an odd 3 below it, so both ways give 1.24.
        QTest::newRow("exact half, odd below") << qint64(12350) << qint64(12400) << qint64(12400);
        QTest::newRow("above half") << qint64(12251) << qint64(12300) << qint64(12300);
        // Half-away moves away from zero, to -1.23, while half-even still gives -1.22.
        QTest::newRow("negative half") << qint64(-12250) << qint64(-12200) << qint64(-12300);
        QTest::newRow("already on cents") << qint64(12300) << qint64(12300) << qint64(12300);
    }
    void rounding()
    {
        QFETCH(qint64, raw);
        QFETCH(qint64, halfEven);
        QFETCH(qint64, halfAway);
        // Rounding keeps raw units, so a result rounded to two decimals is a multiple of 100.
        QCOMPARE(Money::fromRaw(raw).roundedHalfEven(2).raw(), halfEven);
        QCOMPARE(Money::fromRaw(raw).rounded(2).raw(), halfAway);
    }

    void textForms()
    {
        // toString gives no thousands separators: -1234.5678 becomes -1234.57. toDisplay groups
        // the thousands with commas.
        QCOMPARE(Money::fromRaw(-12345678).toString(2), QStringLiteral("-1234.57"));
        QCOMPARE(Money::fromRaw(12345678).toDisplay(), QStringLiteral("1,234.57"));
        QCOMPARE(Money::fromRaw(5).toString(4), QStringLiteral("0.0005"));
        // fromUnits counts whole units, so 1000000 is 1,000,000.00.
        QCOMPARE(Money::fromUnits(1000000).toDisplay(), QStringLiteral("1,000,000.00"));
        // A NUMERIC read back as a double rounds, never truncates.
        QCOMPARE(Money::fromDouble(0.1 + 0.2).raw(), qint64(3000));
        // 1999 cents is 19.99, raw 199900, and three times that is raw 599700.
        QCOMPARE(Money::fromCents(1999).times(3).raw(), qint64(599700));
    }

    // Beyond Money's range an amount keeps its sign at the largest value
    // instead of wrapping (a 15-digit cost once came out as
    // -922337203685477.5808), so the savers' range checks refuse it.
    void amountsBeyondTheRangeKeepTheirSign_data()
    {
        QTest::addColumn<Money>("amount");
        QTest::addColumn<qint64>("raw");
        // Amounts too large stop at top. Negative ones stop at -top, not at the qint64 minimum.
        constexpr qint64 top = std::numeric_limits<qint64>::max();
        // 999999999999999 times 10000 raw units per unit is about 1e19, beyond qint64's 9.22e18.
        QTest::newRow("15 digits") << Money::fromDouble(999999999999999.0) << top;
        QTest::newRow("negative 16 digits") << Money::fromDouble(-1e16) << -top;
        QTest::newRow("not a number") << Money::fromDouble(std::nan("")) << top;
        // 1e11 units is raw 1e15, and times 100000 that is raw 1e20.
        QTest::newRow("product beyond the range") << Money::fromUnits(100000000000LL).times(100000.0) << top;
        // 999999999999.999 gives raw 9999999999999990, well inside the range.
        QTest::newRow("largest that fits") << Money::fromDouble(999999999999999.0 / 1000) << qint64(9999999999999990);
    }
    void amountsBeyondTheRangeKeepTheirSign()
    {
        QFETCH(Money, amount);
        QFETCH(qint64, raw);
        QCOMPARE(amount.raw(), raw);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
