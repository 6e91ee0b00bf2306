// The purchase-order entry driven by its controls: Save with its checks,
// refusals and failures, lines taken from requisitions through a stand-in
// picker, and the header and line commands.
#include "PurchasingScene.h"

#include "app/shared/ForOrderItems.h"
#include "model/RowVersions.h"
#include "purchasing/frmApproved.h"
#include "purchasing/frmPODetails.h"
#include "support/DatabaseFaults.h"
#include "support/SystemMouse.h"

#include <QDialog>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QRadioButton>

using namespace potest;
using app::Prompt;
using purchasing::frmPODetails;

// A picker as the entry sees it: the values it was given, and what the
// test has it hand back.
class PickerStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool EP MEMBER EP)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QDateTime PRDate MEMBER PRDate)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString SupplierID MEMBER SupplierID)
    Q_PROPERTY(QString SupplierName MEMBER SupplierName)
    Q_PROPERTY(bool TheresEntry MEMBER TheresEntry)
    Q_PROPERTY(QString RIVNumber MEMBER RIVNumber)
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
public:
    bool EP = false;
    QString Title, LocationID, SupplierID, SupplierName, RIVNumber;
    QDateTime PRDate;
    bool TheresEntry = false;
    qlonglong RecordNumber = 0;
    Q_INVOKABLE void loadWindow() { TheresEntry = false; }
};

namespace {

struct Chosen {
    const char* code;
    double quantity;
    double packing;
    const char* cost;
    double sequence;
};

frmPODetails* entry(Scene& s, qint64 record = 0, const QString& status = QStringLiteral("U"), bool rePO = false)
{
    return s.open<frmPODetails>(QStringLiteral("frmPODetails"),
                                {{"RecordNumber", record}, {"OrderStatus", status}, {"RePO", rePO}});
}

// The picker confirms these requisition lines of "RIV-1" (record 7).
void confirm(Scene& s, const QList<Chosen>& lines)
{
    s.prompts.dialogs.enqueue([lines](QDialog* d) {
        auto* p = qobject_cast<PickerStandIn*>(d);
        app::clsForOrderCollection& items = app::ForOrderItems();
        while (items.Count() > 0)
            items.Remove(items.Count());
        for (const Chosen& c : lines)
            items.Add({}, {}, {}, QLatin1String(c.code), {}, {}, c.packing, 0, 0, 0, 0, 0, c.quantity, 0, 0,
                      QStringLiteral("PR-9"), 7, QLatin1String(c.code), {}, QString::fromLatin1(c.cost).toDouble(),
                      c.sequence);
        p->TheresEntry = true;
        p->RIVNumber = QStringLiteral("RIV-1");
        p->RecordNumber = 7;
        return int(QDialog::Accepted);
    });
}

// A new order in Automatic mode for supplier 101.
frmPODetails* automatic(Scene& s)
{
    frmPODetails* w = entry(s);
    click(w, QStringLiteral("optManualPO(1)"));
    reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("101"));
    control<QLabel>(w, QStringLiteral("lblSupplierName"))->setText(QStringLiteral("MEDSUPPLY"));
    return w;
}

