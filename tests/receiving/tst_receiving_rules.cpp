// The arithmetic and the rules of a receiving line, without the window: the
// line cost, the report's totals, what each box does as it is left and what
// "&Update List" checks before a line is written.
#include "app/ErrorHandling.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/ReceivingRules.h"
#include "support/ScriptedPrompts.h"

#include <QTest>

using namespace receiving;
using testsupport::ScriptedPrompts;

// Registering LineFigures lets QTest carry it as a data column in lineCost and discountLimits.
Q_DECLARE_METATYPE(LineFigures)

namespace {

LineFigures figures(double lc, double q, double p, double d, double f, double v, double d1, double d2)
{
    // The arguments are, in order: list cost, quantity received, packing, discount %, fixed
    // discount, VAT %, then the deal's paid and free counts. This matches the comment on example
    // in lineCost_data, so the brace order must follow LineFigures's fields.
    return LineFigures{lc, q, p, d, f, v, d1, d2};
}

// The prompts seen, as "title: text".
QStringList said(const ScriptedPrompts& prompts)
{
    QStringList out;
    for (const auto& r : prompts.seen)
        out << r.title + QStringLiteral(": ") + r.text;
    return out;
}

ReceivingLine line(const QString& item, const QString& lot, qint64 sequence, bool removed = false)
{
    ReceivingLine l;
    l.itemId = item;
    l.lotNumber = lot;
    l.poSequence = sequence;
    l.removed = removed;
    return l;
}

// A line that passes every check: 10 packs of 10 at a list cost of 100, an
// average cost of 10 a piece, sold at 50 % and 20 % over it.
CommitInput passingLine()
{
    // Every commit row starts from this line and changes one thing, so whatever refuses it is the
    // change alone.
    CommitInput in;
    in.quantity = QStringLiteral("10");
    in.itemCode = QStringLiteral("10001");
    in.listCost = QStringLiteral("100");
    in.figures = figures(100, 10, 10, 0, 0, 0, 0, 0);
    in.newPacking = QStringLiteral("10");
    in.factsPacking = QStringLiteral("10");
    // An expiry box holding only its mask counts as no date.
    in.expiry = QStringLiteral("  /  /    ");
    in.serverDate = QDate(2025, 6, 1);
    in.averageCost = QStringLiteral("10.00000");
    in.markupIn = 50;
    in.markupOut = 20;
    // 15 and 12 are the average cost of 10 marked up by 50 % and 20 %. Since the stored prices
    // already match, no price reminder is raised unless a row changes them.
    in.priceIn = Money::fromUnits(15);
    in.priceOut = Money::fromUnits(12);
    in.updateAllLocations = QStringLiteral("N");
    // The item is treated as one kept by lot.
    in.itemWithLot = [] { return true; };
    return in;
}

void apply(CommitInput& in, const QVariantMap& changes)
{
    // Each key of a data row's context sets one field of the input. An unknown key stops the run
    // with qFatal, so a misspelt key cannot make a row pass unchanged.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const QString& k = it.key();
        const QVariant& v = it.value();
        if (k == QLatin1String("duplicate")) in.duplicate = v.toBool();
        else if (k == QLatin1String("quantity")) in.quantity = v.toString();
        else if (k == QLatin1String("itemCode")) in.itemCode = v.toString();
        else if (k == QLatin1String("listCost")) in.listCost = v.toString();
        else if (k == QLatin1String("newPacking")) in.newPacking = v.toString();
        else if (k == QLatin1String("factsPacking")) in.factsPacking = v.toString();
        else if (k == QLatin1String("lot")) in.lotNumber = v.toString();
        else if (k == QLatin1String("expiry")) in.expiry = v.toString();
        else if (k == QLatin1String("po")) in.poNumber = v.toString();
        else if (k == QLatin1String("correction")) in.correction = v.toBool();
        else if (k == QLatin1String("received")) in.received = v.toDouble();
        else if (k == QLatin1String("ordered")) in.qtyOrdered = v.toDouble();
        else if (k == QLatin1String("site")) in.site = v.toString();
        else if (k == QLatin1String("ep")) in.emergencyPurchase = v.toBool();
        else if (k == QLatin1String("canConvert")) in.isCanConvert = v.toBool();
        else if (k == QLatin1String("markupIn")) in.markupIn = v.toDouble();
        else if (k == QLatin1String("priceIn")) in.priceIn = *Money::parse(v.toString());
        else if (k == QLatin1String("priceOut")) in.priceOut = *Money::parse(v.toString());
        else if (k == QLatin1String("discount")) in.figures.discount = v.toDouble();
        else if (k == QLatin1String("fixed")) in.figures.fixedDiscount = v.toDouble();
        else if (k == QLatin1String("backOrder")) in.backOrder = v.toString();
        else if (k == QLatin1String("netCost")) in.netCost = v.toString();
        else qFatal("unknown change %s", qPrintable(k));
    }
}

} // namespace

