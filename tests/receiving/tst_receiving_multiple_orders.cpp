// Receiving against several purchase orders, headless on both engines:
// "List of PO" alone, then the receiving entry adding orders one by one,
// refusing one added twice, removing one with all its lines, and the save
// that serves and gives back the order lines.
#include "OrderPickers.h"

#include "receiving/ForPO.h"

#include <QTableWidget>

using namespace rectest;
using receiving::ForPOItems;
using receiving::frmListMultiPO;

namespace {

// The orders of OrderedStore and PO-10 (record 10): 3 GAUZE at 11.20, a
// cost that includes the hospital's 12 % VAT; PO-11 (record 11), an
// emergency order of 1 GAUZE; PO-12 (record 12) with a line of nothing
// ordered.
struct MoreOrders : OrderedStore {
    MoreOrders()
    {
        db().exec(QStringLiteral("UPDATE tbHospitalInfo SET VAT = 12"));
        fixtures::OrderLine vat{QStringLiteral("10003"), 3, 11.2, 1};
        vat.withVAT = true;
        fixtures::purchaseOrder(db(), 10, QStringLiteral("PO-10"), QStringLiteral("101"), QStringLiteral("19"), {vat});
        fixtures::purchaseOrder(db(), 11, QStringLiteral("PO-11"), QStringLiteral("101"), QStringLiteral("19"),
                                {{QStringLiteral("10003"), 1, 10, 1}}, true);
        fixtures::purchaseOrder(db(), 12, QStringLiteral("PO-12"), QStringLiteral("101"), QStringLiteral("19"),
                                {{QStringLiteral("10003"), 0, 10, 1}});
    }
};

frmListMultiPO* openPicker(bool emergency = false)
{
    frmListMultiPO* p = frmListMultiPO::instance();
    p->EP = emergency;
    p->AllItems = false;
    p->PONumber.clear();
    p->LocationID = QStringLiteral("19");
    p->SupplierID = QStringLiteral("101");
    p->loadWindow();
    showActive(p);
    return p;
}

QStringList handedBack()
{
    QStringList out;
    for (const auto& line : ForPOItems())
        out << QStringLiteral("%1 %2 %3").arg(line->PONumber, line->ItemID).arg(line->SequenceNumber);
    return out;
}

QStringList orderGrid(QWidget* w)
{
    auto* grid = control<QTableWidget>(w, QStringLiteral("grdPO"));
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << ((grid->item(r, 0) ? grid->item(r, 0)->text() : QString()) + QLatin1Char(' ')
                + (grid->item(r, 5) ? grid->item(r, 5)->text() : QString()))
                   .trimmed();
    return out;
}

// The lines of the report as the grid holds them: code, order, and "X"
// when removed.
QStringList reportLines(QWidget* w)
{
    QStringList out;
    for (int r = 0; r < lines(w)->model()->rowCount(); ++r)
        out << (cellOf(w, r, 0) + QLatin1Char(' ') + cellOf(w, r, 33) + QLatin1Char(' ') + cellOf(w, r, 20)).trimmed();
    return out;
}

} // namespace

class TestReceivingMultipleOrders : public QObject {
    Q_OBJECT

private slots:
    void init() { ForPOItems().clear(); }

    // ------------------------------------------------- "List of PO"