QStringList rows(frmPODetails* w, QList<int> columns)
{
    QStringList out;
    app::GridEntry* g = grid(w);
    for (int r = 1; r < g->rows(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << g->cellText(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

const QStringList OrderTables{QStringLiteral("tbInvPOHeader"), QStringLiteral("tbInvPODetails"),
                              QStringLiteral("tbInvPOFree")};

} // namespace

class TestPOCommands : public QObject {
    Q_OBJECT

private:
    static void standIns()
    {
        for (const char* name : {"frmListRIV", "frmPRSuppliers", "frmApproved"})
            app::WindowRegistry::instance().registerWindow(QLatin1String(name), [] { return new PickerStandIn; });
    }

private slots:
    // A failed save rolls back, tells the user and keeps the window with
    // the user's entries.
    void failedSaveKeepsWindow()
    {
        Scene s;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}, {QStringLiteral("10002"), 3, 2.5}});
        frmPODetails* w = entry(s, 5);
        const QStringList before = testsupport::snapshot(s.db(), OrderTables);
        testsupport::failWrites(s.db(), QStringLiteral("tbInvPODetails"), QStringLiteral("INSERT"));
        CLICK(w, QStringLiteral("cmdProcess"));
        testsupport::stopFailing(s.db(), QStringLiteral("tbInvPODetails"));
        QCOMPARE(s.prompts.texts(), QStringList({"Are you sure the entries are correct?",
                                                 "Data not saved. Please contact EDP Personell."}));
        QVERIFY(w->isVisible());
        QCOMPARE(w->lines().size(), size_t(2));
        QCOMPARE(s.logLines(QStringLiteral("Save Edited PO# = PO-5")), 1);
        QCOMPARE(testsupport::snapshot(s.db(), OrderTables), before);
    }

    // Receiving took a line after the order was opened: the save refuses
    // and writes nothing.
    void editAfterProcessingRefused()
    {
        Scene s;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}});
        frmPODetails* w = entry(s, 5);
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = 5"));
        const QStringList before = testsupport::snapshot(s.db(), OrderTables);
        CLICK(w, QStringLiteral("cmdProcess"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("P.O. can not be saved because it has been processed."));
        QVERIFY(w->isVisible());
        QCOMPARE(testsupport::snapshot(s.db(), OrderTables), before);
    }

    // A re-order saved under the server's number; at NOLTA, for the
    // locations 18 to 21, the signatories come before the print offer.
    void reOrderSaved_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("signatories");
        QTest::newRow("any site") << "" << false;
        QTest::newRow("NOLTA, location 19") << "NOLTA" << true;
    }
    void reOrderSaved()
    {
        QFETCH(QString, site);
        QFETCH(bool, signatories);
        Scene s(site);
        standIns();
        fixtures::OrderLine back{QStringLiteral("10001"), 4, 50};
        back.status = QStringLiteral("B");
        s.order(2, QStringLiteral("PO-2"), {back, {QStringLiteral("10002"), 3, 2.5, 12, 0, 0, 0, false, "P"}},
                {{"OrderStatus", "B"}});
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET BackOrder = 1 WHERE RecordNumber = 2"));
        frmPODetails* w = entry(s, 2, QStringLiteral("U"), true);
        QCOMPARE(reftest::text(w, QStringLiteral("txtPONumber")), QStringLiteral("New"));
        s.prompts.answers << Prompt::Answer::Yes << Prompt::Answer::No;
        CLICK(w, QStringLiteral("cmdProcess"));
        QVERIFY(!w->isVisible());
        QCOMPARE(s.prompts.texts(),
                 QStringList({"Are you sure the entries are correct?", "Do you want to print Purchase Order?"}));
        QCOMPARE(s.value(QStringLiteral("SELECT PONumber FROM tbInvPOHeader WHERE RecordNumber = 3")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(s.value(QStringLiteral("SELECT RePONumber FROM tbInvPODetails WHERE RecordNumber = 2 "
                                        "AND ItemID = '10001'")).toInt(),
                 3);
        QCOMPARE(s.prompts.dialogsSeen.size(), signatories ? 1 : 0);
        if (signatories)
            QCOMPARE(s.prompts.dialogsSeen.first()->property("RecordNumber").toLongLong(), 3);
    }

    // With typed numbers, leaving the box with another order's number says so.
    void typedNumberChecked()
    {
        Scene s;
        app::session().hospital.isPOEntered = true;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}});
        frmPODetails* w = entry(s);
        QLineEdit* number = reftest::box(w, QStringLiteral("txtPONumber"));
        number->setFocus();
        reftest::type(w, QStringLiteral("txtPONumber"), QStringLiteral("PO-5"));
        reftest::enter(number);
        QCOMPARE(s.prompts.texts(), QStringList{"P.O. # is already used."});
        // Save checks the supplier before anything else.
        CLICK(w, QStringLiteral("cmdProcess"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Please enter Supplier."));
    }

    // Requisition lines through the picker: completed from the item with
    // the requisition's packing and cost, merged by code, a line whose item
    // is not found kept, a duplicate dropped.
    void intake()
    {
        Scene s;
        standIns();
        frmPODetails* w = automatic(s);
        confirm(s, {{"10001", 3, 5, "45.5", 1}, {"99999", 2, 1, "1", 2}, {"10002", 2, 12, "2", 3}});
        CLICK(w, QStringLiteral("cmdAdd"));
        auto* picker = qobject_cast<PickerStandIn*>(s.prompts.dialogsSeen.first());
        QVERIFY(picker);
        QCOMPARE(picker->SupplierID, QStringLiteral("101"));
        QCOMPARE(picker->Title, QStringLiteral("MEDSUPPLY"));
        QCOMPARE(picker->LocationID, QStringLiteral("19"));
        QCOMPARE(picker->PRDate, app::session().ServerDate);
        const QList<int> cols{0, 1, 2, 3, 9, 10, 11, 12, 14, 28, 31};
        // The line whose item is not found is written over by the next one.
        QCOMPARE(rows(w, cols),
                 QStringList({"+|RIV-1|10001|PARACETAMOL TAB|5|3|45.5000|136.5000|136.5000|7|1",
                              "+|RIV-1|10002|AMOXICILLIN TAB|12|2|2.0000|4.0000|4.0000|7|3"}));
        QVERIFY(!enabled(w, QStringLiteral("cboPOType")));

        // Again: 10001 merges, "10001 " (no exact match) with a sequence another
        // line holds is a duplicate, an unknown item stays at the end.
        confirm(s, {{"10001", 7, 10, "1", 9}, {"10001 ", 1, 1, "1", 3}, {"99999", 2, 1, "1", 4}});
        CLICK(w, QStringLiteral("cmdAdd"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Item is already in the list."));
        QCOMPARE(rows(w, cols),
                 QStringList({"+|RIV-1|10001|PARACETAMOL TAB|10|7.00|45.5000|318.5000|318.5000|7|1",
                              "+|RIV-1|10002|AMOXICILLIN TAB|12|2|2.0000|4.0000|4.0000|7|3",
                              "+|RIV-1|99999||1|2|1.0000|2.0000|2.0000|7|4"}));
    }

    // At WESK a line is the item and its requisition sequence.
    void intakeWESK()
    {
        Scene s(QStringLiteral("WESK"));
        standIns();
        frmPODetails* w = automatic(s);
        confirm(s, {{"10001", 3, 10, "50", 1}});
        CLICK(w, QStringLiteral("cmdAdd"));
        confirm(s, {{"10001", 4, 10, "50", 2}, {"10001", 5, 10, "50", 1}});
        CLICK(w, QStringLiteral("cmdAdd"));
        QCOMPARE(rows(w, {2, 10, 31}), QStringList({"10001|5.00|1", "10001|4|2"}));
    }

    // The picker closed: nothing changes, and Save follows whether lines
    // were added.
    void intakeClosed()
    {
        Scene s;
        standIns();
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}}, {{"RIVNumber", "RIV-1"}});
        frmPODetails* w = entry(s, 5);
        QVERIFY(enabled(w, QStringLiteral("cmdProcess")));
        CLICK(w, QStringLiteral("cmdAdd"));
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(w->lines().size(), size_t(1));
        QVERIFY(!enabled(w, QStringLiteral("cmdProcess")));
    }

    // Supplier search among the suppliers with requisitions this month:
    // one found is taken at once, none or several go to the picker.
    void supplierSearch_data()
    {
        QTest::addColumn<bool>("headerSupplier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("one") << false << "102" << false << "102" << "PHARMALINK";
        QTest::newRow("several: the picker's choice") << false << "" << true << "101" << "MEDSUPPLY";
        QTest::newRow("none: the picker closed") << false << "999" << true << "" << "";
        QTest::newRow("by the requisition's supplier") << true << "" << false << "101" << "MEDSUPPLY";
    }
    void supplierSearch()
    {
        QFETCH(bool, headerSupplier);
        QFETCH(QString, typed);
        QFETCH(bool, picker);
        QFETCH(QString, code);
        QFETCH(QString, name);
        Scene s;
        standIns();
        app::session().hospital.IsRIVSupplier = headerSupplier;
        const QDateTime thisMonth(QDate::currentDate(), QTime(8, 0));
        s.insert("tbInvRIVHeader", {{"RecordNumber", 7}, {"RIVNumber", "RIV-1"}, {"RIVDate", db::toDb(thisMonth)},
                                    {"LocationID", "19"}, {"SupplierID", "101"}, {"Requisitioner", "EMP01"}});
        s.insert("tbInvRIVDetails", {{"RecordNumber", 7}, {"SequenceNumber", 1}, {"ItemID", "10001"}, {"Qty", 2.0}});
        s.insert("tbInvRIVDetails", {{"RecordNumber", 7}, {"SequenceNumber", 2}, {"ItemID", "10002"}, {"Qty", 2.0}});
        frmPODetails* w = entry(s);
        click(w, QStringLiteral("optManualPO(1)"));
        if (picker && !code.isEmpty())
            s.prompts.dialogs.enqueue([](QDialog* d) {
                d->setProperty("TheresEntry", true);
                d->setProperty("SupplierID", QStringLiteral("101"));
                d->setProperty("SupplierName", QStringLiteral("MEDSUPPLY"));
                d->setProperty("PRDate", QDateTime(QDate(2025, 4, 9), QTime()));
                return int(QDialog::Accepted);
            });
        reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(typed);
        CLICK(w, QStringLiteral("cmdSearch"));
        QCOMPARE(s.prompts.dialogsSeen.size(), picker ? 1 : 0);
        QCOMPARE(reftest::text(w, QStringLiteral("txtSupplierCode")), code);
        QCOMPARE(label(w, "lblSupplierName"), name);
        if (!picker || code.isEmpty())
            return;
        // The requisition picker opens on the month the supplier was taken from.
        auto* supplierPicker = qobject_cast<PickerStandIn*>(s.prompts.dialogsSeen.first());
        QCOMPARE(supplierPicker->LocationID, QStringLiteral("19"));
        CLICK(w, QStringLiteral("cmdAdd"));
        QCOMPARE(qobject_cast<PickerStandIn*>(s.prompts.dialogsSeen.last())->PRDate.date(), QDate(2025, 4, 9));
    }

    // Until the requisitions bring their supplier picker, a search that
    // needs it says why nothing was taken, instead of emptying the boxes
    // without a word.
    void supplierSearchWithoutThePicker_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("several") << "" << "2 suppliers have requisitions, and the list to choose one from is not "
                                          "available yet: type the supplier's code...";
        QTest::newRow("none") << "999" << "No supplier with requisitions was found...";
    }
    void supplierSearchWithoutThePicker()
    {
        QFETCH(QString, typed);
        QFETCH(QString, told);
        Scene s;
        app::WindowRegistry::instance().clear();
        app::WindowRegistry::instance().registerWindow(QStringLiteral("frmPRSuppliers"), [] { return nullptr; });
        const QDateTime thisMonth(QDate::currentDate(), QTime(8, 0));
        s.insert("tbInvRIVHeader", {{"RecordNumber", 7}, {"RIVNumber", "RIV-1"}, {"RIVDate", db::toDb(thisMonth)},
                                    {"LocationID", "19"}, {"SupplierID", "101"}, {"Requisitioner", "EMP01"}});
        s.insert("tbInvRIVDetails", {{"RecordNumber", 7}, {"SequenceNumber", 1}, {"ItemID", "10001"}, {"Qty", 2.0}});
        s.insert("tbInvRIVDetails", {{"RecordNumber", 7}, {"SequenceNumber", 2}, {"ItemID", "10002"}, {"Qty", 2.0}});
        frmPODetails* w = entry(s);
        click(w, QStringLiteral("optManualPO(1)"));
        s.prompts.seen.clear();
        reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(typed);
        CLICK(w, QStringLiteral("cmdSearch"));
        QCOMPARE(s.prompts.texts(), QStringList{told});
        QCOMPARE(reftest::text(w, QStringLiteral("txtSupplierCode")), QString());
        QCOMPARE(label(w, "lblSupplierName"), QString());
    }

    // In Manual mode a first line from a requisition stops the search.
    void supplierSearchWithRequisitionLine()
    {
        Scene s;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}});
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET RIVNumber = 'RIV-1'"));
        frmPODetails* w = entry(s, 5);
        CLICK(w, QStringLiteral("cmdSearch"));
        QCOMPARE(s.prompts.texts(), QStringList{"Please select requested items for emergency purchase."});
        QCOMPARE(reftest::text(w, QStringLiteral("txtSupplierCode")), QString());
    }

    // Cancel acts on a saved order only, in one claim.
    void cancelOrder()
    {
        Scene s(QStringLiteral("KOVA"));
        fixtures::OrderLine received{QStringLiteral("10002"), 3, 2.5};
        received.status = QStringLiteral("P");
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}, received});
        frmPODetails* w = entry(s);
        CLICK(w, QStringLiteral("cmdCancel"));
        QCOMPARE(s.prompts.texts(), QStringList{"This P.O. is not saved yet: there is nothing to cancel."});
        QVERIFY(w->isVisible());

        w = entry(s, 5);
        s.prompts.seen.clear();
        CLICK(w, QStringLiteral("cmdCancel"));
        QCOMPARE(s.prompts.texts(), QStringList{"Are you sure you want to cancel PO?"});
        QVERIFY(!w->isVisible());
        QCOMPARE(s.logLines(QStringLiteral("Save Cancelled PO# = PO-5")), 1);
        QCOMPARE(s.value(QStringLiteral("SELECT OrderStatus FROM tbInvPOHeader WHERE RecordNumber = 5")).toString(),
                 QStringLiteral("C"));
        QCOMPARE(s.value(QStringLiteral("SELECT MIN(OrderStatus) || MAX(OrderStatus) FROM tbInvPODetails")).toString(),
                 QStringLiteral("CP"));
    }

    // Delete Item: a single line goes without a question, an empty line
    // too; a line with an item asks; the totals follow.
    void deleteLine()
    {
        Scene s;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}, {QStringLiteral("10002"), 4, 2.5}});
        frmPODetails* w = entry(s, 5);
        app::GridEntry* g = grid(w);
        g->setCurrentCell(1, 2);
        s.prompts.answers << Prompt::Answer::No;
        CLICK(w, QStringLiteral("cmdDelete"));
        QCOMPARE(w->lines().size(), size_t(2));
        QCOMPARE(g->currentRow(), 1);
        CLICK(w, QStringLiteral("cmdDelete"));
        QCOMPARE(s.prompts.texts(), QStringList({"Are you sure to remove this row?", "Are you sure to remove this row?"}));
        QCOMPARE(w->lines().size(), size_t(1));
        QCOMPARE(g->cellText(1, 2), QStringLiteral("10002"));
        QCOMPARE(label(w, "lblOrderTotal"), QStringLiteral("Total: 10.0000"));
        QCOMPARE(label(w, "lblTotal"), QStringLiteral("10.0000"));
        CLICK(w, QStringLiteral("cmdDelete"));
        QCOMPARE(s.prompts.seen.size(), 2);
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->cellText(1, 2), QString());
        QCOMPARE(label(w, "lblTotal"), QStringLiteral("0.0000"));
    }

    // The requisitioner: dropped silently when unknown as the order opens;
    // afterwards an unknown code opens the picker.
    void requisitioner()
    {
        Scene s;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}}, {{"Requisitioner", "EMP01"}});
        s.order(6, QStringLiteral("PO-6"), {{QStringLiteral("10001"), 2, 50}}, {{"Requisitioner", "GONE"}});
        frmPODetails* w = entry(s, 5);
        QCOMPARE(label(w, "lblReq"), QStringLiteral("JUAN DELA CRUZ"));
        w = entry(s, 6);
        QCOMPARE(reftest::text(w, QStringLiteral("txtReq")), QString());
        QVERIFY(s.prompts.dialogsSeen.isEmpty());
        w = entry(s);
        QLineEdit* req = reftest::box(w, QStringLiteral("txtReq"));
        req->setText(QStringLiteral("GONE"));
        req->setFocus();
        reftest::enter(req);
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(req->text(), QString());
        QCOMPARE(label(w, "lblReq"), QString());
    }

    // The graph shows the order's free goods and Apply gives them back to
    // the entry: a code it had keeps its unit cost, a new one has none; an
    // order that is not open keeps its own. Nothing reaches the database.
    void graphFreeGoods_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("total");
        QTest::newRow("open") << "U" << "Total: 10.0000";
        QTest::newRow("processed") << "P" << "Total: 6.0000";
    }
    void graphFreeGoods()
    {
        QFETCH(QString, status);
        QFETCH(QString, total);
        Scene s;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}}, {{"OrderStatus", status}});
        s.db().exec(QStringLiteral("INSERT INTO tbInvPOFree (PORecordNumber, ItemID, Qty, PONumber, TotalCost) "
                                   "VALUES (5, '10002', 3, 'PO-5', 6)"));
        frmPODetails* w = entry(s, 5, status);
        QVariantList shown;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            shown = d->property("FreeGoods").toList();
            d->setProperty("FreeGoods",
                           QVariantList{QVariantMap{{"code", "10002"}, {"description", "AMOXICILLIN TAB"}, {"quantity", 5.0}},
                                        QVariantMap{{"code", "10003"}, {"description", "GAUZE TAB"}, {"quantity", 1.0}}});
            return int(QDialog::Accepted);
        });
        grid(w)->setCurrentCell(1, 3);
        emit grid(w)->lookupRequested(1, 3);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].toMap().value("quantity").toDouble(), 3.0);
        QCOMPARE(label(w, "lblFreeTotal"), total);
        QCOMPARE(s.count(QStringLiteral("tbInvPOFree")), 1);
        if (status == QLatin1String("U"))
            QCOMPARE(grid(w, "geFree")->cellText(2, 3), QStringLiteral("0.0000"));
    }

    // Printed from the save: the order's layout in a modal viewer, marked
    // printed when the hospital records prints.
    void printAfterSave()
    {
        Scene s;
        app::session().hospital.isPORePrint = true;
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}});
        frmPODetails* w = entry(s, 5);
        QString viewer;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            viewer = QString::fromLatin1(d->metaObject()->className());
            return int(QDialog::Accepted);
        });
        CLICK(w, QStringLiteral("cmdProcess"));
        QCOMPARE(s.prompts.texts(),
                 QStringList({"Are you sure the entries are correct?", "Do you want to print Purchase Order?"}));
        QCOMPARE(viewer, QStringLiteral("app::frmReportViewerModal"));
        QCOMPARE(s.value(QStringLiteral("SELECT isPrinted FROM tbInvPOHeader WHERE RecordNumber = 5")).toInt(), 1);
        QVERIFY(!w->isVisible());
    }

    // A failure after the commit is told as itself: the order is saved.
    void failureAfterCommit()
    {
        Scene s;
        QTemporaryDir noLayouts;
        qputenv("INVENTORY_REPORTS", noLayouts.path().toUtf8());
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}});
        frmPODetails* w = entry(s, 5);
        CLICK(w, QStringLiteral("cmdProcess"));
        QCOMPARE(s.prompts.texts().size(), 3);
        QVERIFY(s.prompts.texts().last().contains(QLatin1String("PO.rpt")));
        QVERIFY(!s.prompts.texts().contains(QStringLiteral("Data not saved. Please contact EDP Personell.")));
        QCOMPARE(s.logLines(QStringLiteral("Save Edited PO# = PO-5")), 0);
        QVERIFY(!w->isVisible());
    }

    // Change Supplier opens the items' supplier window on the supplier only.
    void changeSupplier()
    {
        Scene s;
        app::session().rights.isMaster = true;
        app::WindowRegistry::instance().registerWindow(QStringLiteral("frmBuildProductSupplierOnly"), [] {
            auto* d = new QDialog;
            d->setProperty("SupplierOnly", false);
            return d;
        });
        frmPODetails* w = entry(s);
        CLICK(w, QStringLiteral("cmdChange"));
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(s.prompts.dialogsSeen.first()->property("SupplierOnly").toBool(), true);
    }

    // Leaving the location checks the user's right to it.
    void locationRights()
    {
        Scene s;
        frmPODetails* w = entry(s);
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET InventoryType = 'P'"));
        app::session().LocationAccess = QStringLiteral("X");
        auto* location = control<QComboBox>(w, QStringLiteral("cboLocation"));
        location->setFocus();
        reftest::box(w, QStringLiteral("txtRemarks"))->setFocus();
        QCOMPARE(s.prompts.texts(), QStringList{"Unauthorized Access..."});
        QCOMPARE(location->currentIndex(), -1);
    }

    // Keys anywhere in the window: capitals but in the footer, no
    // apostrophe, Enter moving on; the date pickers lead to their field.
    void keys()
    {
        Scene s;
        frmPODetails* w = entry(s);
        reftest::type(w, QStringLiteral("txtRemarks"), QStringLiteral("ab'c"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtRemarks")), QStringLiteral("ABC"));
        reftest::type(w, QStringLiteral("txtFooter"), QStringLiteral("ab'c"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtFooter")), QStringLiteral("abc"));
        QLineEdit* remarks = reftest::box(w, QStringLiteral("txtRemarks"));
        remarks->setFocus();
        reftest::enter(remarks);
        QCoreApplication::processEvents();
        QVERIFY(!remarks->hasFocus());
        QVERIFY(s.prompts.seen.isEmpty());
        auto* cancelDate = control<QWidget>(w, QStringLiteral("dpCancel"));
        cancelDate->setFocus();
        QTest::keyClick(cancelDate, Qt::Key_Return);
        QVERIFY(reftest::box(w, QStringLiteral("txtSupplierCode"))->hasFocus());
        // Emergency purchase: Change Supplier is closed.
        auto* type = control<QComboBox>(w, QStringLiteral("cboPOType"));
        type->setCurrentIndex(1);
        emit type->activated(1);
        QVERIFY(w->isEP());
        QVERIFY(!enabled(w, QStringLiteral("cmdChange")));
    }

    // The signatories: found ids fill their names and move on; a code
    // typed and not looked up is looked up by OK, which stores nothing
    // while a box names nobody; OK stores the five boxes as they stand; the
    // close box stores nothing.
    void signatories()
    {
        Scene s(QStringLiteral("NOLTA"));
        app::WindowRegistry::instance().registerWindow(QStringLiteral("frmApproved"),
                                                       [] { return new purchasing::frmApproved; });
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}}, {{"CheckedBy", "EMP01"}});
        s.order(6, QStringLiteral("PO-6"), {{QStringLiteral("10001"), 2, 50}}, {{"CheckedBy", "EMP01"}});
        auto* w = s.open<purchasing::frmApproved>(QStringLiteral("frmApproved"), {{"RecordNumber", 5}});
        QCOMPARE(w->txtByID[2]->text(), QStringLiteral("EMP01"));
        QCOMPARE(w->lblBy[2]->text(), QStringLiteral("JUAN DELA CRUZ"));

        // Enter in a box whose id is found fills the name and moves on.
        w->txtByID[2]->setFocus();
        reftest::enter(w->txtByID[2]);
        QVERIFY(w->txtByID[3]->hasFocus());
        w->txtByID[4]->setText(QStringLiteral("EMP01"));
        w->txtByID[4]->setFocus();
        reftest::enter(w->txtByID[4]);
        QVERIFY(w->cmdOK->hasFocus());
        // An id not found opens the picker; closed, the row is emptied.
        w->txtByID[1]->setText(QStringLiteral("NOBODY"));
        w->lblBy[1]->setText(QStringLiteral("OLD NAME"));
        click(w, QStringLiteral("cmdBy(1)"));
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(w->txtByID[1]->text(), QString());
        QCOMPARE(w->lblBy[1]->text(), QString());

        const QString signedBy =
            QStringLiteral("SELECT COALESCE(PreparedBy, '') || '|' || COALESCE(RequestedBy, '') || '|' || "
                           "COALESCE(CheckedBy, '') || '|' || COALESCE(ApprovedBy, '') || '|' || "
                           "COALESCE(RecommendedBy, '') FROM tbInvPOHeader WHERE RecordNumber = 5");
        w->txtByID[0]->setText(QStringLiteral("EMP01"));
        w->txtByID[2]->clear();
        w->txtByID[4]->clear();
        QTest::mouseClick(w->txtByID[3], Qt::LeftButton);
        QTest::keyClicks(w->txtByID[3], QStringLiteral("x');DROP--"));
        CLICK(w, QStringLiteral("cmdOK"));
        QCOMPARE(s.prompts.dialogsSeen.size(), 2);
        QCOMPARE(w->txtByID[3]->text(), QString());
        QVERIFY(w->isVisible());
        QCOMPARE(s.value(signedBy).toString(), QStringLiteral("||EMP01||"));
        // Pressed again after the double-click interval: a press of its own.
        testsupport::SystemMouse::click(w->cmdOK, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(s.value(signedBy).toString(), QStringLiteral("EMP01||||"));
        QCOMPARE(s.value(QStringLiteral("SELECT CheckedBy FROM tbInvPOHeader WHERE RecordNumber = 6")).toString(),
                 QStringLiteral("EMP01"));

        // Opened again and closed by its close box: nothing is written.
        w = s.open<purchasing::frmApproved>(QStringLiteral("frmApproved"), {{"RecordNumber", 5}});
        QCOMPARE(w->txtByID[0]->text(), QStringLiteral("EMP01"));
        w->txtByID[3]->setText(QStringLiteral("EMP01"));
        w->close();
        QCOMPARE(s.value(signedBy).toString(), QStringLiteral("EMP01||||"));
    }

    // Two stations have the signatories of PO-5 open; the other names who
    // checked it and saves first. This station's OK is refused and says so,
    // the other's signatory stays, and opened again the dialog shows it and
    // saves.
    void signatoriesSavedElsewhereAreNotOverwritten()
    {
        Scene s(QStringLiteral("NOLTA"));
        app::WindowRegistry::instance().registerWindow(QStringLiteral("frmApproved"),
                                                       [] { return new purchasing::frmApproved; });
        s.order(5, QStringLiteral("PO-5"), {{QStringLiteral("10001"), 2, 50}}, {{"PreparedBy", "EMP01"}});
        auto* w = s.open<purchasing::frmApproved>(QStringLiteral("frmApproved"), {{"RecordNumber", 5}});

        const qint64 opened = s.value(QStringLiteral("SELECT RowVersion FROM tbInvPOHeader WHERE RecordNumber = 5")).toLongLong();
        purchasing::saveSignatories(s.db(), 5, opened, {QStringLiteral("EMP01"), QString(), QStringLiteral("EMP02")});

        w->txtByID[3]->setText(QStringLiteral("EMP01"));
        CLICK(w, QStringLiteral("cmdOK"));
        QCOMPARE(s.prompts.texts(), QStringList{model::changedElsewhereMessage(model::RowKind::Document)});
        QVERIFY(w->isVisible());
        const QString stored = QStringLiteral("SELECT COALESCE(PreparedBy, '') || '|' || COALESCE(CheckedBy, '') || '|' || "
                                              "COALESCE(ApprovedBy, '') FROM tbInvPOHeader WHERE RecordNumber = 5");
        QCOMPARE(s.value(stored).toString(), QStringLiteral("EMP01|EMP02|"));

        w->close();
        w = s.open<purchasing::frmApproved>(QStringLiteral("frmApproved"), {{"RecordNumber", 5}});
        QCOMPARE(w->txtByID[2]->text(), QStringLiteral("EMP02"));
        w->txtByID[3]->setText(QStringLiteral("EMP01"));
        CLICK(w, QStringLiteral("cmdOK"));
        QCOMPARE(s.value(stored).toString(), QStringLiteral("EMP01|EMP02|EMP01"));
        QCOMPARE(s.value(QStringLiteral("SELECT RowVersion FROM tbInvPOHeader WHERE RecordNumber = 5")).toLongLong(),
                 opened + 2);
    }
};

QTEST_MAIN(TestPOCommands)
#include "tst_po_commands.moc"
