// The rules of the item windows that need no window: the prices proposed,
// the barcode symbology, the listing colours and the number boxes.
#include "items/BarcodeView.h"
#include "items/item_rules.h"

#include <QtTest>

using namespace items;

Q_DECLARE_METATYPE(items::BarcodeSymbology)

namespace {
Money money(const char* text)
{
    return *Money::parse(QLatin1String(text));
}
} // namespace

class TestItemRules : public QObject {
    Q_OBJECT

private slots:
    // The product save's proposal: what changed reprices, the rest keeps
    // its old price.
    void productPricesFollowWhatChanged_data()
    {
        QTest::addColumn<QString>("oldIn");
        QTest::addColumn<QString>("oldOut");
        QTest::addColumn<bool>("listChanged");
        QTest::addColumn<bool>("inChanged");
        QTest::addColumn<bool>("outChanged");
        QTest::addColumn<QString>("newIn");
        QTest::addColumn<QString>("newOut");
        // list cost 10, in-patient markup 60, out-patient markup 5, step 0.05
        QTest::newRow("in-patient markup only") << "20" << "15" << false << true << false << "16.00" << "15.00";
        QTest::newRow("list cost, out reaches old in") << "10" << "9" << true << false << false << "16.00" << "10.50";
        QTest::newRow("list cost, out below old in") << "20" << "9" << true << false << false << "20.00" << "10.50";
        QTest::newRow("out equals old in") << "10.50" << "9" << false << false << true << "16.00" << "10.50";
        QTest::newRow("new product") << "0" << "0" << true << true << true << "16.00" << "10.50";
    }
    void productPricesFollowWhatChanged()
    {
        QFETCH(QString, oldIn);
        QFETCH(QString, oldOut);
        QFETCH(bool, listChanged);
        QFETCH(bool, inChanged);
        QFETCH(bool, outChanged);
        QFETCH(QString, newIn);
        QFETCH(QString, newOut);
        const ProductPrices p = productPrices({.oldPriceIn = *Money::parse(oldIn),
                                               .oldPriceOut = *Money::parse(oldOut),
                                               .listCost = money("10"),
                                               .packing = 1,
                                               .markupIn = 60,
                                               .markupOut = 5,
                                               .listCostChanged = listChanged,
                                               .markupInChanged = inChanged,
                                               .markupOutChanged = outChanged,
                                               .stepIn = money("0.05"),
                                               .stepOut = money("0.05")});
        QCOMPARE(p.in.toString(2), newIn);
        QCOMPARE(p.out.toString(2), newOut);
    }

    void barcodeSymbologyByLength_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<BarcodeSymbology>("symbology");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<BarcodeSymbology>("drawn");
        QTest::newRow("empty") << "" << BarcodeSymbology::Code39 << "0" << BarcodeSymbology::Code39;
        QTest::newRow("one character") << "7" << BarcodeSymbology::Code39 << "0" << BarcodeSymbology::Code39;
        QTest::newRow("two characters") << "AB" << BarcodeSymbology::Code39 << "AB" << BarcodeSymbology::Code39;
        QTest::newRow("eleven") << "12345678901" << BarcodeSymbology::Code39 << "12345678901" << BarcodeSymbology::Code39;
        QTest::newRow("twelve digits") << "400638133393" << BarcodeSymbology::Ean13 << "400638133393" << BarcodeSymbology::Ean13;
        QTest::newRow("thirteen digits") << "4006381333931" << BarcodeSymbology::Ean13 << "4006381333931" << BarcodeSymbology::Ean13;
        QTest::newRow("twelve letters drawn as Code 128") << "ABCDEFGHIJKL" << BarcodeSymbology::Ean13 << "ABCDEFGHIJKL" << BarcodeSymbology::Code128;
        QTest::newRow("fourteen") << "40063813339312" << BarcodeSymbology::Code128 << "40063813339312" << BarcodeSymbology::Code128;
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
        QTest::newRow("EAN-13") << "4006381333931" << QStringList{"4", "006381", "333931"};
        QTest::newRow("Code 128") << "40063813339312" << QStringList{"40063813339312"};
    }
    void barcodePictureTextsStandApart()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, texts);
        BarcodeView view;
        view.resize(view.sizeHint());
        view.setCode(code);
        std::vector<report::BarcodeDrawing::Text> drawn = view.texts();
        std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.rect.left() < b.rect.left(); });
        QStringList shown;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (i > 0)
                QVERIFY2(drawn[i - 1].rect.right() <= drawn[i].rect.left(), qPrintable(drawn[i].text));
            QVERIFY(QRectF(view.rect()).contains(drawn[i].rect));
            shown << drawn[i].text;
        }
        QCOMPARE(shown, texts);
    }

    void listingRowColours_data()
    {
        QTest::addColumn<double>("onHand");
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<int>("colour");
        QTest::newRow("below its level") << 2.0 << 5.0 << false << int(ListingRowColour::BelowStockLevel);
        QTest::newRow("below its level and inactive") << 2.0 << 5.0 << true << int(ListingRowColour::BelowStockLevel);
        QTest::newRow("inactive in the master") << 9.0 << 5.0 << true << int(ListingRowColour::InactiveInMaster);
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
        QTest::addColumn<QVariant>("shown"); // invalid: refused
        QTest::newRow("letters") << "abc" << 5 << QVariant();
        QTest::newRow("empty") << "" << 5 << QVariant();
        QTest::newRow("negative") << "-5" << 5 << QVariant(QStringLiteral("0"));
        QTest::newRow("decimals") << "12.5" << 5 << QVariant(QStringLiteral("12.50000"));
        QTest::newRow("whole number") << "2.4" << 0 << QVariant(QStringLiteral("2"));
        QTest::newRow("thousands") << "1,000.5" << 2 << QVariant(QStringLiteral("1000.50"));
    }
    void numberBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(QVariant, shown);
        const std::optional<QString> text = formattedBox(typed, decimals);
        QCOMPARE(text.has_value(), shown.isValid());
        if (text)
            QCOMPARE(*text, shown.toString());
    }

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

QTEST_MAIN(TestItemRules)
#include "tst_item_rules.moc"
