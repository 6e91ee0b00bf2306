// Receiving against purchase orders, headless on both engines: "Purchase
// Order List" alone, then the receiving entry taking one order with all its
// lines or line by line, the quantities of an order line, and the save that
// serves the order lines.
#include "OrderPickers.h"

#include "receiving/ReceivingSave.h"

using namespace rectest;
using receiving::frmListPO;

namespace {

// The picker is one shared instance, so every field it reads is set again here before loadWindow.
// Otherwise a flag left by an earlier test, such as the AllItems that oneOrderAllItems leaves set,
// would change what it lists. An empty number opens it on the supplier's orders; a given number
// opens it on that order's lines. Location 19 and supplier 101 are the ones OrderedStore's orders
// are found under.
frmListPO* openPicker(const QString& poNumber, const QString& supplier = QStringLiteral("101"))
{
    frmListPO* p = frmListPO::instance();
    p->EP = false;
    p->AllItems = false;
    p->PONumber = poNumber;
    p->LocationID = QStringLiteral("19");
    p->SupplierID = supplier;
    // loadWindow comes after the fields because what it shows depends on them: pickerModes gets a
    // different button text and frame for an empty and a given PONumber.
    p->loadWindow();
    showActive(p);
    return p;
}

} // namespace

// Each test builds its own OrderedStore before opening any window, and then checks the window's
// boxes, its grids, the prompts recorded in s.prompts and the rows the save writes.
class TestReceivingOrders : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------- "Purchase Order List"

    void pickerModes_data()
    {
        QTest::addColumn<QString>("poNumber");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("redFrame");
        QTest::addColumn<bool>("ordersOpen");
        QTest::addColumn<QStringList>("orders");
        // With no number the picker lists both of supplier 101's orders at location 19. Its button
        // reads "&Select Invoice #", the orders frame is outlined in red and stays enabled.
        QTest::newRow("an order to pick") << QString() << "&Select Invoice #" << "fraPO" << true
                                          << QStringList{"PO-7", "PO-8"};
        // With PO-7 given, only that order is listed and its frame is disabled. The red outline
        // moves to the details frame and the button picks an item instead.
        QTest::newRow("a line of one order") << "PO-7" << "&Select Item" << "fraDetails" << false << QStringList{"PO-7"};
    }
    void pickerModes()
    {
        QFETCH(QString, poNumber);
        QFETCH(QString, redFrame);
        OrderedStore s;
        frmListPO* p = openPicker(poNumber);
        QCOMPARE(p->windowTitle(), QStringLiteral("Purchase Order List"));
        // QTEST compares against the row's "select" column without a QFETCH; the same holds for
        // "ordersOpen", "orders" and the other QTEST checks in this class.
        QTEST(control<QAbstractButton>(p, QStringLiteral("cmdOK"))->text(), "select");
        QVERIFY(control(p, redFrame)->styleSheet().contains(QStringLiteral("red")));
        QTEST(control(p, QStringLiteral("fraPO"))->isEnabled(), "ordersOpen");
        QTEST(cells(table(p, "flexMSHList"), 0), "orders");
        QVERIFY(table(p, "flexMSHList")->isColumnHidden(5));
        // In both modes the details grid ends up on the order of the current list row, whose lines
        // are items 10001 and 10003.
        QCOMPARE(cells(table(p, "flexMSHDetails"), 3), (QStringList{"10001", "10003"}));
        QCOMPARE(cells(table(p, "flexMSHDetails"), 1), (QStringList{"12", "5"})); // bought and free
    }

    void pickerWithNothingToPick()
    {
        OrderedStore s;
        // Supplier 555 has no orders, so the list is empty and nothing in the picker can be used.
        frmListPO* p = openPicker({}, QStringLiteral("555"));
        QVERIFY(!enabled(p, QStringLiteral("flexMSHList")));
        QVERIFY(!enabled(p, QStringLiteral("flexMSHDetails")));
        QVERIFY(!enabled(p, QStringLiteral("cmdOK")));

        // An order whose lines were served meanwhile cannot be chosen.
        p = openPicker({});
        // Record 40000 is PO-8's line, as pickerHandsBackOnlyWhatWasChosen shows. It is marked 'X'
        // only after the picker has loaded, so PO-8 is still listed, but moving onto it must find
        // no open line and keep OK disabled.
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = 40000"));
        moveTo(table(p, "flexMSHList"), QStringLiteral("PO-8"), 0);
        QVERIFY(!enabled(p, QStringLiteral("cmdOK")));
        moveTo(table(p, "flexMSHList"), QStringLiteral("PO-7"), 0);
        QVERIFY(enabled(p, QStringLiteral("cmdOK")));
    }

    // The search finds the supplier's orders at the location only.
    void pickerSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QStringList>("orders");
        // Typed lower case, the one matching order is still found, and after Return the box shows
        // the number as stored, "PO-8". A partial match keeps the typed text.
        QTest::newRow("an order's number in other letters: as stored") << "po-8" << "PO-8" << QStringList{"PO-8"};
        QTest::newRow("part of a number") << "PO" << "PO" << QStringList{"PO-7", "PO-8"};
        // PO-9 exists, but under another supplier (see anotherSuppliersOrderIsRefused), so the
        // search lists nothing.
        QTest::newRow("another supplier's order") << "PO-9" << "PO-9" << QStringList{};
        QTest::newRow("nothing typed: the open orders") << "" << "" << QStringList{"PO-7", "PO-8"};
    }
    void pickerSearch()
    {
        QFETCH(QString, typed);
        OrderedStore s;
        frmListPO* p = openPicker({});
        QLineEdit* search = box(p, QStringLiteral("txtSearch"));
        search->setFocus();
        QTest::keyClicks(search, typed);
        QTest::keyClick(search, Qt::Key_Return);
        QTEST(search->text(), "searched");
        QTEST(cells(table(p, "flexMSHList"), 0), "orders");
        QFETCH(QStringList, orders);
        // OK is enabled exactly when the search leaves at least one order listed.
        QCOMPARE(enabled(p, QStringLiteral("cmdOK")), !orders.isEmpty());
    }

    void pickerHandsBackOnlyWhatWasChosen()
    {
        OrderedStore s;
        frmListPO* p = openPicker({});
        moveTo(table(p, "flexMSHList"), QStringLiteral("PO-8"), 0);
        // Enter on the list row accepts the dialog, as OK would.
        enter(table(p, "flexMSHList"));
        QCOMPARE(p->result(), int(QDialog::Accepted));
        // These fields are what the receiving entry reads from the picker: PO-8's only open line
        // is record 40000, item 10001, packing 10, sequence 1.
        QCOMPARE(p->InvoiceNumber, QStringLiteral("PO-8"));
        QCOMPARE(p->RecordNumber, qint64(40000));
        QCOMPARE(p->ItemID, QStringLiteral("10001"));
        QCOMPARE(p->Packing, 10.0);
        QCOMPARE(p->SequenceNumber, 1.0);
        // The same instance still holds PO-8's choice from the first pick, so after Escape every
        // field must be back at empty or zero. A rejected picker must hand back nothing stale.
        p = openPicker(QStringLiteral("PO-7"));
        QTest::keyClick(p, Qt::Key_Escape);
        QCOMPARE(p->result(), int(QDialog::Rejected));
        QVERIFY(p->InvoiceNumber.isEmpty());
        QCOMPARE(p->RecordNumber, qint64(0));
        QVERIFY(p->ItemID.isEmpty());
        QCOMPARE(p->Packing, 0.0);
        QCOMPARE(p->SequenceNumber, 0.0);
    }

    // ------------------------------------------------- the receiving entry

    // One order picked, then its lines one by one through the item "...".
    void oneOrderLineByLine()
    {
        OrderedStore s;
        frmPurchaseRecording* w = newReport(s);
        // Each queued handler answers the next modal dialog in turn. pickOrder with only a number
        // takes the order and none of its lines.
        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-8")));
        CLICK(w, QStringLiteral("cmdPO"));
        QCOMPARE(text(w, QStringLiteral("txtPONumber")), QStringLiteral("PO-8"));
        // Once an order is taken, receiving against several orders and picking an invoice are both
        // closed.
        QVERIFY(!enabled(w, QStringLiteral("chkMultiple")));
        QVERIFY(!enabled(w, QStringLiteral("cmdInvoice")));
        QCOMPARE(lines(w)->model()->rowCount(), 1); // no line taken
        QVERIFY(cellOf(w, 0, 0).isEmpty());

        // This handler only picks when the item "..." opened the picker on PO-8 in its line mode.
        // Anything else is rejected, so the checks below fail instead of passing on a wrong
        // dialog.
        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* p = static_cast<frmListPO*>(d);
            if (p->PONumber != QLatin1String("PO-8") || control<QAbstractButton>(d, QStringLiteral("cmdOK"))->text()
                                                            != QLatin1String("&Select Item"))
                return int(QDialog::Rejected);
            return pickOrder(QStringLiteral("PO-8"), false, QStringLiteral("10001"))(d);
        });
        CLICK(w, QStringLiteral("cmdCode"));
        QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("10001"));
        // txtPO takes the record number of the picked order line, and the sequence and the fixed
        // discount of 20 come from that line.
        QCOMPARE(text(w, QStringLiteral("txtPO")), QStringLiteral("40000"));
        QCOMPARE(label(w, "lblSequenceNumber"), QStringLiteral("1"));
        QCOMPARE(text(w, QStringLiteral("txtAddDiscount")), QStringLiteral("20"));
        CLICK(w, QStringLiteral("cmdOK"));
        QCOMPARE(cellOf(w, 0, 5), QStringLiteral("180.00000")); // 4 x 50 less 20
        CLICK(w, QStringLiteral("cmdSave"));
        // A successful save hides the window. Joining the recorded prompts into the failure
        // message shows what stopped it.
        QVERIFY2(!w->isVisible(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        const auto h = s.db().selectOne(QStringLiteral("SELECT PONumber, PORecordNumber FROM tbInvRRHeader"));
        QCOMPARE(h->text(QStringLiteral("PONumber")), QStringLiteral("PO-8"));
        QCOMPARE(h->integer(QStringLiteral("PORecordNumber")), qint64(40000));
        // Saving marks only the order line received, 'X'. Both lines of PO-7 stay 'U'.
        QCOMPARE(s.statuses(40000), QStringLiteral("X"));
        QCOMPARE(s.statuses(7), QStringLiteral("UU"));
    }

    // "Include all items?": every open line of the order, each with its own
    // costs, saved as taken.
    // With an order taken, its item's code typed into the code box and
    // Enter take the order line as "..." does; a code the order does not
    // hold is told, never cleared without a word.
    void aCodeTypedFromTheOrder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("taken"); // quantity received, qty. ordered, the line's order
        // The taken text is "received|ordered|order": 12 received, the ordered label "10 " with
        // its trailing space, and PO-7 as the line's order.
        QTest::newRow("on the order") << "10001" << QStringList{} << "12|10 |PO-7";
        // A code not on the order is told about, and leaves the boxes empty and the ordered label
        // at "0 ".
        QTest::newRow("not on it") << "10002" << QStringList{QStringLiteral("Item is not in the purchase order...")}
                                   << "|0 |";
    }
    void aCodeTypedFromTheOrder()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, told);
        QFETCH(QString, taken);
        OrderedStore s;
        frmPurchaseRecording* w = newReport(s);
        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-7")));
        CLICK(w, QStringLiteral("cmdPO"));
        // Taking the order may already have recorded prompts; clearing them leaves only what the
        // typed code brings.
        s.prompts.seen.clear();
        QLineEdit* code = box(w, QStringLiteral("txtProdCode"));
        // Key clicks only reach the box when it really has focus, which the QVERIFY below confirms
        // before typing.
        showActive(w);
        code->setFocus();
        QVERIFY(code->hasFocus());
        QTest::keyClicks(code, typed);
        QCOMPARE(code->text(), typed);
        QTest::keyClick(code, Qt::Key_Return); // moves on as Tab does, which checks the code
        // QTRY_COMPARE waits because the check runs as focus leaves the box, which may happen only
        // once events are processed.
        QTRY_COMPARE(s.prompts.texts(), told);
        QCOMPARE(text(w, QStringLiteral("txtWithdraw")) + QLatin1Char('|') + label(w, "lblQtyOrdered") + QLatin1Char('|')
                     + text(w, QStringLiteral("txtPONumberMulti")),
                 taken);
    }

    void oneOrderAllItems()
    {
        OrderedStore s;
        frmPurchaseRecording* w = newReport(s);
        // Passing true answers "Include all items?" with yes, so every open line of PO-7 comes in
        // as its own row.
        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-7"), true));
        CLICK(w, QStringLiteral("cmdPO"));
        // The RIV number and the requester are taken from the order itself.
        QCOMPARE(text(w, QStringLiteral("txtRIV")), QStringLiteral("RIV-7"));
        QCOMPARE(text(w, QStringLiteral("txtReq")), QStringLiteral("CLERK01"));
        QCOMPARE(lines(w)->model()->rowCount(), 2);
        const QStringList expected[] = {
            // code, received, total, net, deal, VAT incl., regular, sequence, order, ordered
            {"10001", "12", "500.00000", "4.166666666666666", "10", "N", "*", "1", "7", "10"},
            {"10003", "5", "45.00000", "9.00", "5", "N", "*", "2", "7", "5"}};
        // Row 0's net 4.166666666666666 is its total of 500 over 12 received over packing 10. Row
        // 1's 9.00 is 45 over 5 over packing 1.
        for (int r = 0; r < 2; ++r)
            QCOMPARE((QStringList{cellOf(w, r, 0), cellOf(w, r, 4), cellOf(w, r, 5), cellOf(w, r, 6), cellOf(w, r, 12),
                                  cellOf(w, r, 30), cellOf(w, r, 23), cellOf(w, r, 31), cellOf(w, r, 25), cellOf(w, r, 7)}),
                     expected[r]);
        // The counter is the rows' totals summed: 500 + 45 = 545, shown with five decimals.
        QCOMPARE(text(w, QStringLiteral("txtTotalCounter")), QStringLiteral("545.00000"));
        CLICK(w, QStringLiteral("cmdSave"));
        QVERIFY2(!w->isVisible(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        const auto stored = s.db().select(QStringLiteral("SELECT TotalNetCost, NetCost, Quantity, Deal1, Deal2 "
                                                         "FROM tbInvRRDetails ORDER BY ItemID"));
        QCOMPARE(stored.size(), size_t(2));
        QCOMPARE(stored[0].number(QStringLiteral("TotalNetCost")), 500.0);
        QCOMPARE(stored[0].number(QStringLiteral("NetCost")), 500.0 / 12 / 10);
        QCOMPARE(stored[1].number(QStringLiteral("TotalNetCost")), 45.0);
        QCOMPARE(stored[1].number(QStringLiteral("NetCost")), 9.0);
        // Both of PO-7's lines are saved as received.
        QCOMPARE(s.statuses(7), QStringLiteral("XX"));
    }

    // A number that loads without the picker takes no line, whatever the
    // picker's box was left at.
    void typedNumberTakesNoLines()
    {
        OrderedStore s;
        frmPurchaseRecording* w = newReport(s);
        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-7"), true));
        CLICK(w, QStringLiteral("cmdPO"));
        QCOMPARE(lines(w)->model()->rowCount(), 2);
        // The first report leaves the shared picker with AllItems set. The second report below has
        // to take no lines despite it.
        QVERIFY(frmListPO::instance()->AllItems);

        w = newReport(s);
        // A typed number is loaded directly. The dialog count below proves no picker opens, so the
        // report stays a single empty row.
        type(w, QStringLiteral("txtPONumber"), QStringLiteral("PO-8"));
        const int dialogs = int(s.prompts.dialogsSeen.size());
        CLICK(w, QStringLiteral("cmdPO"));
        QCOMPARE(int(s.prompts.dialogsSeen.size()), dialogs); // no picker
        QCOMPARE(text(w, QStringLiteral("txtPONumber")), QStringLiteral("PO-8"));
        QCOMPARE(lines(w)->model()->rowCount(), 1);
        QVERIFY(cellOf(w, 0, 0).isEmpty());
    }

    void anotherSuppliersOrderIsRefused()
    {
        OrderedStore s;
        frmPurchaseRecording* w = newReport(s);
        type(w, QStringLiteral("txtPONumber"), QStringLiteral("PO-9"));
        CLICK(w, QStringLiteral("cmdPO"));
        // PO-9 belongs to supplier 103's orders, not 101's. It is refused with a message, no
        // picker opens, and the number box is cleared.
        QCOMPARE(s.prompts.texts(), QStringList{QStringLiteral("P.O. # is not in record.")});
        QVERIFY(s.prompts.dialogsSeen.isEmpty());
        QVERIFY(text(w, QStringLiteral("txtPONumber")).isEmpty());
        // Without an order taken, the item "..." picks from none.
        QVERIFY(text(w, QStringLiteral("txtRIV")).isEmpty());
    }

    // Either picker closed without a choice changes nothing.
    void pickersClosedWithoutAChoice()
    {
        OrderedStore s;
        frmPurchaseRecording* w = newReport(s);
        // closeWithoutChoice rejects the picker. The number stays empty and nothing is said.
        s.prompts.dialogs.enqueue(closeWithoutChoice);
        CLICK(w, QStringLiteral("cmdPO"));
        QVERIFY(text(w, QStringLiteral("txtPONumber")).isEmpty());
        QVERIFY(s.prompts.texts().isEmpty());

        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-7")));
        CLICK(w, QStringLiteral("cmdPO"));
        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-7"), false, QStringLiteral("10003")));
        CLICK(w, QStringLiteral("cmdCode"));
        QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("10003"));
        QCOMPARE(label(w, "lblSequenceNumber"), QStringLiteral("2"));
        // Closing the item picker without a choice keeps the code, the sequence and txtPO exactly
        // as the earlier pick left them.
        s.prompts.dialogs.enqueue(closeWithoutChoice);
        CLICK(w, QStringLiteral("cmdCode"));
        QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("10003"));
        QCOMPARE(label(w, "lblSequenceNumber"), QStringLiteral("2"));
        QCOMPARE(text(w, QStringLiteral("txtPO")), QStringLiteral("7"));
    }

    // A report opened again takes the record number of its order as found
    // at its location; without such an order the stored one stays.
    void reopenedReportTakesItsOrder_data()
    {
        QTest::addColumn<QString>("poNumber");
        QTest::addColumn<qlonglong>("stored");
        QTest::addColumn<qlonglong>("saved");
        // The header is stored with record 0, and finding PO-8 at location 19 brings 40000 in on
        // reopening. For an order that does not exist, the stored 7 is what the save writes back.
        QTest::newRow("the order found") << "PO-8" << 0LL << 40000LL;
        QTest::newRow("no such order: the stored one") << "PO-GONE" << 7LL << 7LL;
    }
    void reopenedReportTakesItsOrder()
    {
        QFETCH(QString, poNumber);
        QFETCH(qlonglong, stored);
        OrderedStore s;
        // The report is written straight through saveReceivingReport, bypassing the window. It is
        // then reopened by its record number, so only the reopening can change PORecordNumber.
        receiving::ReceivingHeader h;
        h.locationId = QStringLiteral("19");
        h.supplierId = QStringLiteral("101");
        h.transDate = QDateTime(QDate(2025, 3, 4), QTime(14, 5, 6));
        h.transNum = QStringLiteral("SI-8");
        h.poNumber = poNumber;
        h.poRecordNumber = stored;
        h.purchaseType = 1;
        receiving::ReceivingLine l;
        l.itemId = QStringLiteral("10003");
        l.listCost = l.totalCost = l.netCost = 10;
        l.packing = l.quantity = 1;
        const qint64 n = receiving::saveReceivingReport(s.db(), h, {l}).recordNumber;
        frmPurchaseRecording* w = open(s, n);
        CLICK(w, QStringLiteral("cmdSave"));
        QVERIFY2(!w->isVisible(), qPrintable(s.prompts.texts().join(QLatin1Char('|'))));
        QTEST(qlonglong(s.value(QStringLiteral("SELECT PORecordNumber FROM tbInvRRHeader")).toLongLong()), "saved");
    }

    // Ordered, posted and pending of an order line picked: 4 packs of 10
    // ordered, 3 received and posted.
    void orderLineQuantities_data()
    {
        QTest::addColumn<bool>("isCanConvert");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("pending");
        // With 4 packs of 10 ordered and 3 packs posted, pieces count 3 × 10 = 30 posted and 40 −
        // 30 = 10 pending.
        QTest::newRow("pieces: packs of the order line times their packing") << false << "30" << "10";
        // In stock units the posted figure is the 3 packs as received, and 4 − 3 = 1 is pending.
        QTest::newRow("stock units as received") << true << "3" << "1";
    }
    void orderLineQuantities()
    {
        QFETCH(bool, isCanConvert);
        OrderedStore s;
        // The flag is set both in the session and in tbHospitalInfo, so the window and any query
        // reading the table see the same mode.
        app::session().hospital.IsCanConvert = isCanConvert;
        s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET IsCanConvert = ?"), {isCanConvert ? 1 : 0});
        // A posted report against PO-8's line for item 10001 supplies the posted quantity that the
        // labels below are derived from.
        fixtures::postedReport(s.db(), 3, QStringLiteral("RR-3"), QStringLiteral("SI-0"), QStringLiteral("101"),
                               QStringLiteral("19"), QStringLiteral("PO-8"),
                               {{QStringLiteral("10001"), 3, 10, 50, 40000, 1, {}}});
        frmPurchaseRecording* w = newReport(s);
        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-8")));
        CLICK(w, QStringLiteral("cmdPO"));
        s.prompts.dialogs.enqueue(pickOrder(QStringLiteral("PO-8"), false, QStringLiteral("10001")));
        CLICK(w, QStringLiteral("cmdCode"));
        // The ordered label keeps a trailing space after its figure, as "10 " does in
        // aCodeTypedFromTheOrder.
        QCOMPARE(label(w, "lblQtyOrdered"), QStringLiteral("4 "));
        QTEST(label(w, "lblStockQty"), "posted");
        QTEST(label(w, "lblQtyPending"), "pending");
    }
};

QTEST_MAIN(TestReceivingOrders)
#include "tst_receiving_orders.moc"
