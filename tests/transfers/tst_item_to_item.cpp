// Item-to-item withdrawal: stock of an item converted into the item it
// converts into at one location, in either direction; whole quantities
// only; the receiving item's average takes what the source's stock was worth.
#include "TransferWindows.h"

#include "app/ErrorHandling.h"
#include "movements/StockMovements.h"
#include "support/DatabaseFaults.h"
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
        type(w, QStringLiteral("txtQuantity"), QStringLiteral("1"));
        QCOMPARE(w->txtReceive->text(), QStringLiteral("100")); // bulk to individual: P1 x Q
        w->optPcs2Bulk->click();
        QCOMPARE(w->txtReceive->text(), QStringLiteral("0.01")); // individual to bulk: Q / P1 x P2
        type(w, QStringLiteral("txtPacking2"), QStringLiteral("500"));
        QCOMPARE(w->txtReceive->text(), QStringLiteral("5"));
        type(w, QStringLiteral("txtQuantity"), QStringLiteral("50"));
        type(w, QStringLiteral("txtPacking2"), QStringLiteral("1"));
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Quantity received must be whole number.")});
    }

    void saveConvertsAndClearsTheItems()
    {
        WindowScene s;
        prepare(s);
        auto* w = boxesEntered(s, QStringLiteral("2.5"));
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Quantity to transfer must be whole number.")});
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE RefNum = 'C-1'")), 0.0);

        type(w, QStringLiteral("txtQuantity"), QStringLiteral("2"));
        click(w, QStringLiteral("cmdOption(0)"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Data was saved...  "));
        QCOMPARE(s.onHand(Box, Warehouse), 8.0);
        QCOMPARE(s.onHand(Piece, Warehouse), 220.0);
        for (QLineEdit* b : {w->txtProdCode, w->txtItemID, w->txtQuantity, w->txtReceive, w->txtDocNum})
            QVERIFY(b->text().isEmpty());
        QVERIFY(w->optBulk2Pcs->isChecked());
        QCOMPARE(app::comboCode(w->cboLocation), Warehouse);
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
};

QTEST_MAIN(TestItemToItem)
#include "tst_item_to_item.moc"
