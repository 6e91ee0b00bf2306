/*
 * Checks the pricing functions against amounts worked by hand. costBasis picks the cost of one
 * stock unit from the average cost, the list cost, the packing and the site switches, and
 * locationPrice prices that basis. ComputeSellingPrice applies markup, VAT and the step to a plain
 * cost or to a share of one, and RoundUpToStep is tested on its own. Amounts go in as text parsed
 * to Money and come back as text with a fixed number of decimals, so a mismatch shows the exact
 * cents. VAT is 12 percent in every case.
 */
#include "app/shared/pricing.h"

#include <QTest>

using namespace app;

namespace {
// Dereferences the parse result without checking it, so it may only be given text that parses as
// an amount.
Money m(const char* text)
{
    return *Money::parse(QLatin1String(text));
}
} // namespace

class TestPricing : public QObject {
    Q_OBJECT

private slots:
    // A location's price: the cost basis by the hospital's and location's
    // settings, then markup, VAT and the user's step.
    void locationPriceFollowsTheCostBasis_data()
    {
        // Worked row: 10.37 x 1.30 = 13.481, rounded to 13.48 cents, then up to the 0.05 step
        // gives 13.50; with VAT, 13.48 x 1.12 = 15.0976 rounds to 15.10, which already sits on the
        // step.
        QTest::addColumn<QString>("averageCost");
        QTest::addColumn<QString>("listCost");
        QTest::addColumn<double>("packing");
        QTest::addColumn<bool>("isListCost");
        QTest::addColumn<bool>("canConvert");
        QTest::addColumn<bool>("supplyPrice");
        QTest::addColumn<double>("markup");
        QTest::addColumn<bool>("withVAT");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("price");
        // average-cost hospital, ordinary location
        QTest::newRow("average cost, VAT") << "100" << "50" << 10.0 << false << false << false << 25.0 << true << "0.05" << "140.00";
        QTest::newRow("average cost") << "100" << "50" << 10.0 << false << false << false << 25.0 << false << "0.05" << "125.00";
        // The price is rounded to cents before it goes up to the step, so VAT applies to 13.48 and
        // not to 13.50.
        QTest::newRow("rounded up to the step") << "10.37" << "0" << 1.0 << false << false << false << 30.0 << false << "0.05" << "13.50";
        QTest::newRow("VAT on the rounded amount") << "10.37" << "0" << 1.0 << false << false << false << 30.0 << true << "0.05" << "15.10";
        QTest::newRow("no step") << "10.37" << "0" << 1.0 << false << false << false << 30.0 << false << "0" << "13.48";
        QTest::newRow("on the step stays") << "12.30" << "0" << 1.0 << false << false << false << 0.0 << false << "0.05" << "12.30";
        // no average yet: the list cost (a pack's) of one stock unit
        QTest::newRow("no average cost: a piece's list cost") << "0" << "50" << 10.0 << false << false << false << 0.0 << false << "0.05" << "5.00";
        // With no average cost, a converting site prices the whole pack's list cost, while an
        // ordinary site divides it by the packing: 50 / 10 = 5.00.
        QTest::newRow("no average cost, a converting site: the list cost") << "0" << "50" << 10.0 << false << true << false << 0.0 << false << "0.05" << "50.00";
        // 95 / 100 = 0.95, and 0.95 x 1.30 = 1.235; the half cent goes to the even cent, 1.24.
        QTest::newRow("no average cost: 95 for 100 tablets at 30 %") << "0" << "95" << 100.0 << false << false << false << 30.0 << false << "0" << "1.24";
        // list-cost hospital
        QTest::newRow("list cost per piece") << "100" << "55" << 10.0 << true << false << false << 0.0 << false << "0.05" << "5.50";
        // 10 / 3 = 3.3333... x 1.4025 = 4.675 exactly, half to the even cent;
        // a piece cost rounded to 3.3333 first would give 4.67.
        QTest::newRow("piece cost not rounded before the markup") << "0" << "10" << 3.0 << true << false << false << 40.25 << false << "0" << "4.68";
        // On a list-cost hospital the average cost of 100 is ignored, and a converting site takes
        // the list cost undivided.
        QTest::newRow("list cost of a converting site") << "100" << "55" << 10.0 << true << true << false << 0.0 << false << "0.05" << "55.00";
        QTest::newRow("packing 0 counts as 1") << "0" << "55" << 0.0 << true << false << false << 0.0 << false << "0.05" << "55.00";
        QTest::newRow("negative packing counts as 1") << "0" << "55" << -4.0 << true << false << false << 0.0 << false << "0.05" << "55.00";
        // 40000 / 40000 = 1.00, so a packing above 32767 is divided by in full and not clipped to
        // 32767.
        QTest::newRow("packing above 32767") << "0" << "40000" << 40000.0 << true << false << false << 0.0 << false << "0" << "1.00";
        // supply-price location: list cost x 1.2 x 1.6, markup and VAT aside
        QTest::newRow("supply price") << "100" << "10.37" << 1.0 << false << false << true << 60.0 << true << "0.05" << "19.95";
    }
    void locationPriceFollowsTheCostBasis()
    {
        QFETCH(QString, averageCost);
        QFETCH(QString, listCost);
        QFETCH(double, packing);
        QFETCH(bool, isListCost);
        QFETCH(bool, canConvert);
        QFETCH(bool, supplyPrice);
        QFETCH(double, markup);
        QFETCH(bool, withVAT);
        QFETCH(QString, step);
        QFETCH(QString, price);
        // A "0" list cost still parses to a present value. Only costBasisWithoutListCostIsZero
        // passes an absent one.
        const CostBasis basis = costBasis({.averageCost = *Money::parse(averageCost),
                                       .listCost = Money::parse(listCost),
                                       .packing = packing,
                                       .supplyPriceLocation = supplyPrice,
                                       .isListCost = isListCost,
                                       .isCanConvert = canConvert});
        // The supply-price flag goes to both calls, so the basis and the formula agree for each
        // row.
        const Money computed = locationPrice({.basis = basis,
                                              .markupPercent = markup,
                                              .step = *Money::parse(step),
                                              .withVAT = withVAT,
                                              .supplyPriceLocation = supplyPrice,
                                              .vatPercent = 12});
        // Compared as two-decimal text, so a difference of a cent fails the row.
        QCOMPARE(computed.toString(2), price);
    }