// Rules are tested straight through receiving's functions, with a ScriptedPrompts supplying the
// answers to any question asked and recording what was said.
class TestReceivingRules : public QObject {
    Q_OBJECT

private slots:
    void lineCost_data()
    {
        QTest::addColumn<QString>("routine"); // "line", "multiple"
        QTest::addColumn<LineFigures>("f");
        QTest::addColumn<bool>("canConvert");
        QTest::addColumn<bool>("grux");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("net");
        // LC 100 less 10 %, plus VAT 12 %: 100.8 a unit; 120 received on a
        // deal of 100 + 20 free pay 100; 10 pieces a unit; 5 off the total.
        const LineFigures example = figures(100, 120, 10, 10, 5, 12, 100, 20);
        // 100 less 10 % is 90, and 12 % VAT makes 100.8 a unit. 120 received form one complete
        // group of 100 + 20, so 100 units are paid: 10,080 less 5 is 10,075. The net ignores the
        // fixed discount: 10,080 / 120 / 10 = 8.40 a piece.
        QTest::newRow("free units spread over every piece") << "line" << example << false << false << "10075.00000" << "8.40";
        // Under IsCanConvert the net is per unit, not per piece: 10,080 / 100 paid units = 100.80.
        QTest::newRow("per unit paid under IsCanConvert") << "line" << example << true << false << "10075.00000" << "100.80";
        // At GRUX the total text has ten decimals while the net keeps two.
        QTest::newRow("ten decimals at GRUX") << "line" << example << false << true << "10075.0000000000" << "8.40";
        // Groups of 12: two complete groups are 24 received with 20 paid, and the one left over is
        // paid too, so 21 × 10 = 210 and 210 / 25 = 8.40.
        QTest::newRow("25 on a deal of 10 + 2 pay 21") << "line" << figures(10, 25, 1, 0, 0, 0, 10, 2) << false << false << "210.00000" << "8.40";
        QTest::newRow("11 on a deal of 10 + 2: no complete group") << "line" << figures(10, 11, 1, 0, 0, 0, 10, 2) << false << false << "110.00000" << "10.00";
        // Nothing received leaves only the fixed discount, −5. The net is 0.00 rather than a
        // division by zero.
        QTest::newRow("nothing received, fixed discount only") << "line" << figures(10, 0, 1, 0, 5, 0, 0, 0) << false << false << "-5.00000" << "0.00";
        QTest::newRow("a deal of 0 or less pays nothing") << "line" << figures(10, 12, 1, 0, 0, 0, -2, 2) << false << false << "0.00000" << "0.00";
        // The VAT box was read as 0 because the cost already includes it.
        QTest::newRow("VAT-inclusive cost") << "line" << figures(100, 10, 1, 0, 0, 0, 0, 0) << false << false << "1000.00000" << "100.00";
        QTest::newRow("fixed discount leaves the net cost") << "line" << figures(100, 10, 1, 0, 50, 0, 0, 0) << false << false << "950.00000" << "100.00";
        // Several orders: the fixed discount comes off each unit: 95.8 a unit.
        QTest::newRow("several orders, per piece") << "multiple" << example << false << false << "9580.00000" << "9.58";
        QTest::newRow("several orders, per unit under IsCanConvert") << "multiple" << example << true << false << "9580.00000" << "95.80";
        // With packing 0 read as 1, the per-piece net equals the per-unit 95.80.
        QTest::newRow("several orders, packing 0 counts as 1") << "multiple" << figures(100, 120, 0, 10, 5, 12, 100, 20) << false << false << "9580.00000" << "95.80";
    }
    void lineCost()
    {
        QFETCH(QString, routine);
        QFETCH(LineFigures, f);
        QFETCH(bool, canConvert);
        QFETCH(bool, grux);
        QFETCH(QString, total);
        QFETCH(QString, net);
        const LineCost c = routine == QLatin1String("line") ? ComputeLineCost(f, canConvert, grux)
                                                            : ComputeMultiPOLineCost(f, canConvert, grux);
        QCOMPARE(c.totalText, total);
        QCOMPARE(c.netText, net);
        // The numeric total is the value of the shown text, not a more precise hidden figure.
        QCOMPARE(c.total, total.toDouble());
    }

