/*
 * Table-driven checks of the report engine's value functions. formatValue turns a value and a
 * FormatSpec into printed text: money, numbers, integers, dates and the Auto kind, with grouping,
 * parentheses, blank zero, prefix and suffix. toParameterValue turns a parameter's entered text
 * into its stored value, or raises a ReportError naming the value, the parameter and the report.
 * Further helpers give the SQL view of a parameter, its printed form and its computed defaults.
 * The local helpers build a FormatSpec of one kind, copy and alter it with a lambda, and make a
 * parameter named {?P} of a given type.
 */
#include "db/Money.h"
#include "report_engine/ReportError.h"
#include "report_engine/Values.h"

#include <QTest>

using namespace report;

// Needed so FormatSpec and ParamType can be used as QTest data columns.
Q_DECLARE_METATYPE(report::FormatSpec)
Q_DECLARE_METATYPE(report::ParamType)

namespace {
FormatSpec fmt(FormatKind kind, int decimals = -1)
{
    FormatSpec f;
    f.kind = kind;
    // -1 leaves the decimal count to the kind; the Money and Number rows that pass nothing print
    // two places.
    f.decimals = decimals;
    return f;
}
template <class Change>
FormatSpec with(FormatSpec f, Change change)
{
    change(f);
    return f;
}
ParameterDef param(ParamType type)
{
    ParameterDef p;
    p.name = QStringLiteral("{?P}");
    p.type = type;
    return p;
}
} // namespace

