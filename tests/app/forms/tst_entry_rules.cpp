// How typed numbers are read: a number that follows the box's rule (and,
// where asked, one the database stores), or none.
#include "app/forms/entry_rules.h"

#include <QtTest>

using forms::NumberRule;

// Registering NumberRule as a metatype is what lets it serve as a QTest data column and be read
// back by QFETCH.
Q_DECLARE_METATYPE(NumberRule)

class TestEntryRules : public QObject {
    Q_OBJECT

private slots:
    void checkedNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NumberRule>("rule");
        QTest::addColumn<bool>("emptyIsZero");
        QTest::addColumn<QVariant>("value"); // invalid: refused
        QTest::newRow("whole number with blanks") << " 30 " << NumberRule::NotNegative << false << QVariant(30.0);
        QTest::newRow("decimal") << "2.5" << NumberRule::Any << false << QVariant(2.5);
        // A comma is accepted only as a thousands separator: "1,000" reads as 1000, while "2,5" in
        // the next row is refused rather than read as 2.5.
        QTest::newRow("thousands") << "1,000" << NumberRule::Any << false << QVariant(1000.0);
        QTest::newRow("comma is not a decimal point") << "2,5" << NumberRule::Any << false << QVariant();
        // The whole text must be a number: trailing letters refuse it rather than yielding the
        // leading 12.
        QTest::newRow("a number then letters") << "12abc" << NumberRule::Any << false << QVariant();
        QTest::newRow("letters") << "abc" << NumberRule::Any << false << QVariant();
        // Exponent notation is refused even though 1e3 would be a valid double.
        QTest::newRow("exponent") << "1e3" << NumberRule::Any << false << QVariant();
        QTest::newRow("sign only") << "-" << NumberRule::Any << false << QVariant();
        // Blanks alone count as empty. Empty text is refused unless emptyIsZero is set, and in
        // that case it reads as 0 under NotNegative.
        QTest::newRow("empty refused") << "  " << NumberRule::NotNegative << false << QVariant();
        QTest::newRow("empty as zero") << "  " << NumberRule::NotNegative << true << QVariant(0.0);
        QTest::newRow("negative refused") << "-5" << NumberRule::NotNegative << false << QVariant();
        QTest::newRow("negative allowed") << "-5" << NumberRule::Any << false << QVariant(-5.0);
        // Positive excludes zero, whereas NotNegative admits it.
        QTest::newRow("zero is not positive") << "0" << NumberRule::Positive << false << QVariant();
        QTest::newRow("positive") << ".5" << NumberRule::Positive << false << QVariant(0.5);
        // Percent admits both ends of 0 to 100: 100 passes, but 100.01 and -1 do not.
        QTest::newRow("percent 100") << "100" << NumberRule::Percent << false << QVariant(100.0);
        QTest::newRow("percent above 100") << "100.01" << NumberRule::Percent << false << QVariant();
        QTest::newRow("percent below 0") << "-1" << NumberRule::Percent << false << QVariant();
    }
    void checkedNumber()
    {
        QFETCH(QString, text);
        QFETCH(NumberRule, rule);
        QFETCH(bool, emptyIsZero);
        QFETCH(QVariant, value);
        const std::optional<double> got = forms::checkedNumber(text, rule, emptyIsZero);
        // An invalid QVariant in the data means a refusal, so presence is compared first and the
        // value only when one was read.
        QCOMPARE(got.has_value(), value.isValid());
        if (got)
            QCOMPARE(*got, value.toDouble());
    }

    // The same reading, held to what the database stores: below 10^12
    // either way.
    void storableNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NumberRule>("rule");
        QTest::addColumn<QVariant>("value"); // invalid: refused
        // Grouped text just under 10^12 still reads, with its two decimals kept.
        QTest::newRow("just below the limit") << "999,999,999,999.99" << NumberRule::Any << QVariant(999999999999.99);
        // The limit itself is refused, and so is its negative, so the bound holds on both sides of
        // zero.
        QTest::newRow("the limit") << "1000000000000" << NumberRule::Any << QVariant();
        QTest::newRow("the limit, negative") << "-1000000000000" << NumberRule::Any << QVariant();
        // Twenty nines lie far above the limit and are refused instead of being read as a huge
        // double.
        QTest::newRow("twenty digits") << QString(20, QLatin1Char('9')) << NumberRule::NotNegative << QVariant();
        // The storable check adds to the box's rule and does not replace it, so -5 under
        // NotNegative is still refused.
        QTest::newRow("the rule still holds") << "-5" << NumberRule::NotNegative << QVariant();
    }
    void storableNumber()
    {
        QFETCH(QString, text);
        QFETCH(NumberRule, rule);
        QFETCH(QVariant, value);
        const std::optional<double> got = forms::storableNumber(text, rule);
        QCOMPARE(got.has_value(), value.isValid());
        if (got)
            QCOMPARE(*got, value.toDouble());
    }

    void plainNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 30.0 << "30";
        QTest::newRow("fraction") << 12.5 << "12.5";
        // plainNumber writes no thousands separators, which is the opposite of what checkedNumber
        // accepts on input.
        QTest::newRow("large, no grouping") << 1234567.0 << "1234567";
        // Small fractions are written out in full, not in exponent form.
        QTest::newRow("five decimals") << 0.00001 << "0.00001";
        // Negative zero is written without its sign.
        QTest::newRow("negative zero") << -0.0 << "0";
    }
    void plainNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(forms::plainNumber(value), text);
    }
};

QTEST_MAIN(TestEntryRules)
#include "tst_entry_rules.moc"
