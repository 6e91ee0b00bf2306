// Item-to-item withdrawal: stock of an item converted into the item it
// converts into at one location, in either direction; whole quantities
// only; the receiving item's average takes what the source's stock was worth.
#include "TransferWindows.h"

#include "app/ErrorHandling.h"
#include "movements/StockMovements.h"
#include "support/DatabaseFaults.h"
#include "support/LeavingKeys.h"
#include "transfers/frmTransferItem.h"
#include "transfers/transfers_procedures.h"

#include <QRadioButton>

using namespace transfertest;
using transfers::frmTransferItem;

namespace {

// Numbers, as the product search takes them for codes: boxes of 100 at an
// average of 50 (Box) convert into their pieces (Piece, "ABC", "10 ML",
// packing 1, 20 at 0.4) at the warehouse.
const QString Box = QStringLiteral("20001");
const QString Piece = QStringLiteral("20002");
const QString Vial = QStringLiteral("20003");
const QString Cc = QStringLiteral("20004");

void prepare(Scene& s)
{
    s.item(Box, Warehouse, 10, {{"Packing", 100}}, {{"AverageCost", 50.0}, {"TransCode", Piece}});
    s.item(Piece, Warehouse, 20, {{"ItemName", QStringLiteral("ABC")}, {"ItemDesc", QStringLiteral("10 ML")}},
           {{"AverageCost", 0.4}});
}

const QStringList Written{QStringLiteral("tbInvStockCard"), QStringLiteral("tbInvent")};

// The window with boxes into pieces entered, document C-1, `q` boxes.
frmTransferItem* boxesEntered(WindowScene& s, const QString& q)
{
    auto* w = s.open<frmTransferItem>(QStringLiteral("frmTransferItem"));
    w->optBulk2Pcs->click();
    type(w, QStringLiteral("txtDocNum"), QStringLiteral("C-1"));
    enterBox(w, "txtProdCode", Box, "txtQuantity");
    type(w, QStringLiteral("txtQuantity"), q);
    return w;
}

} // namespace