class TestReportValues : public QObject {
    Q_OBJECT
private slots:
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<FormatSpec>("format");
        QTest::addColumn<QString>("printed");
        // Prints as 1,234.50, so one raw unit here is a ten-thousandth.
        const auto money = QVariant::fromValue(Money::fromRaw(12345000));
        QTest::newRow("money, grouped") << money << fmt(FormatKind::Money) << "1,234.50";
        // 0.125 is exact in binary and prints as 0.13, so halves round away from zero, not to
        // even.
        QTest::newRow("money from a double") << QVariant(0.125) << fmt(FormatKind::Money) << "0.13";
        QTest::newRow("money in parentheses") << QVariant::fromValue(-Money::fromRaw(12345000))
                                              << with(fmt(FormatKind::Money), [](FormatSpec& f) { f.parentheses = true; })
                                              << "(1,234.50)";
        QTest::newRow("zero left blank") << QVariant(0.0)
                                         << with(fmt(FormatKind::Money), [](FormatSpec& f) { f.blankZero = true; }) << "";
        QTest::newRow("number, one decimal") << QVariant(1234.567) << fmt(FormatKind::Number, 1) << "1,234.6";
        QTest::newRow("number without grouping") << QVariant(1234.5)
                                                 << with(fmt(FormatKind::Number), [](FormatSpec& f) { f.thousands = false; })
                                                 << "1234.50";
        // -0.001 rounds to zero, and the minus sign is dropped rather than printing -0.00.
        QTest::newRow("no minus for a rounded zero") << QVariant(-0.001) << fmt(FormatKind::Number) << "0.00";
        // Halves round away from zero here too: 2.5 gives 3.
        QTest::newRow("integer rounds") << QVariant(2.5) << fmt(FormatKind::Integer) << "3";
        // Text with a thousands separator is parsed as a number before formatting.
        QTest::newRow("number from text") << QVariant(QStringLiteral("1,500")) << fmt(FormatKind::Number, 0) << "1,500";
        QTest::newRow("date from database text") << QVariant(QStringLiteral("2024-03-01 00:00:00"))
                                                 << fmt(FormatKind::Date) << "03/01/2024";
        QTest::newRow("date with a pattern") << QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 5)))
                                             << with(fmt(FormatKind::Date), [](FormatSpec& f) { f.pattern = QStringLiteral("dd-MMM-yyyy"); })
                                             << "01-Mar-2024";
        // Auto prints whole numbers without decimals, keeps a fraction as it is, and leaves text
        // untouched, so leading zeros survive.
        QTest::newRow("auto: whole number") << QVariant(12.0) << fmt(FormatKind::Auto) << "12";
        QTest::newRow("auto: fraction") << QVariant(12.5) << fmt(FormatKind::Auto) << "12.5";
        QTest::newRow("auto: text kept") << QVariant(QStringLiteral("00012")) << fmt(FormatKind::Auto) << "00012";
        QTest::newRow("prefix and suffix") << QVariant(5)
                                           << with(fmt(FormatKind::Integer), [](FormatSpec& f) {
                                                  f.prefix = QStringLiteral("P ");
                                                  f.suffix = QStringLiteral(" only");
                                              })
                                           << "P 5 only";
        QTest::newRow("null prints nothing") << QVariant() << fmt(FormatKind::Number) << "";
    }
    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(FormatSpec, format);
        QFETCH(QString, printed);
        QCOMPARE(formatValue(value, format), printed);
    }

    void parameterValues_data()
    {
        QTest::addColumn<ParamType>("type");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("stored");
        // The trailing space survives here; the SQL view trims it further down.
        QTest::newRow("text kept as given") << ParamType::Text << QVariant("00012 ") << QVariant("00012 ");
        QTest::newRow("zero stays zero") << ParamType::Text << QVariant("0") << QVariant("0");
        QTest::newRow("number with grouping") << ParamType::Number << QVariant("1,234.60") << QVariant(1234.6);
        // An empty entry for a number becomes a null QVariant, not zero.
        QTest::newRow("empty number is no value") << ParamType::Number << QVariant("") << QVariant();
        QTest::newRow("integer from text") << ParamType::Integer << QVariant("15") << QVariant(qint64(15));
        // Both month-first and year-first dates are accepted, and each is stored at midnight.
        QTest::newRow("month-first date") << ParamType::Date << QVariant("03/01/2024")
                                          << QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        QTest::newRow("year-first date") << ParamType::Date << QVariant("2024/03/01")
                                         << QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        QTest::newRow("flag from Y") << ParamType::Boolean << QVariant("Y") << QVariant(true);
        // Digits after the seconds are a decimal fraction of a second: .99 is 990 ms and .5 is 500
        // ms.
        QTest::newRow("end of a day in hundredths") << ParamType::Date << QVariant("03/05/2024 23:59:59.99")
                                                     << QVariant(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 990)));
        QTest::newRow("a time with milliseconds") << ParamType::Date << QVariant("03/05/2024 08:15:30.5")
                                                  << QVariant(QDateTime(QDate(2024, 3, 5), QTime(8, 15, 30, 500)));
    }
    void parameterValues()
    {
        QFETCH(ParamType, type);
        QFETCH(QVariant, given);
        QFETCH(QVariant, stored);
        QCOMPARE(toParameterValue(param(type), given, QStringLiteral("rpt")), stored);
    }

    void badParameterValuesAreRefused_data()
    {
        QTest::addColumn<ParamType>("type");
        QTest::addColumn<QString>("given");
        QTest::newRow("number") << ParamType::Number << "ABC";
        QTest::newRow("date") << ParamType::Date << "13/45/2024";
        // A fraction placed straight after a date, with no time before it, is refused.
        QTest::newRow("a fraction without a time") << ParamType::Date << "03/05/2024.99";
        QTest::newRow("flag") << ParamType::Boolean << "maybe";
    }
    void badParameterValuesAreRefused()
    {
        QFETCH(ParamType, type);
        QFETCH(QString, given);
        try {
            toParameterValue(param(type), given, QStringLiteral("rptTest"));
            QFAIL("accepted");
        } catch (const ReportError& e) {
            // The third argument given to toParameterValue appears as the report name in the
            // message.
            QCOMPARE(e.text(), QStringLiteral("Invalid value \"%1\" for the parameter {?P} of rptTest.").arg(given));
        }
    }

    void sqlSeesTrimmedTextsAndWholeDays()
    {
        // The value sent to SQL is trimmed, while the stored parameter keeps its spaces.
        QCOMPARE(sqlValue(param(ParamType::Text), QStringLiteral("00012 ")), QVariant(QStringLiteral("00012")));
        ParameterDef until = param(ParamType::Date);
        until.endOfDay = true;
        // endOfDay moves midnight to 23:59:59; an entered 23:59:59.99 also becomes 23:59:59, which
        // drops the milliseconds.
        QCOMPARE(sqlValue(until, QDateTime(QDate(2024, 3, 31), QTime(0, 0))),
                 QVariant(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))));
        QCOMPARE(sqlValue(until, toParameterValue(until, QStringLiteral("03/31/2024 23:59:59.99"), QStringLiteral("rpt"))),
                 QVariant(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))));
        // Printed, a whole day's end is its date.
        QCOMPARE(formatValue(printedParameter(until, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 990)), false), {}),
                 QStringLiteral("03/31/2024"));
        // today+30 from 2024-03-01 gives 2024-03-31, and at midnight even though endOfDay is set.
        until.defaultValue = QStringLiteral("today+30");
        QCOMPARE(parameterDefault(until, QDate(2024, 3, 1), QStringLiteral("rpt")),
                 QVariant(QDateTime(QDate(2024, 3, 31), QTime(0, 0))));
        // From the leap day 2024-02-29, month-start gives 2024-02-01.
        until.defaultValue = QStringLiteral("month-start");
        QCOMPARE(parameterDefault(until, QDate(2024, 2, 29), QStringLiteral("rpt")),
                 QVariant(QDateTime(QDate(2024, 2, 1), QTime(0, 0))));
    }
};

QTEST_MAIN(TestReportValues)
#include "tst_report_values.moc"