    void pickerHandsBackTheTickedLines()
    {
        MoreOrders s;
        frmListMultiPO* p = openPicker();
        QCOMPARE(p->windowTitle(), QStringLiteral("List of PO"));
        QCOMPARE(table(p, "flexMSHList")->columnCount(), 9);
        QCOMPARE(cells(table(p, "flexMSHList"), 0), (QStringList{"PO-10", "PO-12", "PO-7", "PO-8"}));
        QVERIFY(p->AllItems);
        moveTo(table(p, "flexMSHList"), QStringLiteral("PO-7"), 0);
        // Every line loads ticked and marked as loaded.
        QCOMPARE(lineCells(p, 12), (QStringList{"*", "*"}));
        QCOMPARE(lineCells(p, 15), (QStringList{"*", "*"}));
        auto* grid = control<app::GridEntry>(p, QStringLiteral("flexMSHDetails"));
        QCOMPARE(grid->cellPicture(1, 0).cacheKey(), app::GridEntry::tickPicture(true).cacheKey());
        click(p, QStringLiteral("cmdOK"));
        QCOMPARE(handedBack(), (QStringList{"PO-7 10001 1", "PO-7 10003 2"}));
        QCOMPARE(p->InvoiceNumber, QStringLiteral("PO-7"));
        QCOMPARE(p->RecordNumber, qint64(7));
        QVERIFY(p->TheresEntry);
        const auto first = ForPOItems().Item(1);
        QCOMPARE(first->POQty, 12.0); // bought and free
        QCOMPARE(first->UnitCost, 50.0);
        QCOMPARE(first->Deal1, 10.0);
        QCOMPARE(first->Deal2, 2.0);
        QCOMPARE(first->Packing, 10.0);

        // Unticked lines stay behind; a reload ticks them all again.
        p = openPicker();
        QCOMPARE(p->InvoiceNumber, QString());
        QCOMPARE(p->RecordNumber, qint64(0));
        moveTo(table(p, "flexMSHList"), QStringLiteral("PO-7"), 0);
        clickTick(p, QStringLiteral("10001"));
        QCOMPARE(lineCells(p, 12), (QStringList{"", "*"}));
        QCOMPARE(grid->cellPicture(1, 0).cacheKey(), app::GridEntry::tickPicture(false).cacheKey());
        table(p, "flexMSHList")->setFocus();
        QCOMPARE(lineCells(p, 12), (QStringList{"*", "*"}));
        clickTick(p, QStringLiteral("10001"));
        click(p, QStringLiteral("chkCheckAll"));
        QVERIFY(!p->AllItems);
        QCOMPARE(lineCells(p, 12), (QStringList{"", ""}));
        click(p, QStringLiteral("chkCheckAll"));
        QCOMPARE(lineCells(p, 12), (QStringList{"*", "*"}));
        clickTick(p, QStringLiteral("10003"));
        click(p, QStringLiteral("cmdOK"));
        QCOMPARE(handedBack(), QStringList{"PO-7 10001 1"});

        // Closed without a choice: what was handed back stays.
        p = openPicker();
        click(p, QStringLiteral("cmdCancel"));
        QVERIFY(p->TheresEntry);
        QVERIFY(p->InvoiceNumber.isEmpty());
        QCOMPARE(handedBack(), QStringList{"PO-7 10001 1"});
    }