class TestItemToItem : public QObject {
    Q_OBJECT

private slots:
    void aConversionIsPostedWholeOrRefused_data()
    {
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("r");
        QTest::addColumn<bool>("pieceKept");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("one box into 100 pieces") << 1.0 << 100.0 << true << QString();
        QTest::newRow("a fraction taken") << 2.5 << 250.0 << true << "Quantity to transfer must be whole number.";
        QTest::newRow("a fraction given") << 1.0 << 0.5 << true << "Quantity received must be whole number.";
        QTest::newRow("nothing") << 0.0 << 0.0 << true << "Quantities to convert must be above zero.";
        QTest::newRow("the pieces not kept here") << 1.0 << 100.0 << false << "These items are not kept at location 18: "
                                                                              "20002.";
    }
    void aConversionIsPostedWholeOrRefused()
    {
        QFETCH(double, q);
        QFETCH(double, r);
        QFETCH(bool, pieceKept);
        QFETCH(QString, refusal);
        Scene s;
        prepare(s);
        if (!pieceKept)
            s.db().exec(QStringLiteral("DELETE FROM tbInvent WHERE ItemID = ?"), {Piece});
        const QStringList before = testsupport::snapshot(s.db(), Written);
        QString said;
        try {
            transfers::sp_Inv_Update_ItemToItemWithdrawal(s.db(), Box, Piece, Warehouse, QStringLiteral("C-1"), Dated, q,
                                                          r, Clerk);
        } catch (const app::AppError& e) {
            said = e.description();
        } catch (const std::exception& e) {
            said = QString::fromLocal8Bit(e.what());
        }
        QCOMPARE(said, refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(testsupport::snapshot(s.db(), Written), before);
            return;
        }
        QCOMPARE(s.card(), QStringLiteral("WD 18 20001 1 9, RT 18 20002 100 120"));
        QCOMPARE(s.rows(QStringLiteral("SELECT RefNum, TargetLocationID FROM tbInvStockCard WHERE SummaryCode = 'RT'")),
                 QStringLiteral("C-1 18"));
        // 20 pieces at 0.4 and a box worth 50 as 100 pieces: 58 over 120.
        QCOMPARE(s.average(Piece, Warehouse), 0.4833);
        QCOMPARE(s.average(Box, Warehouse), 50.0);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void theQuantityReceivedFollowsTheDirection()
    {
        WindowScene s;
        prepare(s);
        auto* w = s.open<frmTransferItem>(QStringLiteral("frmTransferItem"));
        QVERIFY(w->optPcs2Bulk->isChecked());
        // No item yet: choosing a direction leaves R.
        w->optBulk2Pcs->click();
        QCOMPARE(w->txtReceive->text(), QString());
        enterBox(w, "txtProdCode", Box, "txtQuantity");
        QCOMPARE(w->txtItemID->text(), Piece);
        QCOMPARE(w->txtItemName->text(), QStringLiteral("ABC(10 ML)"));
        QCOMPARE(w->txtPacking->text(), QStringLiteral("100"));
        // Every item counts pieces: a piece stays a piece.
        type(w, QStringLiteral("txtQuantity"), QStringLiteral("3"));
        QCOMPARE(w->txtReceive->text(), QStringLiteral("3"));
        w->optPcs2Bulk->click();
        QCOMPARE(w->txtReceive->text(), QStringLiteral("3"));
        // Into bulk a packing typed over the receiving item's own changes the
        // measure.
        type(w, QStringLiteral("txtPacking2"), QStringLiteral("5"));
        QCOMPARE(w->txtReceive->text(), QStringLiteral("15"));
        type(w, QStringLiteral("txtPacking2"), QStringLiteral("0.5"));
        QCOMPARE(w->txtReceive->text(), QStringLiteral("1.5"));
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Quantity received must be whole number.")});
    }

    void saveConvertsAndClearsTheItems()
    {
        WindowScene s;
        prepare(s);
        // Pieces for pieces: half a piece would arrive.
        auto* w = boxesEntered(s, QStringLiteral("2.5"));
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Quantity received must be whole number.")});
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum = 'C-1'")), 0.0);

        type(w, QStringLiteral("txtQuantity"), QStringLiteral("2"));
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Data was saved...  "));
        QCOMPARE(s.onHand(Box, Warehouse), 8.0);
        QCOMPARE(s.onHand(Piece, Warehouse), 22.0);
        for (QLineEdit* b : {w->txtProdCode, w->txtItemID, w->txtQuantity, w->txtReceive, w->txtDocNum})
            QVERIFY(b->text().isEmpty());
        QVERIFY(w->optBulk2Pcs->isChecked());
        QCOMPARE(app::comboCode(w->cboLocation), Warehouse);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // Quantities are read as the other quantity boxes read them: a text that
    // is no plain number, or a figure the box cannot show whole or the
    // database cannot store, is refused and nothing is converted.
    void aTypedFigureIsReadWholeOrRefused_data()
    {
        QTest::addColumn<bool>("stockUnits"); // IsCanConvert: a box counts as 100 pieces
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("packing"); // typed in the receiving Packing; empty: as the window fills it
        QTest::addColumn<QString>("refusal"); // empty: converted
        QTest::addColumn<QString>("card");
        const QString invalid = QStringLiteral("Invalid entry...");
        QTest::addColumn<QString>("receive"); // what Receive shows of a text that is no number
        QTest::newRow("thousands grouped, once read as 1") << false << "1,000" << "" << invalid << "" << "";
        QTest::newRow("beyond storing, once undefined as a whole number")
            << false << "1E308" << "" << invalid << "" << "-";
        QTest::newRow("beyond storing though the box shows it") << false << "2.5E13" << "" << invalid << "" << "-";
        QTest::newRow("a packing grouped, once read as 1") << false << "3" << "1,000" << invalid << "" << "";
        QTest::newRow("pieces beyond storing from a storable quantity")
            << true << "99999999999" << "" << "Quantity received is not a number that can be stored..." << ""
            << "-";
        QTest::newRow("a plain quantity") << false << "3" << "" << "" << "WD 20001 3, RT 20002 3" << "-";
        QTest::newRow("an exponent, written back plain")
            << true << "3e0" << "" << "" << "WD 20001 3, RT 20002 300" << "-";
    }
    void aTypedFigureIsReadWholeOrRefused()
    {
        QFETCH(bool, stockUnits);
        QFETCH(QString, quantity);
        QFETCH(QString, packing);
        QFETCH(QString, refusal);
        QFETCH(QString, card);
        QFETCH(QString, receive);
        WindowScene s({{QStringLiteral("IsCanConvert"), int(stockUnits)}});
        prepare(s);
        const QStringList before = testsupport::snapshot(s.db(), Written);
        auto* w = boxesEntered(s, quantity);
        if (!packing.isEmpty())
            type(w, QStringLiteral("txtPacking2"), packing);
        if (receive != QLatin1String("-"))
            QCOMPARE(w->txtReceive->text(), receive);
        click(w, QStringLiteral("cmdOption(0)"));
        if (!refusal.isEmpty()) {
            QCOMPARE(s.prompts.texts(), QStringList{refusal});
            QCOMPARE(w->txtQuantity->text(), quantity);
            QCOMPARE(testsupport::snapshot(s.db(), Written), before);
            return;
        }
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Data was saved...  ")});
        QCOMPARE(s.rows(QStringLiteral("SELECT SummaryCode, ItemID, Quantity FROM tbInvStockCard WHERE RefNum = 'C-1' "
                                       "ORDER BY SummaryCode DESC")),
                 card);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The same stock leaves and arrives through the window, in the
    // receiving item's stock unit, and its value with it. Off, every item
    // counts pieces; on, each its own unit (Box 100 pieces, the others 1).
    // A vial typed as 5 of the CC item's pieces is a change of measure.
    void theSameStockAndItsValueArrive_data()
    {
        QTest::addColumn<bool>("stockUnits"); // IsCanConvert
        QTest::addColumn<bool>("bulkToIndividual");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("packing"); // typed in the receiving Packing; empty: as the window fills it
        QTest::addColumn<QString>("receive");
        QTest::addColumn<double>("measure"); // pieces in for a piece out
        QTest::newRow("bulk to individual, pieces") << false << true << Box << "100" << "" << "100" << 1.0;
        QTest::newRow("bulk to individual, own units") << true << true << Box << "1" << "" << "100" << 1.0;
        QTest::newRow("individual to bulk, pieces") << false << false << Piece << "100" << "" << "100" << 1.0;
        QTest::newRow("individual to bulk, own units") << true << false << Piece << "100" << "" << "1" << 1.0;
        QTest::newRow("a change of measure, pieces") << false << false << Vial << "2" << "5" << "10" << 5.0;
        QTest::newRow("a change of measure, own units") << true << false << Vial << "2" << "5" << "10" << 5.0;
    }
    void theSameStockAndItsValueArrive()
    {
        QFETCH(bool, stockUnits);
        QFETCH(bool, bulkToIndividual);
        QFETCH(QString, source);
        QFETCH(QString, quantity);
        QFETCH(QString, packing);
        QFETCH(QString, receive);
        QFETCH(double, measure);
        WindowScene s({{QStringLiteral("IsCanConvert"), int(stockUnits)}});
        s.item(Box, Warehouse, stockUnits ? 10 : 1000, {{"Packing", 100}},
               {{"AverageCost", stockUnits ? 50.0 : 0.5}, {"TransCode", Piece}});
        s.item(Piece, Warehouse, 200, {}, {{"AverageCost", 0.4}, {"TransCode", Box}});
        s.item(Vial, Warehouse, 10, {}, {{"AverageCost", 30.0}, {"TransCode", Cc}});
        s.item(Cc, Warehouse, 0);
        const QString target = source == Box ? Piece : source == Piece ? Box : Cc;
        const auto pieces = [&](const QString& item) {
            return s.onHand(item, Warehouse) * (stockUnits && item == Box ? 100 : 1);
        };
        const auto value = [&](const QString& item) { return s.onHand(item, Warehouse) * s.average(item, Warehouse); };
        const double piecesOut = pieces(source), piecesIn = pieces(target);
        const double valueOut = value(source), valueIn = value(target);

        auto* w = s.open<frmTransferItem>(QStringLiteral("frmTransferItem"));
        (bulkToIndividual ? w->optBulk2Pcs : w->optPcs2Bulk)->click();
        type(w, QStringLiteral("txtDocNum"), QStringLiteral("C-9"));
        enterBox(w, "txtProdCode", source, "txtQuantity");
        QCOMPARE(w->txtItemID->text(), target);
        type(w, QStringLiteral("txtQuantity"), quantity);
        if (!packing.isEmpty())
            type(w, QStringLiteral("txtPacking2"), packing);
        QCOMPARE(w->txtReceive->text(), receive);
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Data was saved...  ")});

        // What Receive showed arrived, and no piece was made or lost.
        QCOMPARE(s.rows(QStringLiteral("SELECT SummaryCode, ItemID, Quantity FROM tbInvStockCard WHERE RefNum = 'C-9' "
                                       "ORDER BY SummaryCode DESC")),
                 QStringLiteral("WD %1 %2, RT %3 %4").arg(source, quantity, target, receive));
        const double out = piecesOut - pieces(source);
        QCOMPARE(pieces(target) - piecesIn, out * measure);
        // The value that left is the value that arrived, to the cent.
        const double left = valueOut - value(source), arrived = value(target) - valueIn;
        QVERIFY2(left > 0 && std::abs(left - arrived) < 0.01,
                 qPrintable(QStringLiteral("%1 out, %2 in").arg(left).arg(arrived)));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The location's grant taken away after it was chosen: Save refuses it
    // and converts nothing.
    void aLocationNoLongerGrantedIsRefusedAtSave()
    {
        WindowScene s;
        prepare(s);
        auto* w = boxesEntered(s, QStringLiteral("2"));
        s.db().exec(QStringLiteral("DELETE FROM tbInvUserLocation WHERE LocationID = ?"), {Warehouse});
        const QStringList before = testsupport::snapshot(s.db(), Written);
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Unauthorized Access...")});
        QCOMPARE(testsupport::snapshot(s.db(), Written), before);
    }

    void anItemWithoutAConversionCodeCannotBeConverted()
    {
        WindowScene s;
        prepare(s);
        auto* w = s.open<frmTransferItem>(QStringLiteral("frmTransferItem"));
        enterBox(w, "txtProdCode", Piece, "txtQuantity");
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("No receiving item to transfer.")});
        type(w, QStringLiteral("txtQuantity"), QStringLiteral("3"));
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts().size(), 1);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode IN ('WD', 'RT')")), 0.0);
    }

    // The message about the missing conversion only informs: the item
    // stands, and the key that left the box goes on without asking again.
    void anItemWithoutAConversionCodeLetsTheKeyGoOn_data()
    {
        QTest::addColumn<int>("key");
        for (int k = 0; k < testsupport::leavingKeys().size(); ++k)
            QTest::newRow(testsupport::leavingKeys().at(k).name) << k;
    }
    void anItemWithoutAConversionCodeLetsTheKeyGoOn()
    {
        QFETCH(int, key);
        WindowScene s;
        prepare(s);
        auto* w = s.open<frmTransferItem>(QStringLiteral("frmTransferItem"));
        w->txtProdCode->setFocus();
        QTest::keyClicks(w->txtProdCode, Piece);
        QWidget* keys = testsupport::pressToLeave(w->txtProdCode, key);
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("No receiving item to transfer.")});
        QVERIFY(s.prompts.dialogsSeen.isEmpty()); // found at once, no search opened
        QCOMPARE(w->txtProdName->text(), QStringLiteral("ABC"));
        QVERIFY(keys != w->txtProdCode);
        QWidget* next = testsupport::pressToLeave(keys, key);
        QCOMPARE(s.prompts.seen.size(), 1);
        QVERIFY(next != keys && next != w->txtProdCode);
    }
};

QTEST_MAIN(TestItemToItem)
#include "tst_item_to_item.moc"
