// What a save refuses before the database sees it, and the message that
// names the field.
#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"

#include <QtTest>
#include <functional>

using Check = std::function<void()>;
// Registering the std::function type lets a QTest data column hold a callable, so each row carries
// a deferred check call instead of its arguments.
Q_DECLARE_METATYPE(Check)

class TestInputChecks : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a Check with the exact description its app::Refusal must carry; the rows are
    // built here and run one by one in checks().
    void checks_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<QString>("message"); // empty: accepted

        const QString name = QStringLiteral("Supplier Name");
        // The lambda returns a Check instead of calling checkText, so the call happens inside the
        // try block in checks(); name is captured by value and v by copy into the inner lambda.
        auto text = [name](const QString& v) {
            return Check([=] { app::checkText(name, v, QStringLiteral("tbInvSupplier"), QStringLiteral("SupplierName")); });
        };
        const int width = 100; // tbInvSupplier.SupplierName
        // 100 characters are accepted and 101 refused, so the limit is inclusive of the width.
        QTest::newRow("text at the width") << text(QString(width, QLatin1Char('A'))) << QString();
        QTest::newRow("text one past the width") << text(QString(width + 1, QLatin1Char('A')))
                                                 << QStringLiteral("Supplier Name may hold at most 100 characters...");
        // A quote, percent sign, underscores and a non-ASCII letter must all pass as ordinary
        // text.
        QTest::newRow("quotes, wildcards, unicode") << text(QStringLiteral("O'Brien 100% _x_ Niño")) << QString();
        QTest::newRow("NUL") << text(QStringLiteral("A") + QChar(0))
                             << QStringLiteral("Supplier Name holds a NUL character, which cannot be stored...");

        // The amount passes through Money::fromDouble before checkMoney, so these rows test the
        // Money path; 999999999999.9999 sits just under the 1e12 limit.
        auto money = [](double v) { return Check([=] { app::checkMoney(QStringLiteral("Average Cost"), Money::fromDouble(v)); }); };
        QTest::newRow("money below the limit") << money(999999999999.9999) << QString();
        QTest::newRow("negative money below the limit") << money(-999999999999.0) << QString();
        // The limit is exclusive and applies to both signs: 1e12 and -1e12 are both refused with
        // the same message.
        QTest::newRow("money at the limit") << money(1e12)
                                            << QStringLiteral("Average Cost must be less than 1,000,000,000,000...");
        QTest::newRow("negative money at the limit")
            << money(-1e12) << QStringLiteral("Average Cost must be less than 1,000,000,000,000...");
        // A 15-digit amount no longer wraps to a negative one on its way in.
        QTest::newRow("money beyond Money's range") << money(999999999999999.0)
                                                    << QStringLiteral("Average Cost must be less than 1,000,000,000,000...");
        // The same check name is called with a plain double, and NaN is refused with the
        // out-of-range message rather than passing every comparison.
        auto number = [](double v) { return Check([=] { app::checkMoney(QStringLiteral("List Cost"), v); }); };
        QTest::newRow("amount held as a number") << number(-999999999999.99) << QString();
        QTest::newRow("amount held as a number at the limit")
            << number(1e12) << QStringLiteral("List Cost must be less than 1,000,000,000,000...");
        QTest::newRow("amount that is not a number")
            << number(qQNaN()) << QStringLiteral("List Cost must be less than 1,000,000,000,000...");

        // Markup is accepted from 0 through 100000 inclusive; -0.01 and 100000.5 lie just outside,
        // and NaN is refused as well.
        auto markup = [](double v) { return Check([=] { app::checkMarkup(QStringLiteral("Markup (IP)"), v); }); };
        QTest::newRow("markup 0") << markup(0) << QString();
        QTest::newRow("markup 100,000") << markup(100000) << QString();
        QTest::newRow("markup below 0") << markup(-0.01) << QStringLiteral("Markup (IP) must be from 0 to 100,000 %...");
        QTest::newRow("markup above 100,000") << markup(100000.5) << QStringLiteral("Markup (IP) must be from 0 to 100,000 %...");
        QTest::newRow("markup not a number") << markup(qQNaN()) << QStringLiteral("Markup (IP) must be from 0 to 100,000 %...");

        // Months run 0 through 120 and days 0 through 3650, both inclusive, as the accepted and
        // refused rows on each side show.
        auto months = [](double v) { return Check([=] { app::checkMonths(QStringLiteral("Delivery Time"), v); }); };
        QTest::newRow("months 120") << months(120) << QString();
        QTest::newRow("months 121") << months(121) << QStringLiteral("Delivery Time must be from 0 to 120 months...");
        QTest::newRow("months -1") << months(-1) << QStringLiteral("Delivery Time must be from 0 to 120 months...");
        auto days = [](double v) { return Check([=] { app::checkDays(QStringLiteral("Lead Time"), v); }); };
        QTest::newRow("days 3650") << days(3650) << QString();
        QTest::newRow("days 3651") << days(3651) << QStringLiteral("Lead Time must be from 0 to 3,650 days...");
    }
    void checks()
    {
        QFETCH(Check, check);
        QFETCH(QString, message);
        try {
            check();
            // When the check returns without throwing, a row that expected a message fails here.
            QVERIFY2(message.isEmpty(), "accepted");
        } catch (const app::Refusal& e) {
            // Only app::Refusal is caught, and its description must match the row's text exactly.
            QCOMPARE(e.description(), message);
        }
    }
};

// The checks need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestInputChecks)
#include "tst_input_checks.moc"
