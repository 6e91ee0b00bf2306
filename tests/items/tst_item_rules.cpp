// The rules of the item windows that need no window: the prices proposed,
// the barcode symbology, the listing colours and the number boxes.
#include "items/BarcodeView.h"
#include "items/item_rules.h"
#include "items/items_procedures.h"

#include <QtTest>

using namespace items;

// The enum needs a metatype so that addColumn<BarcodeSymbology> and QFETCH can carry it through
// the data table's QVariant rows.
Q_DECLARE_METATYPE(items::BarcodeSymbology)

namespace {
// Dereferences the optional from Money::parse without a check, so it expects text that parses, as
// every literal passed here does.
Money money(const QString& text)
{
    return *Money::parse(text);
}
} // namespace

// Each rule gets a _data slot that fills rows and a slot of the same name that QTest runs once per
// row.
class TestItemRules : public QObject {
    Q_OBJECT

private slots:
    // The confirmation shows one location's prices as "Update Locations"
    // stores them: the reference location when it follows the master, else
    // the first that does; with none, the stored prices, which stay.
    void proposedPricesAreThoseStored_data()
    {
        // Each entry becomes a repriced location whose old in-price is its own number and whose
        // new one is 100 more, so the prices show which location was picked: "18" gives 18.00 and
        // 118.00.
        QTest::addColumn<QStringList>("following"); // locations repriced, in order
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("oldIn");
        QTest::addColumn<QString>("newIn");
        // The reference location "19" is in the list, so its prices 19.00 and 119.00 are shown
        // ahead of "18".
        QTest::newRow("reference location follows") << QStringList{"18", "19"} << "19" << "19.00" << "119.00";
        // "19" is not in the list, so the first entry, "18", is shown.
        QTest::newRow("reference location excluded") << QStringList{"18", "20"} << "18" << "18.00" << "118.00";
        // With nothing repriced, the in-price passed in (7) comes back as both old and new, while
        // the location shown is still the reference one.
        QTest::newRow("no location follows") << QStringList{} << "19" << "7.00" << "7.00";
    }
    void proposedPricesAreThoseStored()
    {
        QFETCH(QStringList, following);
        QFETCH(QString, shown);
        QFETCH(QString, oldIn);
        QFETCH(QString, newIn);
        std::vector<items::LocationReprice> repriced;
        for (const QString& location : following) {
            items::LocationReprice r;
            r.locationId = location;
            r.oldPriceIn = money(location);
            r.priceIn = money(location) + money("100");
            // Out-prices are all 1, since only the in-prices are compared.
            r.oldPriceOut = r.priceOut = money("1");
            repriced.push_back(r);
        }
        const items::PriceProposal p = items::proposedPrices(repriced, QStringLiteral("19"), money("7"), money("5"));
        QCOMPARE(p.locationId, shown);
        // toString(2) gives two decimals, so 119 is compared as "119.00".
        QCOMPARE(p.oldPriceIn.toString(2), oldIn);
        QCOMPARE(p.priceIn.toString(2), newIn);
    }

    void barcodeSymbologyByLength_data()
    {
        QTest::addColumn<QString>("code");
        // The symbology barcodeFor picks, the text it keeps, and what drawableSymbology finally
        // draws.
        QTest::addColumn<BarcodeSymbology>("symbology");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<BarcodeSymbology>("drawn");
        // Under two characters, the text becomes "0" as Code 39. Two to eleven characters stay
        // Code 39, twelve or thirteen give EAN-13, and fourteen give Code 128.
        QTest::newRow("empty") << "" << BarcodeSymbology::Code39 << "0" << BarcodeSymbology::Code39;
        QTest::newRow("one character") << "7" << BarcodeSymbology::Code39 << "0" << BarcodeSymbology::Code39;
        QTest::newRow("two characters") << "AB" << BarcodeSymbology::Code39 << "AB" << BarcodeSymbology::Code39;
        QTest::newRow("eleven") << "12345678901" << BarcodeSymbology::Code39 << "12345678901" << BarcodeSymbology::Code39;
        QTest::newRow("twelve digits") << "400638133393" << BarcodeSymbology::Ean13 << "400638133393" << BarcodeSymbology::Ean13;
        QTest::newRow("thirteen digits") << "4006381333931" << BarcodeSymbology::Ean13 << "4006381333931" << BarcodeSymbology::Ean13;
        // The choice goes by length, but EAN-13 encodes digits only, so twelve letters are picked
        // as EAN-13 and drawn as Code 128.
        QTest::newRow("twelve letters drawn as Code 128") << "ABCDEFGHIJKL" << BarcodeSymbology::Ean13 << "ABCDEFGHIJKL" << BarcodeSymbology::Code128;
        QTest::newRow("fourteen") << "40063813339312" << BarcodeSymbology::Code128 << "40063813339312" << BarcodeSymbology::Code128;
        // Blanks are trimmed before the length is counted: "AB12" has four characters, so it is
        // Code 39.
        QTest::newRow("blanks around do not count") << "  AB12  " << BarcodeSymbology::Code39 << "AB12" << BarcodeSymbology::Code39;
    }
    void barcodeSymbologyByLength()
    {
        QFETCH(QString, code);
        QFETCH(BarcodeSymbology, symbology);
        QFETCH(QString, shown);
        QFETCH(BarcodeSymbology, drawn);
        const BarcodeChoice choice = barcodeFor(code);
        QCOMPARE(choice.symbology, symbology);
        QCOMPARE(choice.text, shown);
        QCOMPARE(drawableSymbology(choice), drawn);
    }

