// The return entry, headless, as the returns list opens it: a return typed
// from a received invoice and its lines, saved and posted from the list;
// a correction of a posted return; every opening a fresh window; the
// automatic credit memo; a failed save that keeps the entries.
#include "../receiving_docs/WindowScene.h"
#include "../reference/WindowDriver.h"

#include "receiving_docs/frmRRHeader.h"
#include "support/DatabaseFaults.h"
#include "support/EntryRows.h"
#include "transfers/frmReturnToSupplier.h"
#include "transfers/frmReturnToSupplierLines.h"
#include "transfers/return_procedures.h"

#include <QDateTimeEdit>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace postingtest;
using receiving_docs::frmRRHeader;
using reftest::box;
using reftest::leave;
using reftest::showActive;
using reftest::text;
using reftest::type;
using transfers::frmReturnToSupplier;
namespace entryrows = testsupport::entryrows;

namespace {

constexpr qint64 Received = 1; // the posted receiving report returned against

// Item A1 in boxes of 10 bought at 100 a box, 50 pieces counted at the
// pharmacy, and a posted receiving report INV-1 of S1 there: 3 boxes of
// lot L1 and 1 box of lot L2. The pharmacy is the clerk's default location.
void stock(WindowScene& s)
{
    app::session().settings.DefaultLocation = Pharmacy;
    s.item(QStringLiteral("A1"), Pharmacy, 50, {{QStringLiteral("Packing"), 10}, {QStringLiteral("ListCost"), 100.0}});
    fixtures::ReportLine first = line(QStringLiteral("A1"), 3, 10, 100, 300);
    first.lotNumber = QStringLiteral("L1");
    first.expiry = QDateTime(QDate(2027, 5, 31), QTime(0, 0));
    fixtures::ReportLine second = line(QStringLiteral("A1"), 1, 10, 100, 100);
    second.lotNumber = QStringLiteral("L2");
    second.expiry = QDateTime(QDate(2027, 8, 31), QTime(0, 0));
    fixtures::Report r = document(Received, {first, second});
    r.status = QStringLiteral("P");
    r.rrNumber = QStringLiteral("PH0000001");
    fixtures::addReport(s.db(), r);
}

// Return CM-9 of INV-1, `quantity` pieces of A1 at 10 from lot L1, saved
// pending as the entry saves it.
qint64 savedReturn(WindowScene& s, double quantity, bool correction = false, const QString& remarks = {})
{
    transfers::ReturnDocument r;
    r.locationId = Pharmacy;
    r.supplierId = Supplier;
    r.transDate = QDateTime(QDate(2026, 3, 9), QTime(8, 0));
    r.documentNumber = QStringLiteral("CM-9");
    r.invoiceNumber = QStringLiteral("INV-1");
    r.correction = correction;
    r.remarks = remarks;
    transfers::ReturnLine l;
    l.itemId = QStringLiteral("A1");
    l.quantity = quantity;
    l.unitCost = 10;
    l.total = Money::fromDouble(10 * quantity);
    l.lot = QStringLiteral("L1");
    return transfers::SaveReturn(s.db(), r, {l}).recordNumber;
}

frmRRHeader* returnsList(WindowScene& s)
{
    return s.open<frmRRHeader>(QStringLiteral("ReturnHeaderWindow"));
}

QTableView* gridOf(QWidget* list)
{
    return control<QTableView>(list, QStringLiteral("grdHeader"));
}

// The next opening of the invoice picker chooses the row of its grid whose
// column holds the text, as the user would, and selects it.
void answerPicker(WindowScene& s, const char* grid, int column, const QString& wanted)
{
    s.prompts.dialogs.enqueue([grid, column, wanted](QDialog* d) {
        auto* g = control<QTableView>(d, QLatin1String(grid));
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, column).data().toString() == wanted)
                g->setCurrentIndex(g->model()->index(r, column));
        control<QPushButton>(d, QStringLiteral("cmdSelect"))->click();
        return d->result();
    });
}

void pickDocument(WindowScene& s, const QString& number)
{
    answerPicker(s, "flexMSHInvoice", 0, number);
}

void pickLine(WindowScene& s, const QString& lot)
{
    answerPicker(s, "flexInvDetails", 4, lot);
}

// The entry the list opens next, driven by `clerk`.
void answerEntry(WindowScene& s, const std::function<void(frmReturnToSupplier*)>& clerk)
{
    s.prompts.dialogs.enqueue([clerk](QDialog* d) {
        showActive(d);
        clerk(static_cast<frmReturnToSupplier*>(d));
        return d->result();
    });
}