    // What the boxes hold before they enter the formula.
    void boxesAsFigures_data()
    {
        QTest::addColumn<QString>("packing");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<bool>("inclusive");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("v");
        QTest::newRow("blank packing counts 1") << "" << "12" << false << 1.0 << 12.0;
        QTest::newRow("packing 0 counts 1") << "0" << "12" << false << 1.0 << 12.0;
        QTest::newRow("packing -1 counts 1") << "-1" << "12" << false << 1.0 << 12.0;
        // A packing with letters after the number is treated as not a number, not read as its
        // leading 12.
        QTest::newRow("packing not a number counts 1") << "12x" << "12" << false << 1.0 << 12.0;
        QTest::newRow("VAT dropped when inclusive") << "6" << "12" << true << 6.0 << 0.0;
    }
    void boxesAsFigures()
    {
        QFETCH(QString, packing);
        QFETCH(QString, vat);
        QFETCH(bool, inclusive);
        QFETCH(double, p);
        QFETCH(double, v);
        LineBoxes b;
        // Every row gives a list cost with trailing letters, which must count as 0 whatever the
        // other boxes hold.
        b.listCost = QStringLiteral("12abc");
        b.packing = packing;
        b.vat = vat;
        b.vatInclusive = inclusive;
        const LineFigures f = figuresOf(b);
        QCOMPARE(f.packing, p);
        QCOMPARE(f.vat, v);
        QCOMPARE(f.listCost, 0.0); // a box that is not a number counts 0
    }

    void reportFigures()
    {
        std::vector<ReceivingLine> lines(4);
        lines[0].itemId = QStringLiteral("A");
        lines[0].totalCost = 10.123456;
        lines[1].itemId = QStringLiteral("B");
        lines[1].totalCost = 5;
        lines[2].itemId = QStringLiteral("C");
        lines[2].totalCost = 1000;
        lines[2].removed = true; // removed lines are not in the report
        lines[3].totalCost = 7;  // a row without an item is no line
        // 10.123456 + 5 = 15.123456, rounded to five decimals.
        QCOMPARE(ComputeGrandTotal(lines), 15.12346);
        // The grand total text groups thousands with commas and keeps five decimals.
        QCOMPARE(grandTotalText(1234.5), QStringLiteral("1,234.50000"));
        // 100 against 120 gives −20; the trailing space on the first figure, as in the ordered
        // label, is ignored.
        QCOMPARE(backOrderText(QStringLiteral("100 "), QStringLiteral("100"), QStringLiteral("120")),
                 std::optional<QString>(QStringLiteral("-20")));
        // Equal figures give an empty text rather than "0".
        QCOMPARE(backOrderText(QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")),
                 std::optional<QString>(QString()));
        // With the first figure 0 no text is produced at all, so the box is left as it is.
        QCOMPARE(backOrderText(QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("120")), std::nullopt);
        // In pieces the pending count is 10 packs × 12 less 30 posted = 90. In stock units the
        // packing is not used: 10 − 3 = 7.
        QCOMPARE(pendingQuantity(10, 30, 12, false), 90.0);
        QCOMPARE(pendingQuantity(10, 3, 12, true), 7.0);
    }

    // One row matching item, lot (when given) and order-line sequence.
    void duplicateLine_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<qint64>("sequence");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same item, lot and sequence") << "A" << "L1" << qint64(1) << true;
        // With no lot given, any lot of the same item and sequence counts as the same line.
        QTest::newRow("same item, no lot given") << "A" << "" << qint64(1) << true;
        QTest::newRow("another lot") << "A" << "L9" << qint64(1) << false;
        QTest::newRow("another order line") << "A" << "L1" << qint64(3) << false;
        // Item and lot match row 0, the sequence only row 1.
        QTest::newRow("matches split over two rows") << "A" << "L1" << qint64(2) << false;
        QTest::newRow("only a removed line matches") << "C" << "" << qint64(5) << false;
        // Row 3 is the one being edited, passed as the current index, so matching only itself is
        // no duplicate.
        QTest::newRow("only the current row matches") << "D" << "" << qint64(0) << false;
    }
    void duplicateLine()
    {
        QFETCH(QString, item);
        QFETCH(QString, lot);
        QFETCH(qint64, sequence);
        QFETCH(bool, duplicate);
        const std::vector<ReceivingLine> lines{line(QStringLiteral("A"), QStringLiteral("L1"), 1),
                                               line(QStringLiteral("B"), QStringLiteral("L1"), 2),
                                               line(QStringLiteral("C"), QString(), 5, true),
                                               line(QStringLiteral("D"), QString(), 0)};
        QCOMPARE(isDuplicateLine(lines, 3, item, lot, sequence), duplicate);
    }