    // The picture of the product window sets the texts under the bars
    // apart, each group at its own place.
    void barcodePictureTextsStandApart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("texts");
        // The EAN-13 digits are split into the lone first digit and two groups of six.
        QTest::newRow("EAN-13") << "4006381333931" << QStringList{"4", "006381", "333931"};
        QTest::newRow("Code 128") << "40063813339312" << QStringList{"40063813339312"};
    }
    void barcodePictureTextsStandApart()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, texts);
        BarcodeView view;
        // The view gets its preferred size before the code is set, because view.rect() bounds
        // every text below.
        view.resize(view.sizeHint());
        view.setCode(code);
        std::vector<report::BarcodeDrawing::Text> drawn = view.texts();
        // The texts are sorted by left edge so that they are compared left to right, whatever
        // order texts() returns them in.
        std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.rect.left() < b.rect.left(); });
        QStringList shown;
        for (size_t i = 0; i < drawn.size(); ++i) {
            // Each text must end at or before the next one starts. A failure names the text that
            // overlaps.
            if (i > 0)
                QVERIFY2(drawn[i - 1].rect.right() <= drawn[i].rect.left(), qPrintable(drawn[i].text));
            QVERIFY(QRectF(view.rect()).contains(drawn[i].rect));
            shown << drawn[i].text;
        }
        QCOMPARE(shown, texts);
    }

    void listingRowColours_data()
    {
        // The colour is stored as an int, so ListingRowColour needs no metatype.
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<int>("colour");
        QTest::newRow("below its level") << 2.0 << 5.0 << false << int(ListingRowColour::BelowStockLevel);
        // Being below the stock level outranks being inactive.
        QTest::newRow("below its level and inactive") << 2.0 << 5.0 << true << int(ListingRowColour::BelowStockLevel);
        QTest::newRow("inactive in the master") << 9.0 << 5.0 << true << int(ListingRowColour::InactiveInMaster);
        // Only a level strictly below gives a colour: on hand equal to the level stays plain.
        QTest::newRow("at its level") << 5.0 << 5.0 << false << int(ListingRowColour::Plain);
    }
    void listingRowColours()
    {
        QFETCH(double, onHand);
        QFETCH(double, level);
        QFETCH(bool, inactive);
        QFETCH(int, colour);
        QCOMPARE(int(listingRowColour(onHand, level, inactive)), colour);
    }

    void numberBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        // An invalid QVariant means formattedBox must return nullopt.
        QTest::addColumn<QVariant>("shown"); // invalid: refused
        QTest::newRow("letters") << "abc" << 5 << QVariant();
        QTest::newRow("empty") << "" << 5 << QVariant();
        // A negative figure is not refused; it is shown as 0.
        QTest::newRow("negative") << "-5" << 5 << QVariant(QStringLiteral("0"));
        QTest::newRow("decimals") << "12.5" << 5 << QVariant(QStringLiteral("12.50000"));
        // Zero decimals drops the fraction: 2.4 becomes "2".
        QTest::newRow("whole number") << "2.4" << 0 << QVariant(QStringLiteral("2"));
        // The thousands separator is accepted and left out of the result.
        QTest::newRow("thousands") << "1,000.5" << 2 << QVariant(QStringLiteral("1000.50"));
    }
    void numberBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(QVariant, shown);
        const std::optional<QString> text = formattedBox(typed, decimals);
        // A refusal and an invalid expected value must go together.
        QCOMPARE(text.has_value(), shown.isValid());
        if (text)
            QCOMPARE(*text, shown.toString());
    }

    // Turning each option into its code and back must give the same option: four type options,
    // three category options. An empty code falls to a fixed option.
    void medicareCodesRoundTrip()
    {
        for (int option = 0; option < 4; ++option)
            QCOMPARE(medicareTypeOption(medicareTypeCode(option)), option);
        for (int option = 0; option < 3; ++option)
            QCOMPARE(medicareCategoryOption(medicareCategoryCode(option)), option);
        QCOMPARE(medicareTypeOption(QString()), 2);     // no type: "NM"
        QCOMPARE(medicareCategoryOption(QString()), 0); // no category: "XR/LB"
    }
};

// QTEST_MAIN supplies main(). The moc include that follows is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestItemRules)
#include "tst_item_rules.moc"
