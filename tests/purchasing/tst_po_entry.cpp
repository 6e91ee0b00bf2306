// The purchase-order entry as it opens: what each kind of order lets the
// user change, the number a new order shows, a saved order's header, lines
// and free goods, and a re-order's back orders.
#include "EntryDriver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>

using namespace potest;
using purchasing::POColumn;

namespace {

QString enabledOf(QWidget* w, const QStringList& names)
{
    QString out;
    for (const QString& n : names)
        out += control(w, n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// An order of supplier 101 at the pharmacy: 3 of 10001 (packs of 12) at
// 12.3457, 10 of 10002 at 2.5 less 10 % and 5, 2 of 10003 at 100.
void threeLineOrder(Scene& s, qint64 record, const QVariantMap& header = {})
{
    s.order(record, QStringLiteral("PO-%1").arg(record),
            {{QStringLiteral("10001"), 3, 12.34567, 12},
             {QStringLiteral("10002"), 10, 2.5, 12, 0, 10, 5},
             {QStringLiteral("10003"), 2, 100, 1}},
            header);
}

} // namespace

class TestPOEntry : public QObject {
    Q_OBJECT

private slots:
    // What each kind of order leaves open: the editable line columns (Code,
    // Units, Cost, Disc(%), VAT, Add Discount), the commands, the header.
    void kinds_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("rePO");
        QTest::addColumn<QString>("locked");   // columns 2 10 11 13 30 32, "1" locked
        QTest::addColumn<QString>("commands"); // cmdAdd cmdProcess cmdAddFree cmdDeleteFree
        QTest::addColumn<QString>("header");   // cboLocation txtPONumber fraManual cboPOType fraFooter
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("titles"); // of columns 10 and 22
        QTest::newRow("new") << "U" << false << false << "000000" << "1111" << "11111" << "New"
                             << QStringList{"Units ", "B.O. "};
        QTest::newRow("open") << "U" << true << false << "000000" << "1111" << "00001" << "PO-7"
                              << QStringList{"Units ", "B.O. "};
        QTest::newRow("re-order") << "U" << true << true << "000000" << "1111" << "00001" << "New"
                                  << QStringList{"B.O. ", "Qty "};
        QTest::newRow("complete") << "P" << true << false << "111111" << "0000" << "00000" << "PO-7"
                                  << QStringList{"Units ", "B.O. "};
        QTest::newRow("cancelled") << "C" << true << false << "111111" << "0000" << "00000" << "PO-7"
                                   << QStringList{"Units ", "B.O. "};
    }
    void kinds()
    {
        QFETCH(QString, status);
        QFETCH(bool, saved);
        QFETCH(bool, rePO);
        Scene s;
        threeLineOrder(s, 7, {{"OrderStatus", status}});
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'B', BackOrder = 1"));
        frmPODetails* w = entry(s, saved ? 7 : 0, status, rePO);
        app::GridEntry* g = grid(w);
        QString locked;
        for (int c : {2, 10, 11, 13, 30, 32})
            locked += g->colLocked(c) ? QLatin1Char('1') : QLatin1Char('0');
        QTEST(locked, "locked");
        QTEST(enabledOf(w, {"cmdAdd", "cmdProcess", "cmdAddFree", "cmdDeleteFree"}), "commands");
        QTEST(enabledOf(w, {"cboLocation", "txtPONumber", "fraManual", "cboPOType", "fraFooter"}), "header");
        QTEST(reftest::text(w, QStringLiteral("txtPONumber")), "number");
        QTEST((QStringList{g->cellText(0, 10), g->cellText(0, 22)}), "titles");
        QCOMPARE(g->cols(), 33);
        QCOMPARE(grid(w, "geFree")->cols(), 5);
        QCOMPARE(w->windowTitle(), QString());
        // Widths from the grid's own: the name wide, the hidden ones hidden.
        QVERIFY(g->colWidth(POColumn::ColName) > 3 * g->colWidth(POColumn::ColCode));
        for (int hidden : {4, 5, 6, 8, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29})
            QCOMPARE(g->colWidth(hidden), 0);
        // Every heading shows whole ("VAT", not "VA"), and a cost of
        // thousands beside its button ("1150.0000", not "1150.0...").
        const QFontMetrics headings = g->view()->horizontalHeader()->fontMetrics();
        for (int c = 0; c < g->cols(); ++c)
            if (g->colWidth(c) > 0)
                QVERIFY2(g->colWidth(c) / 15 > headings.horizontalAdvance(g->cellText(0, c).trimmed()),
                         qPrintable(g->cellText(0, c)));
        const int button = g->colButtonStyle(POColumn::ColCost) == app::GridEntry::NoButton ? 0 : 16;
        QVERIFY(g->colWidth(POColumn::ColCost) / 15
                > g->view()->fontMetrics().horizontalAdvance(QStringLiteral("99999.0000")) + button);
        // Save comes with the order entry's save; the cancel is KOVA's.
        QVERIFY(control(w, QStringLiteral("cmdCancel"))->isHidden());
    }

    // A new order starts in Manual mode: its code column open; Automatic
    // locks it and opens the requisition number.
    void manualOrAutomaticOnANewOrder()
    {
        Scene s;
        frmPODetails* w = entry(s);
        app::GridEntry* g = grid(w);
        QVERIFY(w->manualEntry());
        QVERIFY(!g->colLocked(POColumn::ColCode));
        QCOMPARE(g->colButtonStyle(POColumn::ColCode), app::GridEntry::LookupButton);
        QVERIFY(!enabled(w, QStringLiteral("txtRIV")));
        click(w, QStringLiteral("optManualPO(1)"));
        QVERIFY(!w->manualEntry());
        QVERIFY(g->colLocked(POColumn::ColCode));
        QVERIFY(enabled(w, QStringLiteral("txtRIV")) && enabled(w, QStringLiteral("dpRIV")));
        click(w, QStringLiteral("optManualPO(0)"));
        QVERIFY(!g->colLocked(POColumn::ColCode));
    }

    void numberOfANewOrder_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("series"); // ponumnew holds 2024 and 41
        QTest::addColumn<QString>("number");
        QTest::newRow("given at save") << "" << false << true << "New";
        QTest::newRow("typed") << "" << true << false << "";
        QTest::newRow("KOVA's series") << "KOVA" << false << true << "2024-00042";
        QTest::newRow("KOVA without a series") << "KOVA" << false << false << "New";
        QTest::newRow("KOVA typed") << "KOVA" << true << true << "";
    }
    void numberOfANewOrder()
    {
        QFETCH(QString, site);
        QFETCH(bool, typed);
        QFETCH(bool, series);
        Scene s(site);
        app::session().hospital.isPOEntered = typed;
        if (series)
            s.insert("ponumnew", {{"POYear", 2024}, {"PONumber", 41}});
        frmPODetails* w = entry(s);
        QTEST(reftest::text(w, QStringLiteral("txtPONumber")), "number");
        QCOMPARE(reftest::box(w, QStringLiteral("txtPONumber"))->isReadOnly(), !typed);
        QCOMPARE(control(w, QStringLiteral("cmdCancel"))->isHidden(), site != QLatin1String("KOVA"));
    }