    // The one limit of a line's discounts: what the line is worth before its
    // fixed discount is the units paid at the discounted cost, VAT on top.
    void discountLimits_data()
    {
        QTest::addColumn<LineFigures>("f");
        QTest::addColumn<QString>("refusal"); // "" passes
        // A discount of exactly 100 % is inside the limit.
        QTest::newRow("all of it off") << figures(38.5, 10, 1, 100, 0, 0, 0, 0) << "";
        QTest::newRow("more than all of it") << figures(38.5, 10, 1, 150, 0, 0, 0, 0) << "Discount must be from 0 to 100 %...";
        QTest::newRow("a negative discount") << figures(38.5, 10, 1, -5, 0, 0, 0, 0) << "Discount must be from 0 to 100 %...";
        // 10 at 100 less 10 %, plus 12 % VAT: 1,008.
        QTest::newRow("fixed: the line after discount and VAT") << figures(100, 10, 1, 10, 1008, 12, 0, 0) << "";
        // One cent over 1,008 is refused. The limit is shown with thousands grouped and two
        // decimals.
        QTest::newRow("fixed: a cent more") << figures(100, 10, 1, 10, 1008.01, 12, 0, 0)
                                            << "Fixed Discount must be from 0 to 1,008.00...";
        // 12 received on a deal of 10 + 2: 10 paid at 10.
        QTest::newRow("fixed: free units are worth nothing") << figures(10, 12, 1, 0, 100.01, 0, 10, 2)
                                                             << "Fixed Discount must be from 0 to 100.00...";
        // One unit at 10 limits the fixed discount to 10.00, and anything below 0 is refused.
        QTest::newRow("fixed: negative") << figures(10, 1, 1, 0, -1, 0, 0, 0) << "Fixed Discount must be from 0 to 10.00...";
    }
    void discountLimits()
    {
        QFETCH(LineFigures, f);
        QFETCH(QString, refusal);
        QString refused;
        try {
            // A refused check throws app::Refusal; if it passes, refused stays empty and matches a
            // row's "".
            checkLineDiscounts(f);
        } catch (const app::Refusal& e) {
            refused = e.description();
        }
        QCOMPARE(refused, refusal);
        // Whatever passes leaves a total and a net cost of at least nothing.
        if (refusal.isEmpty())
            QVERIFY(ComputeLineCost(f, false, false).total >= 0 && ComputeLineCost(f, false, false).netCost >= 0);
    }