    void costBasisWithoutListCostIsZero()
    {
        // Once the list cost is chosen as the basis but none is given, the basis is zero, even
        // though an average cost of 9 is present.
        QCOMPARE(costBasis({.averageCost = m("9"), .listCost = std::nullopt, .packing = 1, .isListCost = true}).amount,
                 Money());
    }

    void sellingPrice_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<double>("markup");
        QTest::addColumn<bool>("withVAT");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("supplyPrice");
        QTest::addColumn<QString>("price");
        QTest::newRow("markup, no step") << "100" << 25.0 << false << "0" << false << "125.00";
        QTest::newRow("VAT then up to the step") << "80" << 30.0 << true << "0.05" << false << "116.50";
        QTest::newRow("VAT, no step") << "80" << 30.0 << true << "0" << false << "116.48";
        // 10 x 1.2 x 1.6 = 19.20, already on the 0.05 step; the 60 percent markup and the VAT flag
        // are not used.
        QTest::newRow("supply price ignores markup and VAT") << "10" << 60.0 << true << "0.05" << true << "19.20";
        // 33.33 x 1.15 = 38.3295, rounded to 38.33, then up to the step gives 38.35.
        QTest::newRow("cents first, then the step") << "33.33" << 15.0 << false << "0.05" << false << "38.35";
        QTest::newRow("already on the step") << "45.50" << 20.0 << false << "0.05" << false << "54.60";
        QTest::newRow("whole step result") << "8.75" << 20.0 << false << "0.05" << false << "10.50";
        // Half a cent goes to the even cent, at each rounding.
        QTest::newRow("half cent down to even") << "2.125" << 0.0 << false << "0" << false << "2.12";
        QTest::newRow("half cent up to even") << "2.135" << 0.0 << false << "0" << false << "2.14";
        // 0.25 x 1.5 = 0.375, rounded to the even cent 0.38.
        QTest::newRow("markup lands on half a cent") << "0.25" << 50.0 << false << "0" << false << "0.38";
        // 19.99 x 1.125 = 22.48875, rounded to 22.49. The fractional markup introduces no error
        // that would move the cent.
        QTest::newRow("fractional markup stays exact") << "19.99" << 12.5 << false << "0" << false << "22.49";
    }
    void sellingPrice()
    {
        QFETCH(QString, cost);
        QFETCH(double, markup);
        QFETCH(bool, withVAT);
        QFETCH(QString, step);
        QFETCH(bool, supplyPrice);
        QFETCH(QString, price);
        const PriceFormula formula = supplyPrice ? PriceFormula::SupplyPrice : PriceFormula::Markup;
        const Money c = *Money::parse(cost);
        const Money s = *Money::parse(step);
        // The same cost is priced with packings of 1 and 24. Equal results show a Money cost is
        // never divided by the packing.
        QCOMPARE(ComputeSellingPrice(c, 1, markup, s, withVAT, formula, 12.0).toString(2), price);
        // The packing is passed along and changes nothing.
        QCOMPARE(ComputeSellingPrice(c, 24, markup, s, withVAT, formula, 12.0),
                 ComputeSellingPrice(c, 1, markup, s, withVAT, formula, 12.0));
    }

    // A share of an amount (a piece of a pack) is priced exactly: the
    // division is part of the first rounding to cents.
    void sellingPriceOfAShare_data()
    {
        // The dividing takes place inside the first rounding: 10 / 3 x 1.4025 = 4.675 gives 4.68,
        // and VAT on the rounded price, 4.68 x 1.12 = 5.2416, gives 5.24.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("divisor");
        QTest::addColumn<double>("markup");
        QTest::addColumn<bool>("withVAT");
        QTest::addColumn<QString>("price");
        // 10 / 3 x 1.4025 = 4.675 exactly, half to the even cent; a piece
        // cost rounded to 3.3333 first would give 4.67.
        QTest::newRow("markup on a third") << "10" << qint64(3) << 40.25 << false << "4.68";
        QTest::newRow("VAT on the rounded price") << "10" << qint64(3) << 40.25 << true << "5.24";
        // No step is applied here, so 33.33 x 1.15 = 38.3295 ends at 38.33 and not at the 38.35
        // that the stepped case gives.
        QTest::newRow("a divisor of one is the amount") << "33.33" << qint64(1) << 15.0 << false << "38.33";
    }
    void sellingPriceOfAShare()
    {
        QFETCH(QString, amount);
        QFETCH(qint64, divisor);
        QFETCH(double, markup);
        QFETCH(bool, withVAT);
        QFETCH(QString, price);
        const CostBasis cost{*Money::parse(amount), divisor};
        // A default Money is passed as the step, and the rows expect no rounding up from it.
        QCOMPARE(ComputeSellingPrice(cost, 1, markup, Money(), withVAT, PriceFormula::Markup, 12.0).toString(2), price);
    }

    void roundUpToStep_data()
    {
        // The rows show that the step grid counts from the whole part of the value. Only the
        // fraction is rounded up to a multiple of the step, and that multiple is added back to the
        // whole.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("result");
        QTest::newRow("no fraction stays") << "308.00" << "1" << "308.0000";
        QTest::newRow("up to the next whole") << "12.30" << "1" << "13.0000";
        QTest::newRow("quarter step") << "7.10" << "0.25" << "7.2500";
        QTest::newRow("on the step stays") << "10.05" << "0.05" << "10.0500";
        QTest::newRow("12.30 on a 0.05 step stays") << "12.30" << "0.05" << "12.3000";
        QTest::newRow("just past the step") << "10.06" << "0.05" << "10.1000";
        // Fraction 0.95 goes up to 4 x 0.30 = 1.20, and 5 + 1.20 = 6.20, so the result can pass
        // the next whole.
        QTest::newRow("grid restarts at each whole") << "5.95" << "0.30" << "6.2000";
        // Fraction 0.30 goes up to one step of 5, so 12 + 5 = 17.
        QTest::newRow("step above one adds to the whole") << "12.30" << "5" << "17.0000";
        QTest::newRow("negative value keeps its grid") << "-3.40" << "0.05" << "-3.4000";
        // For a negative value, up means toward zero: -3.42 becomes -3.40.
        QTest::newRow("negative value rounds up") << "-3.42" << "0.05" << "-3.4000";
        // A zero step returns the value unchanged.
        QTest::newRow("a step of zero leaves the value") << "1.23" << "0" << "1.2300";
    }
    void roundUpToStep()
    {
        QFETCH(QString, value);
        QFETCH(QString, step);
        QFETCH(QString, result);
        QCOMPARE(RoundUpToStep(m(value.toLatin1()), m(step.toLatin1())).toString(4), result);
    }
};

// Runs without an application object, because nothing here creates a widget.
QTEST_APPLESS_MAIN(TestPricing)
#include "tst_pricing.moc"