// Types into a box and leaves it for another control, so its check runs.
void enterBox(QWidget* w, const char* name, const QString& value, const char* next)
{
    type(w, QLatin1String(name), value);
    leave(box(w, QLatin1String(name)), control(w, QLatin1String(next)));
}

QString lastMessage(WindowScene& s)
{
    return s.prompts.seen.isEmpty() ? QString() : s.prompts.seen.last().text;
}

QString label(QWidget* w, const char* name)
{
    return control<QLabel>(w, QLatin1String(name))->text();
}

int lineCount(frmReturnToSupplier* w)
{
    int n = 0;
    for (const transfers::ReturnLine& l : w->lineModel()->lines())
        n += l.isLine() ? 1 : 0;
    return n;
}

} // namespace

class TestReturnWindow : public QObject {
    Q_OBJECT

private slots:
    // From the returns list: New, the invoice and its lines picked, the
    // quantity held to what is left of the delivery in pieces, a lot taken
    // once; saved, listed, and posted out of stock.
    void aReturnFromItsInvoiceToTheStockCard()
    {
        WindowScene s;
        stock(s);
        frmRRHeader* list = returnsList(s);
        QVERIFY(enabled(list, QStringLiteral("cmdOptions(0)")));
        answerEntry(s, [&](frmReturnToSupplier* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Return To Supplier"));
            // No supplier yet: no invoice to pick.
            CLICK(w, QStringLiteral("cmdInvoice"));
            QCOMPARE(lastMessage(s), QStringLiteral("Please select for a supplier."));
            enterBox(w, "txtSupplierCode", QStringLiteral("MEDSUPPLY"), "txtDocNum");
            QCOMPARE(text(w, QStringLiteral("txtSupplierName")), QStringLiteral("MEDSUPPLY INC."));
            pickDocument(s, QStringLiteral("INV-1"));
            CLICK(w, QStringLiteral("cmdInvoice"));
            QCOMPARE(text(w, QStringLiteral("txtInvNum")), QStringLiteral("INV-1"));

            pickLine(s, QStringLiteral("L1"));
            CLICK(w, QStringLiteral("cmdItem"));
            QCOMPARE(text(w, QStringLiteral("txtProdCode")), QStringLiteral("A1"));
            QCOMPARE(text(w, QStringLiteral("txtUnitCost")), QStringLiteral("10")); // a box of 10 at 100
            QCOMPARE(label(w, "lblReceived"), QStringLiteral("30"));
            QCOMPARE(label(w, "lblStockQty"), QStringLiteral("0"));
            QCOMPARE(text(w, QStringLiteral("txtLotNumber")), QStringLiteral("L1"));
            QVERIFY(!control(w, QStringLiteral("txtExpiration"))->isEnabled());
            enterBox(w, "txtWithdraw", QStringLiteral("31"), "cmdOK");
            QCOMPARE(lastMessage(s), QStringLiteral("Quantity returned should not be greater than the quantity "
                                                    "purchased."));
            QVERIFY(box(w, QStringLiteral("txtWithdraw"))->hasFocus());
            enterBox(w, "txtWithdraw", QStringLiteral("30"), "cmdOK");
            QCOMPARE(text(w, QStringLiteral("txtTotalCost")), QStringLiteral("300.0000"));
            CLICK(w, QStringLiteral("cmdOK"));
            QCOMPARE(lineCount(w), 1);

            // The same lot again is refused; the other lot is a line of its own.
            pickLine(s, QStringLiteral("L1"));
            CLICK(w, QStringLiteral("cmdItem"));
            enterBox(w, "txtWithdraw", QStringLiteral("1"), "cmdOK");
            CLICK(w, QStringLiteral("cmdOK"));
            QCOMPARE(lastMessage(s), QStringLiteral("Item with LOT # L1 is already entered.  Please select another item!"));
            QCOMPARE(lineCount(w), 1);
            pickLine(s, QStringLiteral("L2"));
            CLICK(w, QStringLiteral("cmdItem"));
            enterBox(w, "txtWithdraw", QStringLiteral("10"), "cmdOK");
            CLICK(w, QStringLiteral("cmdOK"));
            QCOMPARE(lineCount(w), 2);
            QCOMPARE(text(w, QStringLiteral("txtTotalCounter")), QStringLiteral("400.0000"));
            QCOMPARE(text(w, QStringLiteral("txtLineCounter")), QStringLiteral(" 3/ 3"));

            CLICK(w, QStringLiteral("cmdSave"));
            QCOMPARE(lastMessage(s), QStringLiteral("Invalid document number..."));
            type(w, QStringLiteral("txtDocNum"), QStringLiteral("CM-77"));
            control<QPlainTextEdit>(w, QStringLiteral("txtRemarks"))->setPlainText(QStringLiteral("BROKEN SEALS"));
            CLICK(w, QStringLiteral("cmdSave"));
            QVERIFY(!w->isVisible());
        });
        CLICK(list, QStringLiteral("cmdOptions(0)"));
        QCOMPARE(column(gridOf(list), frmRRHeader::colDocument), QStringList{"CM-77"});
        QCOMPARE(column(gridOf(list), frmRRHeader::colTotalCost), QStringList{"400.00000"});

        CLICK(list, QStringLiteral("cmdOptions(3)")); // Post, answered Yes
        QCOMPARE(s.onHand(QStringLiteral("A1")), 10.0);
        QCOMPARE(s.column(QStringLiteral("SELECT Quantity FROM tbInvStockCard WHERE SummaryCode = 'RS' ORDER BY RowID")),
                 QStringLiteral("30 10"));
        QVERIFY(!gridOf(list)->isEnabled());
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // A lot is taken once however the entry row became current: a click or
    // a key in the grid after a line was changed, or "&Ok" moving on to it;
    // a line chosen in the grid is changed in place.
    void aLotIsTakenOnceHoweverItsRowIsChosen_data()
    {
        entryrows::addCases({"L1x3", "L2x2", "x"}, {"L1x3", "L2x1", "x"}, {"L1x4", "L2x2", "x"});
    }
    void aLotIsTakenOnceHoweverItsRowIsChosen()
    {
        QFETCH(QString, reached);
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        WindowScene s;
        stock(s);
        frmRRHeader* list = returnsList(s);
        answerEntry(s, [&](frmReturnToSupplier* w) {
            enterBox(w, "txtSupplierCode", QStringLiteral("MEDSUPPLY"), "txtDocNum");
            pickDocument(s, QStringLiteral("INV-1"));
            CLICK(w, QStringLiteral("cmdInvoice"));
            for (const auto& [lot, quantity] : {std::pair{"L1", "3"}, std::pair{"L2", "1"}}) {
                pickLine(s, QLatin1String(lot));
                CLICK(w, QStringLiteral("cmdItem"));
                enterBox(w, "txtWithdraw", QLatin1String(quantity), "cmdOK");
                CLICK(w, QStringLiteral("cmdOK"));
            }
            auto* grid = control<QTableView>(w, QStringLiteral("grdDetails"));
            if (reached != QLatin1String("commit")) {
                // A line chosen and changed: "&Ok" gives the grid the keys
                // back on it.
                entryrows::clickRow(grid, 1);
                QCOMPARE(text(w, QStringLiteral("txtLotNumber")), QStringLiteral("L2"));
                enterBox(w, "txtWithdraw", QStringLiteral("2"), "cmdOK");
                CLICK(w, QStringLiteral("cmdOK"));
                QVERIFY(grid->hasFocus());
                entryrows::reachRow(grid, reached, row, box(w, QStringLiteral("txtWithdraw")));
                QCOMPARE(grid->currentIndex().row(), row);
            }
            if (row == 2) {
                pickLine(s, QStringLiteral("L1"));
                CLICK(w, QStringLiteral("cmdItem"));
            }
            enterBox(w, "txtWithdraw", QStringLiteral("4"), "cmdOK");
            CLICK(w, QStringLiteral("cmdOK"));
            QCOMPARE(s.prompts.texts(),
                     row == 2 ? QStringList{QStringLiteral("Item with LOT # L1 is already entered.  Please select "
                                                           "another item!")}
                              : QStringList());
            QCOMPARE(entryrows::rows(grid, transfers::ReturnColLot, transfers::ReturnColQuantity), lines);
            w->reject();
        });
        CLICK(list, QStringLiteral("cmdOptions(0)"));
    }

    // A correction of a posted return takes lines of that return in stock
    // units, whatever the receiving unit, up to what was returned.
    void aCorrectionTakesBackAtMostWhatWasReturned_data()
    {
        QTest::addColumn<bool>("stockUnits");
        QTest::newRow("receiving in packs") << false;
        QTest::newRow("receiving in stock units") << true;
    }
    void aCorrectionTakesBackAtMostWhatWasReturned()
    {
        QFETCH(bool, stockUnits);
        WindowScene s;
        app::session().hospital.IsCanConvert = stockUnits;
        stock(s);
        const qint64 n = savedReturn(s, 5);
        QCOMPARE(s.post(n, Scene::context({}, stockUnits), QStringLiteral("RS")), receiving_docs::Outcome::Done);
        frmRRHeader* list = returnsList(s);

        answerEntry(s, [&](frmReturnToSupplier* w) {
            enterBox(w, "txtSupplierCode", QStringLiteral("MEDSUPPLY"), "txtDocNum");
            pickDocument(s, QStringLiteral("CM-9"));
            CLICK(w, QStringLiteral("cmdCM"));
            QCOMPARE(w->windowTitle(), QStringLiteral("Return To Supplier ( CORRECTION ENTRY )"));
            QCOMPARE(text(w, QStringLiteral("txtDocNum")), QStringLiteral("CM-9"));
            QCOMPARE(text(w, QStringLiteral("txtInvNum")), QStringLiteral("INV-1"));
            QVERIFY(!enabled(w, QStringLiteral("cmdInvoice")));
            QVERIFY(box(w, QStringLiteral("txtProdCode"))->isReadOnly());
            pickLine(s, QStringLiteral("L1"));
            CLICK(w, QStringLiteral("cmdItem"));
            QCOMPARE(text(w, QStringLiteral("txtUnitCost")), QStringLiteral("10"));
            QCOMPARE(label(w, "lblStockQty"), QStringLiteral("5"));
            enterBox(w, "txtWithdraw", QStringLiteral("6"), "cmdOK");
            CLICK(w, QStringLiteral("cmdOK"));
            QCOMPARE(lastMessage(s), QStringLiteral("Correction exceeds actual returned quantity!"));
            QCOMPARE(lineCount(w), 0);
            enterBox(w, "txtWithdraw", QStringLiteral("5"), "cmdOK");
            CLICK(w, QStringLiteral("cmdOK"));
            QCOMPARE(lineCount(w), 1);
            CLICK(w, QStringLiteral("cmdSave"));
            QVERIFY(!w->isVisible());
        });
        CLICK(list, QStringLiteral("cmdOptions(0)"));
        QCOMPARE(s.column(QStringLiteral("SELECT h.CorrectionEntry || ' ' || h.TransNum FROM tbInvRRHeader h "
                                         "WHERE h.Status IS NULL")),
                 QStringLiteral("1 CM-9"));
        QCOMPARE(s.column(QStringLiteral("SELECT d.Quantity FROM tbInvRRDetails d JOIN tbInvRRHeader h "
                                         "ON h.RecordNumber = d.RecordNumber WHERE h.Status IS NULL")),
                 QStringLiteral("-5"));
        QCOMPARE(s.column(QStringLiteral("SELECT d.NetCost FROM tbInvRRDetails d JOIN tbInvRRHeader h "
                                         "ON h.RecordNumber = d.RecordNumber WHERE h.Status IS NULL")),
                 QStringLiteral("10"));
    }

    // Edit of a stored correction shows it whole, its caption marked once;
    // New after it shows nothing of it.
    void everyOpeningStartsFresh()
    {
        WindowScene s;
        stock(s);
        savedReturn(s, 2, true, QStringLiteral("SUPPLIER'S ERROR"));
        frmRRHeader* list = returnsList(s);
        for (int opening = 0; opening < 2; ++opening) {
            answerEntry(s, [&](frmReturnToSupplier* w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Return To Supplier ( CORRECTION ENTRY )"));
                QCOMPARE(text(w, QStringLiteral("txtDocNum")), QStringLiteral("CM-9"));
                QCOMPARE(control<QPlainTextEdit>(w, QStringLiteral("txtRemarks"))->toPlainText(),
                         QStringLiteral("SUPPLIER`S ERROR"));
                QCOMPARE(lineCount(w), 1);
                QCOMPARE(text(w, QStringLiteral("txtWithdraw")), QStringLiteral("2")); // the size, not the sign
                QVERIFY(!enabled(w, QStringLiteral("cmdInvoice")) && !enabled(w, QStringLiteral("cmdCM")));
                QVERIFY(box(w, QStringLiteral("txtProdCode"))->isReadOnly());
                w->reject();
            });
            CLICK(list, QStringLiteral("cmdOptions(1)"));
        }
        answerEntry(s, [&](frmReturnToSupplier* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Return To Supplier"));
            QCOMPARE(lineCount(w), 0);
            QCOMPARE(w->lineModel()->rowCount(), 1); // the entry row
            for (const char* name : {"txtDocNum", "txtInvNum", "txtSupplierCode", "txtProdCode", "txtWithdraw"})
                QVERIFY2(text(w, QLatin1String(name)).isEmpty(), name);
            QVERIFY(control<QPlainTextEdit>(w, QStringLiteral("txtRemarks"))->toPlainText().isEmpty());
            QVERIFY(enabled(w, QStringLiteral("cmdInvoice")) && enabled(w, QStringLiteral("cmdCM")));
            QVERIFY(!box(w, QStringLiteral("txtProdCode"))->isReadOnly());
            w->reject();
        });
        CLICK(list, QStringLiteral("cmdOptions(0)"));
        QCOMPARE(s.prompts.dialogsSeen.size(), 3);
    }

    // A stored return's lines are picked again from the document it was
    // made from: its invoice, or for a correction the return it corrects,
    // whatever the window picked from before; every input set anew.
    void aStoredReturnPicksFromItsOwnDocument()
    {
        WindowScene s;
        stock(s);
        const qint64 plain = savedReturn(s, 2);
        s.db().exec(QStringLiteral("UPDATE tbInvRRHeader SET TransNum = 'CM-8' WHERE RecordNumber = ?"), {plain});
        savedReturn(s, 1, true);
        frmRRHeader* list = returnsList(s);
        QStringList asked;
        auto record = [&](QDialog* picker) {
            asked << picker->property("SummaryCode").toString() + QLatin1Char(' ')
                         + picker->property("InvoiceNum").toString() + QLatin1Char(' ')
                         + picker->property("PU_Type").toString();
            picker->reject();
            return int(QDialog::Rejected);
        };
        for (const QString& number : {QStringLiteral("CM-9"), QStringLiteral("CM-8")}) {
            answerEntry(s, [&](frmReturnToSupplier* w) {
                s.prompts.dialogs.enqueue(record);
                CLICK(w, QStringLiteral("cmdItem"));
                w->reject();
            });
            for (int r = 0; r < gridOf(list)->model()->rowCount(); ++r)
                if (gridOf(list)->model()->index(r, frmRRHeader::colDocument).data().toString() == number)
                    gridOf(list)->setCurrentIndex(gridOf(list)->model()->index(r, 1));
            list->clickOption(forms::DocumentListWindow::Edit);
        }
        QCOMPARE(asked, (QStringList{"RS CM-9 ", "PU INV-1 "}));
    }

    // The checks the save makes before it writes: each refusal says why,
    // keeps the window open and writes nothing.
    void aRefusedSaveWritesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no document number") << "number" << "Invalid document number...";
        QTest::newRow("no supplier") << "supplier" << "Invalid supplier...";
        QTest::newRow("a location no longer granted") << "grant" << "Unauthorized Access...";
    }
    void aRefusedSaveWritesNothing()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        WindowScene s;
        stock(s);
        savedReturn(s, 2);
        const QStringList tables{QStringLiteral("tbInvRRHeader"), QStringLiteral("tbInvRRDetails")};
        const QStringList before = testsupport::snapshot(s.db(), tables);
        frmRRHeader* list = returnsList(s);
        answerEntry(s, [&](frmReturnToSupplier* w) {
            if (what == QLatin1String("number"))
                box(w, QStringLiteral("txtDocNum"))->clear();
            else if (what == QLatin1String("supplier"))
                box(w, QStringLiteral("txtSupplierCode"))->clear();
            else
                s.db().exec(QStringLiteral("DELETE FROM tbInvUserLocation WHERE LocationID = ?"), {Pharmacy});
            CLICK(w, QStringLiteral("cmdSave"));
            QCOMPARE(lastMessage(s), message);
            QVERIFY(w->isVisible());
            w->reject();
        });
        CLICK(list, QStringLiteral("cmdOptions(1)"));
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(testsupport::snapshot(s.db(), tables), before);
    }

    // A supplier search that fails refuses the code typed: the focus stays
    // in the box, and Save, searching again, stores no code beside the name
    // shown before.
    void aFailedSupplierSearchRefusesTheCode()
    {
        WindowScene s;
        stock(s);
        fixtures::addSupplier(s.db(), QStringLiteral("S2"), QStringLiteral("OTHER LABS"));
        savedReturn(s, 2);
        const QStringList tables{QStringLiteral("tbInvRRHeader"), QStringLiteral("tbInvRRDetails")};
        const QStringList before = testsupport::snapshot(s.db(), tables);
        frmRRHeader* list = returnsList(s);
        answerEntry(s, [&](frmReturnToSupplier* w) {
            // The lookup still lists suppliers, but a supplier read whole
            // fails on both engines (the absolute value of the lowest 64-bit
            // integer), as a dropped connection would.
            s.db().exec(QStringLiteral("ALTER TABLE tbInvSupplier RENAME TO tbInvSupplierKept"));
            s.db().exec(QStringLiteral("CREATE VIEW tbInvSupplier AS SELECT k.*, "
                                       "ABS(LENGTH(k.SupplierID) - LENGTH(k.SupplierID) - 9223372036854775807 - 1) "
                                       "AS Unreadable FROM tbInvSupplierKept k"));
            enterBox(w, "txtSupplierCode", QStringLiteral("OTHER"), "txtDocNum");
            QCOMPARE(s.prompts.seen.size(), 1); // the failure, told
            QTRY_VERIFY(box(w, QStringLiteral("txtSupplierCode"))->hasFocus());
            CLICK(w, QStringLiteral("cmdSave"));
            QCOMPARE(s.prompts.seen.size(), 2); // searched again, and told again
            QVERIFY(w->isVisible());
            QCOMPARE(text(w, QStringLiteral("txtSupplierName")), QStringLiteral("MEDSUPPLY INC."));
            s.db().exec(QStringLiteral("DROP VIEW tbInvSupplier"));
            s.db().exec(QStringLiteral("ALTER TABLE tbInvSupplierKept RENAME TO tbInvSupplier"));
            w->reject();
        });
        CLICK(list, QStringLiteral("cmdOptions(1)"));
        QCOMPARE(testsupport::snapshot(s.db(), tables), before);
    }

    // With the automatic number the box shows "New" and the save draws it;
    // a failed save keeps the window open with its entries, and the next
    // save writes the return once.
    void automaticNumberAndAFailedSave()
    {
        WindowScene s;
        app::session().hospital.IsRSAutomatic = true;
        stock(s);
        frmRRHeader* list = returnsList(s);
        answerEntry(s, [&](frmReturnToSupplier* w) {
            QCOMPARE(text(w, QStringLiteral("txtDocNum")), QStringLiteral("New"));
            QVERIFY(!enabled(w, QStringLiteral("txtDocNum")));
            enterBox(w, "txtSupplierCode", QStringLiteral("MEDSUPPLY"), "txtRemarks");
            pickDocument(s, QStringLiteral("INV-1"));
            CLICK(w, QStringLiteral("cmdInvoice"));
            pickLine(s, QStringLiteral("L2"));
            CLICK(w, QStringLiteral("cmdItem"));
            enterBox(w, "txtWithdraw", QStringLiteral("4"), "cmdOK");
            CLICK(w, QStringLiteral("cmdOK"));
            testsupport::failWrites(s.db(), QStringLiteral("tbInvRRDetails"), QStringLiteral("INSERT"));
            CLICK(w, QStringLiteral("cmdSave"));
            QVERIFY(lastMessage(s).contains(QStringLiteral("injected failure")));
            QVERIFY(w->isVisible());
            QCOMPARE(lineCount(w), 1);
            QCOMPARE(text(w, QStringLiteral("txtDocNum")), QStringLiteral("New"));
            testsupport::stopFailing(s.db(), QStringLiteral("tbInvRRDetails"));
            CLICK(w, QStringLiteral("cmdSave"));
            QVERIFY(!w->isVisible());
        });
        CLICK(list, QStringLiteral("cmdOptions(0)"));
        QCOMPARE(column(gridOf(list), frmRRHeader::colDocument), QStringList{"CM-0000001"});
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails d JOIN tbInvRRHeader h "
                                         "ON h.RecordNumber = d.RecordNumber WHERE h.SummaryCode = 'RS'")),
                 1.0);
    }
};

QTEST_MAIN(TestReturnWindow)
#include "tst_return_window.moc"