    // Each box as the focus leaves it, and "&Update List": the input, the
    // answers given, whether it passes, the text (or the "update all
    // locations" mark) it leaves, where the focus goes and what was said.
    void rules_data()
    {
        // Each row runs one of five rules named in this column; only "commit" uses the context as
        // changes to passingLine.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QVariantMap>("context");
        QTest::addColumn<QString>("answers"); // one per prompt: O(k), Y(es), N(o)
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("prompts");
        const QString invalid = QStringLiteral("Inventory: Invalid entry...");
        const QString listCostQuestion = QStringLiteral("Inventory: Warning! The List Cost has been changed from the "
                                                        "previous delivery. Are you certain that it is correct?");
        const QString packingQuestion = QStringLiteral("Inventory: Warning! The packing has been changed from the "
                                                       "previous delivery. Are you certain that it is correct?");
        const QVariantMap none;
        // "facts" holds the value on file from the previous delivery, which the typed list cost or
        // packing is compared with.
        auto facts = [](const char* value) { return QVariantMap{{QStringLiteral("facts"), QLatin1String(value)}}; };

        QTest::newRow("list cost: empty passes uncomputed") << "listCost" << "" << facts("10") << "" << true << "" << "" << QStringList{};
        // A number followed by letters gets the generic invalid entry.
        QTest::newRow("list cost: not a number") << "listCost" << "12abc" << facts("10") << "" << false << "12abc" << "" << QStringList{invalid};
        // Text with no number at all reads as 0 and gets the list cost's own message instead.
        QTest::newRow("list cost: 0") << "listCost" << "abc" << facts("10") << "" << false << "abc" << ""
                                      << QStringList{QStringLiteral("MESSAGE: Invalid entry for List Cost.")};
        // Refused with No, the box keeps what was typed, followed by a point.
        QTest::newRow("list cost: changed, No keeps the focus") << "listCost" << "12" << facts("10") << "N" << false << "12." << "" << QStringList{listCostQuestion};
        // A negative cost becomes 0.00. That differs from the 10 on file, so the question is still
        // asked, and Yes accepts it.
        QTest::newRow("list cost: negative, Yes, becomes 0.00") << "listCost" << "-5" << facts("10") << "Y" << true << "0.00" << "" << QStringList{listCostQuestion};
        // At GRUX the cost is cut to ten decimals, giving 1.123456789, and elsewhere to five,
        // giving 1.12346. In both rows the result equals the value on file, so nothing is asked;
        // the comparison is made after rounding.
        QTest::newRow("list cost: ten decimals at GRUX") << "listCost" << "1.123456789012"
                                                         << QVariantMap{{"facts", "1.123456789"}, {"site", "GRUX"}} << "" << true << "1.123456789" << "" << QStringList{};
        QTest::newRow("list cost: five decimals elsewhere") << "listCost" << "1.123456789012" << facts("1.12346") << "" << true << "1.12346" << "" << QStringList{};
        QTest::newRow("packing: no packing on file") << "packing" << "5" << facts("") << "" << false << "5" << "" << QStringList{invalid};
        // 0.4 rounds up to the minimum of 1, which equals the packing on file, so nothing is
        // asked. 2.6 rounds to 3, which differs and is asked.
        QTest::newRow("packing: 0.4 becomes 1") << "packing" << "0.4" << facts("1") << "" << true << "1" << "" << QStringList{};
        QTest::newRow("packing: 2.6 becomes 3, asked") << "packing" << "2.6" << facts("1") << "Y" << true << "3" << "" << QStringList{packingQuestion};
        QTest::newRow("packing: changed, No") << "packing" << "12" << facts("10") << "N" << false << "12" << "" << QStringList{packingQuestion};
        QTest::newRow("packing: a letter after the number") << "packing" << "5X" << facts("1") << "" << false << "5X" << "" << QStringList{invalid};
        // Past what a line stores: refused as the product master refuses it,
        // before the question, the box as typed.
        const QStringList invalidPacking{QStringLiteral("Inventory: Invalid Packing...")};
        // These values are refused before the question, so the queued Y is never used and the box
        // keeps what was typed.
        QTest::newRow("packing: 1E308") << "packing" << "1E308" << facts("1") << "Y" << false << "1E308" << "" << invalidPacking;
        QTest::newRow("packing: twenty 9s") << "packing" << QString(20, QLatin1Char('9')) << facts("1") << "Y" << false << QString(20, QLatin1Char('9')) << "" << invalidPacking;
        // 2,147,483,647 is the largest signed 32-bit integer, and it is accepted.
        QTest::newRow("packing: the largest a line stores") << "packing" << "2147483647" << facts("2147483647") << "" << true << "2147483647" << "" << QStringList{};
        // A negative figure becomes a plain "0" without the mask's decimals, while a positive one
        // takes the mask: 12 with "##0.00" gives 12.00, and 5.6 with "#####0" gives 6.
        QTest::newRow("discount -3 becomes 0") << "figure" << "-3" << QVariantMap{{"mask", "##0.00"}} << "" << true << "0" << "" << QStringList{};
        QTest::newRow("discount -0.4 becomes 0") << "figure" << "-0.4" << QVariantMap{{"mask", "##0.00"}} << "" << true << "0" << "" << QStringList{};
        QTest::newRow("VAT formatted") << "figure" << "12" << QVariantMap{{"mask", "##0.00"}} << "" << true << "12.00" << "" << QStringList{};
        QTest::newRow("deal rounded") << "figure" << "5.6" << QVariantMap{{"mask", "#####0"}} << "" << true << "6" << "" << QStringList{};
        // A blank box stays blank instead of becoming 0.
        QTest::newRow("fixed discount blank stays") << "figure" << " " << QVariantMap{{"mask", "##0.00"}} << "" << true << " " << "" << QStringList{};
        QTest::newRow("deal not a number") << "figure" << "x" << QVariantMap{{"mask", "#####0"}} << "" << false << "x" << "" << QStringList{invalid};
        QTest::newRow("quantity blank becomes 0") << "quantity" << "" << none << "" << true << "0" << "" << QStringList{};
        QTest::newRow("quantity not a number") << "quantity" << "1x" << none << "" << false << "1x" << "" << QStringList{invalid};
        // 5 packs of 10 are 50 pieces; 40 were received.
        QTest::newRow("correction above the received") << "quantity" << "5" << QVariantMap{{"correction", true}, {"received", 40}, {"packing", 10}} << "" << false << "5" << ""
                                                       << QStringList{QStringLiteral("MESSAGE: Correction entry is greater than quantity received.")};
        // 4 packs of 10 are 40 pieces, no more than the 40 received, and the box takes two
        // decimals.
        QTest::newRow("correction within, two decimals") << "quantity" << "4" << QVariantMap{{"correction", true}, {"received", 40}, {"packing", 10}} << "" << true << "4.00" << "" << QStringList{};
        // Under IsCanConvert, the 40 typed is compared with the 40 received as it stands, not
        // multiplied by the packing.
        QTest::newRow("correction in stock units under IsCanConvert") << "quantity" << "40" << QVariantMap{{"correction", true}, {"received", 40}, {"packing", 10}, {"canConvert", true}} << "" << true << "40.00" << "" << QStringList{};

        const QString reminder = QStringLiteral(
            "Inventory: Reminder! Selling Price for this item have increased. OUTPATIENT: from 11.00000 to 12.00000. "
            "INPATIENT: from 15.00000 to 15.00000...");
        const QString updateAll = QStringLiteral("Inventory: Do you want to update the selling price all locations?");
        // Commit rows are named by the number of the check that stops them. A refusal names the
        // box the focus goes to, and an accepted row yields the update-all-locations mark.
        QTest::newRow("1 the same line again") << "commit" << "" << QVariantMap{{"duplicate", true}} << "" << false << "" << "txtProdCode" << QStringList{QStringLiteral("MESSAGE: Item is already entered. ")};
        // Both the quantity and the code are bad, and the quantity is what is reported.
        QTest::newRow("2 quantity 0, before the code") << "commit" << "" << QVariantMap{{"quantity", "0"}, {"itemCode", ""}} << "" << false << "" << "txtWithdraw" << QStringList{QStringLiteral("MESSAGE: Invalid quantity received...")};
        QTest::newRow("2 quantity not a number") << "commit" << "" << QVariantMap{{"quantity", "ab"}} << "" << false << "" << "txtWithdraw" << QStringList{QStringLiteral("MESSAGE: Invalid quantity received...")};
        QTest::newRow("3 no item code") << "commit" << "" << QVariantMap{{"itemCode", " "}} << "" << false << "" << "txtProdCode" << QStringList{QStringLiteral("MESSAGE: Invalid product code...")};
        QTest::newRow("4 negative list cost") << "commit" << "" << QVariantMap{{"listCost", "-1"}} << "" << false << "" << "txtUnitCost" << QStringList{QStringLiteral("MESSAGE: Invalid list cost...")};
        // A list cost of 0 is not refused, only a negative one.
        QTest::newRow("4 list cost 0 passes") << "commit" << "" << QVariantMap{{"listCost", "0"}, {"canConvert", false}} << "" << true << "N" << "" << QStringList{};
        QTest::newRow("5 packing not a number") << "commit" << "" << QVariantMap{{"newPacking", "x"}} << "" << false << "" << "txtNewPacking" << QStringList{QStringLiteral("MESSAGE: Invalid packing")};
        QTest::newRow("6 item packing 0") << "commit" << "" << QVariantMap{{"factsPacking", "0"}} << "" << false << "" << "txtNewPacking" << QStringList{QStringLiteral("MESSAGE: Invalid packing")};
        QTest::newRow("6 back order not a number") << "commit" << "" << QVariantMap{{"backOrder", "5X"}} << "" << false << "" << "txtBackOrder" << QStringList{invalid};
        QTest::newRow("6 net cost not a number") << "commit" << "" << QVariantMap{{"netCost", "abc"}} << "" << false << "" << "txtNetCost" << QStringList{invalid};
        // A negative back order and a decimal net cost both count as figures.
        QTest::newRow("6 back order and net cost as figures") << "commit" << "" << QVariantMap{{"backOrder", "-2"}, {"netCost", "900.50"}} << "" << true << "N" << "" << QStringList{};
        QTest::newRow("7 negative quantity") << "commit" << "" << QVariantMap{{"quantity", "-2"}} << "" << false << "" << "txtWithdraw" << QStringList{QStringLiteral("HEY!: Quantity must not be lesser than zero.")};
        // The line is worth 1,000 before its fixed discount.
        QTest::newRow("7 discount over 100 %") << "commit" << "" << QVariantMap{{"discount", 150}} << "" << false << "" << "txtDiscount"
                                               << QStringList{QStringLiteral("MESSAGE: Discount must be from 0 to 100 %...")};
        QTest::newRow("7 fixed discount above the line") << "commit" << "" << QVariantMap{{"fixed", 1000.01}} << "" << false << "" << "txtAddDiscount"
                                                         << QStringList{QStringLiteral("MESSAGE: Fixed Discount must be from 0 to 1,000.00...")};
        QTest::newRow("7 fixed discount of the whole line passes") << "commit" << "" << QVariantMap{{"fixed", 1000}} << "" << true << "N" << "" << QStringList{};
        const QString exceeds = QStringLiteral("HEY!: Correction exceeds actual purchased quantity.  Do you wish to proceed?");
        // The correction is 10 packs of 10, which is 100 pieces against 99 received, so the
        // question is asked. No returns the focus to the quantity, and with 100 received nothing
        // is asked.
        QTest::newRow("8 correction above received, No") << "commit" << "" << QVariantMap{{"correction", true}, {"received", 99}} << "N" << false << "" << "txtWithdraw" << QStringList{exceeds};
        QTest::newRow("8 correction above received, Yes") << "commit" << "" << QVariantMap{{"correction", true}, {"received", 99}} << "Y" << true << "N" << "" << QStringList{exceeds};
        QTest::newRow("8 correction within the received") << "commit" << "" << QVariantMap{{"correction", true}, {"received", 100}} << "" << true << "N" << "" << QStringList{};
        // The expiry is read month first, so with the server on June 1 "06/02/2025" is the next
        // day. At ZEB, an order line needs a lot and a later expiry.
        const QVariantMap zeb{{"site", "ZEB"}, {"po", "PO-1"}, {"lot", "L1"}, {"expiry", "06/02/2025"}};
        auto atZeb = [&](const QVariantMap& changes) {
            QVariantMap m = zeb;
            for (auto it = changes.begin(); it != changes.end(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        QTest::newRow("9 ZEB: no lot") << "commit" << "" << atZeb({{"lot", ""}}) << "" << false << "" << "txtLotNumber" << QStringList{QStringLiteral("MESSAGE: Please enter the LOT #.")};
        QTest::newRow("9 ZEB: no expiry") << "commit" << "" << atZeb({{"expiry", "12/  /2025"}}) << "" << false << "" << "txtExpiration" << QStringList{QStringLiteral("MESSAGE: Please enter value for expiration date")};
        // A refused expiry on the server's own day names no box for the focus, unlike a missing
        // expiry.
        QTest::newRow("9 ZEB: expiry on the server's day") << "commit" << "" << atZeb({{"expiry", "06/01/2025"}}) << "" << false << "" << "" << QStringList{QStringLiteral("MESSAGE: Expiration date should be greater than current date.")};
        // An emergency purchase skips the lot and expiry checks.
        QTest::newRow("9 ZEB: emergency purchase skips") << "commit" << "" << atZeb({{"lot", ""}, {"ep", true}}) << "" << true << "N" << "" << QStringList{};
        QTest::newRow("9 ZEB: later expiry passes") << "commit" << "" << zeb << "" << true << "N" << "" << QStringList{};
        QTest::newRow("9 elsewhere no lot asked") << "commit" << "" << QVariantMap{{"po", "PO-1"}} << "" << true << "N" << "" << QStringList{};
        const QString overOrder = QStringLiteral("MESSAGE: Quantity received is greater than quantity ordered.  Do you wish to proceed?");
        // 10 received against 8 ordered asks, and No puts the focus back on the quantity.
        QTest::newRow("10 more than ordered, No") << "commit" << "" << QVariantMap{{"ordered", 8}} << "N" << false << "" << "txtWithdraw" << QStringList{overOrder};
        QTest::newRow("10 as ordered") << "commit" << "" << QVariantMap{{"ordered", 10}} << "" << true << "N" << "" << QStringList{};
        // 10 a piece: 15.00 in, 12.00 out at 50 % and 20 %.
        QTest::newRow("11 new price, Yes updates all") << "commit" << "" << QVariantMap{{"priceOut", "11"}} << "OY" << true << "Y" << "" << QStringList{reminder, updateAll};
        QTest::newRow("11 new price, No") << "commit" << "" << QVariantMap{{"priceOut", "11"}} << "ON" << true << "N" << "" << QStringList{reminder, updateAll};
        // 12.5 % of 10 gives 11.25, which equals the stored price, so nothing is asked. A markup
        // rounded to 13 would have given 11.30 and raised the reminder.
        QTest::newRow("11 a markup of 12.5 % stays 12.5") << "commit" << "" << QVariantMap{{"markupIn", 12.5}, {"priceIn", "11.25"}} << "" << true << "N" << "" << QStringList{};
    }
    void rules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, input);
        QFETCH(QVariantMap, context);
        QFETCH(QString, answers);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        QFETCH(QString, focus);
        QFETCH(QStringList, prompts);
        ScriptedPrompts scripted;
        // Answers are taken one per prompt in the order the prompts come. A prompt with no answer
        // queued would find none.
        for (QChar a : answers) // one per prompt: Ok, Yes, No
            scripted.answers.enqueue(a == QLatin1Char('O')   ? app::Prompt::Answer::Ok
                                     : a == QLatin1Char('Y') ? app::Prompt::Answer::Yes
                                                             : app::Prompt::Answer::No);
        if (rule == QLatin1String("commit")) {
            CommitInput in = passingLine();
            apply(in, context);
            const CommitOutcome out = checkLineCommit(in);
            QCOMPARE(out.ok, accepted);
            QCOMPARE(out.focus, focus);
            // The mark is only compared on accepted rows, whose result column holds it.
            if (accepted)
                QCOMPARE(out.updateAllLocations, result);
        } else {
            BoxOutcome out;
            if (rule == QLatin1String("listCost"))
                out = listCostRule(input, context.value("facts").toString(), context.value("site").toString());
            else if (rule == QLatin1String("packing"))
                out = packingRule(input, context.value("facts").toString());
            else if (rule == QLatin1String("figure"))
                out = figureRule(input, context.value("mask").toString());
            else
                out = quantityRule(input, context.value("correction").toBool(), context.value("received").toDouble(),
                                   context.value("packing", 1).toDouble(), context.value("canConvert").toBool());
            QCOMPARE(out.accepted, accepted);
            QCOMPARE(out.text, result);
        }
        // The full list of prompts is compared, so one prompt more or fewer than the row expects
        // fails it.
        QCOMPARE(said(scripted), prompts);
    }

    void expiryOnEnterTellsAPastDate()
    {
        ScriptedPrompts scripted;
        const QDate today(2025, 6, 1);
        // Only the date on the server's day is told. The next day and a date with a blank day say
        // nothing.
        expiryOnEnter(QStringLiteral("06/01/2025"), today);
        expiryOnEnter(QStringLiteral("06/02/2025"), today);
        expiryOnEnter(QStringLiteral("06/  /2025"), today);
        QCOMPARE(scripted.texts(), QStringList{QStringLiteral("Expiration date should be greater than current date.")});
    }
};

QTEST_MAIN(TestReceivingRules)
#include "tst_receiving_rules.moc"