    // The lines arrive chosen and totalled, the header as saved.
    void aSavedOrderOpensWithItsLinesAndFreeGoods()
    {
        Scene s;
        constexpr qint64 record = 3000000007; // beyond 32 bits
        threeLineOrder(s, record,
                       {{"RIVNumber", "RIV-7"}, {"Requisitioner", "EMP01"}, {"ProcurementID", 2}, {"CurrencyID", 1},
                        {"FixedDiscount", 150.75}, {"Footer", "Deliver mornings"}, {"Remarks", "URGENT"}});
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET RIVRecordNumber = 40001, OrigItemID = 'G-10001', "
                                   "RIVNumber = 'RIV-7' WHERE SequenceNumber = 1"));
        s.insert("tbInvPOFree", {{"PORecordNumber", record}, {"ItemID", "10003"}, {"Qty", 2.0}, {"PONumber", "PO-3000000007"},
                                 {"TotalCost", 5.0}});
        frmPODetails* w = entry(s, record);
        app::GridEntry* g = grid(w);
        QCOMPARE(g->rows(), 4);
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(cells(g, row, {0, 16, 21}), QStringLiteral("|*|N"));
            QCOMPARE(g->cellPicture(row, 0).cacheKey(), app::GridEntry::tickPicture(true).cacheKey());
        }
        QCOMPARE(cells(g, 1, {1, 2, 8, 9, 10, 11, 12, 20, 28, 29}),
                 QStringLiteral("RIV-7|10001|36|12|3.00|12.3457|37.0371||40001|G-10001"));
        QCOMPARE(cells(g, 2, {12, 13, 14, 32}), QStringLiteral("25.0000|10.0000|17.5000|5.0000"));
        QCOMPARE(w->lines()[0].cost, Money::fromDouble(12.3457));
        QCOMPARE(label(w, "lblOrderTotal"), QStringLiteral("Gross: 262.0371"));
        QCOMPARE(label(w, "lblFreeTotal"), QStringLiteral("Total: 5.0000"));
        QCOMPARE(w->TotalForColumnNet(), Money::fromDouble(37.037 + 17.5 + 200)); // the nets as stored
        QCOMPARE(w->LoadedPONumber(), QStringLiteral("PO-3000000007"));
        QCOMPARE(cells(grid(w, "geFree"), 1, {0, 1, 2, 3, 4}), QStringLiteral("10003|GAUZE TAB|2|2.5000|5.0000"));

        QCOMPARE(label(w, "lblSupplierName"), QStringLiteral("MEDSUPPLY"));
        QCOMPARE(control<QComboBox>(w, QStringLiteral("cboLocation"))->currentText(), QStringLiteral("PHARMACY"));
        QCOMPARE(control<QComboBox>(w, QStringLiteral("cboTerms"))->currentText(), QStringLiteral("30 DAYS"));
        QCOMPARE(control<QComboBox>(w, QStringLiteral("cboCurrency"))->currentText(), QStringLiteral("US Dollar (P 56.00)"));
        QCOMPARE(control<QComboBox>(w, QStringLiteral("cmbProcurement"))->currentText(), QStringLiteral("Shopping"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtReq")), QStringLiteral("EMP01"));
        QCOMPARE(label(w, "lblReq"), QStringLiteral("JUAN DELA CRUZ"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtAddDiscount")), QStringLiteral("150.75"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtFooter")), QStringLiteral("Deliver mornings"));
        QVERIFY(control<QRadioButton>(w, QStringLiteral("optManualPO(1)"))->isChecked());
        QVERIFY(!w->manualEntry());
        QVERIFY(s.prompts.seen.isEmpty());
    }

    // A requisitioner no longer known is dropped without a word, and codes
    // the lists do not hold leave them as they were loaded.
    void unknownCodesOfASavedOrder()
    {
        Scene s;
        threeLineOrder(s, 8, {{"Requisitioner", "GONE"}, {"CurrencyID", 9}, {"ProcurementID", 9}});
        frmPODetails* w = entry(s, 8);
        QCOMPARE(reftest::text(w, QStringLiteral("txtReq")), QString());
        QCOMPARE(control<QComboBox>(w, QStringLiteral("cboCurrency"))->currentIndex(), 0);
        QCOMPARE(control<QComboBox>(w, QStringLiteral("cmbProcurement"))->currentIndex(), -1);
        QVERIFY(s.prompts.seen.isEmpty());
        QVERIFY(w->manualEntry()); // no requisition number
    }

    // A re-order brings the back orders no other re-order took, each for
    // its back-ordered quantity with its share of the added discount.
    void aReOrderOpensWithTheBackOrders()
    {
        Scene s;
        s.order(2, QStringLiteral("PO-2"),
                {{QStringLiteral("10001"), 10, 2, 1, 0, 10, 5, false, QStringLiteral("B")},
                 {QStringLiteral("10002"), 6, 2.5, 12, 0, 0, 0, false, QStringLiteral("P")},
                 {QStringLiteral("10003"), 5, 1, 1, 0, 0, 0, false, QStringLiteral("B")}},
                {{"OrderStatus", "B"}});
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET BackOrder = 4, QuantityRecv = 6 WHERE SequenceNumber = 1"));
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET BackOrder = 5, RePONumber = 9 WHERE SequenceNumber = 3"));
        frmPODetails* w = entry(s, 2, QStringLiteral("U"), true);
        app::GridEntry* g = grid(w);
        QCOMPARE(g->rows(), 2);
        QCOMPARE(cells(g, 1, {2, 10, 22, 12, 13, 32, 14}),
                 QStringLiteral("10001|4.00|10|8.0000|10.0000|2.0000|5.2000"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtPONumber")), QStringLiteral("New"));
        QCOMPARE(w->LoadedPONumber(), QStringLiteral("PO-2"));
    }

    // Entering a line shows its requisition's requisitioner; the cost of a
    // line without units sends the cursor to For Order.
    void enteringALine()
    {
        Scene s;
        threeLineOrder(s, 7);
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET RIVNumber = 'RIV-9' WHERE SequenceNumber = 2"));
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET Quantity = 0 WHERE SequenceNumber = 3"));
        s.insert("tbInvRIVHeader", {{"RecordNumber", 9}, {"RIVNumber", "RIV-9"}, {"Requisitioner", "EMP01"}});
        frmPODetails* w = entry(s, 7);
        app::GridEntry* g = grid(w);
        g->setCurrentCell(2, POColumn::ColUnits);
        QCOMPARE(reftest::text(w, QStringLiteral("txtRIV")), QStringLiteral("RIV-9"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtReq")), QStringLiteral("EMP01"));
        QCOMPARE(label(w, "lblReq"), QStringLiteral("JUAN DELA CRUZ"));
        QVERIFY(enabled(w, QStringLiteral("cmdDelete")));
        g->setCurrentCell(3, POColumn::ColCost);
        QCOMPARE(g->currentCol(), int(POColumn::ColForOrder));
        QCOMPARE(label(w, "lblOrderTotal"), QStringLiteral("Total: 62.0371"));
    }
};

QTEST_MAIN(TestPOEntry)
#include "tst_po_entry.moc"