    // The cost of one unit is the order line's, whatever the amount: what
    // the line costs, its discounts taken off.
    void pickerUnitCost_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("unitCost");
        QTest::newRow("4 at 50 less 20") << "PO-8" << 4.0 << 180.0 << 50.0;
        QTest::newRow("VAT included") << "PO-10" << 3.0 << 33.6 << 11.2;
        QTest::newRow("nothing ordered") << "PO-12" << 0.0 << 0.0 << 10.0;
    }
    void pickerUnitCost()
    {
        QFETCH(QString, order);
        MoreOrders s;
        s.prompts.dialogs.enqueue(chooseOrder(order));
        QCOMPARE(app::Prompt::execDialog(openPicker()), int(QDialog::Accepted));
        QCOMPARE(ForPOItems().Count(), 1);
        const auto line = ForPOItems().Item(1);
        QTEST(line->POQty, "quantity");
        QTEST(line->TotalCost, "amount");
        QTEST(line->UnitCost, "unitCost");
    }

    void pickerEmergencyOrders()
    {
        MoreOrders s;
        frmListMultiPO* p = openPicker(true);
        QCOMPARE(cells(table(p, "flexMSHList"), 0), QStringList{"PO-11"});
        QCOMPARE(lineCells(p, 4), QStringList{"10003"});
        p = openPicker(false);
        QVERIFY(!cells(table(p, "flexMSHList"), 0).contains(QStringLiteral("PO-11")));
    }

    // ------------------------------------------------- the receiving entry

    // The number shown when "Multiple PO" is ticked: the next one, with a
    // blank before it from 2 on.
    void multipleNumber_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the first") << 0 << "MULTIPLE1";
        QTest::newRow("after 1 to 5") << 5 << "MULTIPLE 6";
    }
    void multipleNumber()
    {
        QFETCH(int, stored);
        MoreOrders s;
        for (int n = 1; n <= stored; ++n)
            s.insert("tbInvRRHeader", {{"RecordNumber", 100 + n}, {"SummaryCode", "PU"}, {"MultiPORecNum", QString::number(n)}});
        frmPurchaseRecording* w = newReport(s);
        CLICK(w, QStringLiteral("chkMultiple"));
        QTEST(text(w, QStringLiteral("txtPONumber")), "shown");
        for (const char* on : {"cmdSearchPO", "cmdDeletePO"})
            QVERIFY2(enabled(w, QLatin1String(on)), on);
        for (const char* off : {"cmdPO", "chkMultiple"})
            QVERIFY2(!enabled(w, QLatin1String(off)), off);
        QVERIFY(!control(w, QStringLiteral("txtRIV"))->isVisible());
    }

    void multipleWithoutSupplier()
    {
        MoreOrders s;
        frmPurchaseRecording* w = open(s);
        confirmType(w, 1);
        CLICK(w, QStringLiteral("chkMultiple"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Please enter the suppliercode.")});
        QVERIFY(check(w, "chkMultiple")->isChecked());
        QVERIFY(!enabled(w, QStringLiteral("cmdSearchPO")));
        QVERIFY(enabled(w, QStringLiteral("cmdPO")));
    }

    // "List of PO" closed without a choice adds nothing and opens the
    // number box; leaving it takes no single order in its place.
    void severalOrdersPickerClosed()
    {
        MoreOrders s;
        frmPurchaseRecording* w = newReport(s);
        CLICK(w, QStringLiteral("chkMultiple"));
        s.prompts.dialogs.enqueue(closeWithoutChoice);
        CLICK(w, QStringLiteral("cmdSearchPO"));
        QVERIFY(enabled(w, QStringLiteral("txtPONumber")));
        QCOMPARE(text(w, QStringLiteral("txtPO")), QStringLiteral("0"));
        QVERIFY(enabled(w, QStringLiteral("cmdCode")));
        QCOMPARE(orderGrid(w), QStringList{});
        showActive(w); // back from the picker
        leave(box(w, QStringLiteral("txtPONumber")), box(w, QStringLiteral("txtRemarks")));
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(text(w, QStringLiteral("txtPONumber")), QStringLiteral("MULTIPLE1"));
        QVERIFY(s.prompts.texts().isEmpty());
    }

    // Orders added one by one, one refused the second time, one removed with
    // all its lines; the save serves the lines kept and leaves the removed
    // order's open; an edit that deletes a line gives its order line back.
    void severalOrdersSavedAndEdited()
    {
        MoreOrders s;
        frmPurchaseRecording* w = newReport(s);
        CLICK(w, QStringLiteral("chkMultiple"));
        for (const char* order : {"PO-7", "PO-8", "PO-10"}) {
            s.prompts.dialogs.enqueue(chooseOrder(QLatin1String(order)));
            CLICK(w, QStringLiteral("cmdSearchPO"));
        }
        QVERIFY2(s.prompts.texts().isEmpty(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(orderGrid(w), (QStringList{"PO-7", "PO-8", "PO-10"}));
        QCOMPARE(reportLines(w), (QStringList{"10001 PO-7", "10003 PO-7", "10001 PO-8", "10003 PO-10"}));
        QCOMPARE(text(w, QStringLiteral("txtPONumber")), QStringLiteral("MULTIPLE1"));

        // Each line's own costs: the deal pays 10 of 12, the fixed 20 comes
        // off 4 units at 5 each, the VAT already in 11.20 is not added.
        const QStringList expected[] = {
            // total, net, received, deal, VAT, VAT incl., fixed discount, order record, sequence
            {"500.00000", "5.00", "12", "10", "0", "N", "0", "7", "1"},
            {"45.00000", "9.00", "5", "5", "0", "N", "0", "7", "2"},
            {"180.00000", "4.50", "4", "4", "0", "N", "20", "40000", "1"},
            {"33.60000", "11.20", "3", "3", "12", "Y", "0", "10", "1"}};
        for (int r = 0; r < 4; ++r)
            QCOMPARE((QStringList{cellOf(w, r, 5), cellOf(w, r, 6), cellOf(w, r, 4), cellOf(w, r, 12), cellOf(w, r, 14),
                                  cellOf(w, r, 30), cellOf(w, r, 32), cellOf(w, r, 25), cellOf(w, r, 31)}),
                     expected[r]);
        QCOMPARE(text(w, QStringLiteral("txtTotalCounter")), QStringLiteral("758.60000"));

        // The same order again is refused, and leaves no empty row behind.
        s.prompts.dialogs.enqueue(chooseOrder(QStringLiteral("PO-8")));
        CLICK(w, QStringLiteral("cmdSearchPO"));
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("Item is already entered. ")});
        QCOMPARE(orderGrid(w), (QStringList{"PO-7", "PO-8", "PO-10"}));
        QCOMPARE(lines(w)->model()->rowCount(), 4);

        // PO-10 removed: its row and every line of it.
        auto* orders = control<QTableWidget>(w, QStringLiteral("grdPO"));
        orders->setCurrentCell(2, 0);
        CLICK(w, QStringLiteral("cmdDeletePO"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Are you sure to delete this item?"));
        QCOMPARE(orderGrid(w), (QStringList{"PO-7", "PO-8", "PO-10 X"}));
        QVERIFY(orders->isRowHidden(2));
        QCOMPARE(reportLines(w), (QStringList{"10001 PO-7", "10003 PO-7", "10001 PO-8", "10003 PO-10 X"}));
        QVERIFY(lines(w)->isRowHidden(3));
        QCOMPARE(text(w, QStringLiteral("txtTotalCounter")), QStringLiteral("725.00000"));

        CLICK(w, QStringLiteral("cmdSave"));
        QVERIFY2(!w->isVisible(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        const auto h = s.db().selectOne(QStringLiteral("SELECT RecordNumber, PONumber, MultiPORecNum FROM tbInvRRHeader"));
        QCOMPARE(h->text(QStringLiteral("PONumber")), QStringLiteral("MULTIPLE1"));
        QCOMPARE(h->text(QStringLiteral("MultiPORecNum")), QStringLiteral("1"));
        QCOMPARE(s.statuses(7), QStringLiteral("XX"));
        QCOMPARE(s.statuses(40000), QStringLiteral("X"));
        QCOMPARE(s.statuses(10), QStringLiteral("U"));
        const auto stored = s.db().select(QStringLiteral("SELECT TotalNetCost, NetCost, AddDiscount FROM tbInvRRDetails "
                                                         "WHERE PORecordNumber = 40000"));
        QCOMPARE(stored.front().number(QStringLiteral("TotalNetCost")), 180.0);
        QCOMPARE(stored.front().number(QStringLiteral("NetCost")), 4.5);
        QCOMPARE(stored.front().number(QStringLiteral("AddDiscount")), 20.0);

        // Opened again: PO-8's line deleted and the report saved gives it back.
        w = open(s, h->integer(QStringLiteral("RecordNumber")));
        QCOMPARE(orderGrid(w), (QStringList{"PO-7", "PO-8"}));
        lines(w)->setCurrentIndex(lines(w)->model()->index(2, 1));
        QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("10001"));
        QCOMPARE(text(w, QStringLiteral("txtTotalCost")), QStringLiteral("180.00000"));
        CLICK(w, QStringLiteral("cmdDelete"));
        CLICK(w, QStringLiteral("cmdSave"));
        QVERIFY2(!w->isVisible(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(s.statuses(40000), QStringLiteral("U"));
        QCOMPARE(s.statuses(7), QStringLiteral("XX"));
    }
};

QTEST_MAIN(TestReceivingMultipleOrders)
#include "tst_receiving_multiple_orders.moc"
