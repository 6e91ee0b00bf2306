// The requisition pickers on both engines, alone and inside the purchase-order
// entry: the lists of what is still to order and their agreement with the
// supplier search, the lines of a requisition and of other suppliers, the
// hand-over into the order and on into its saved lines.
#include "RequisitionScene.h"
#include "../purchasing/EntryDriver.h"

#include "app/shared/ForOrderItems.h"
#include "app/shared/GridEntry.h"
#include "app/shared/order_line_sql.h"
#include "model/requisition_suppliers.h"
#include "purchasing/frmPODetails.h"
#include "purchasing/po_save.h"
#include "requisitions/frmListRIV.h"
#include "requisitions/frmPRSuppliers.h"
#include "requisitions/requisition_picker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>

using namespace requisitions;
using rivtest::Scene;

namespace {

const QString Pharmacy = QStringLiteral("19");

QDate today(Scene& s)
{
    return db::fromDb(s.value(QStringLiteral("SELECT %1").arg(s.db().dialect().today()))).date();
}

// The generic "G1": PARACETAMOL and ASPIRIN (10004, packs of 100, of 101).
void analgesics(Scene& s)
{
    if (!s.value(QStringLiteral("SELECT COUNT(*) FROM tbforGeneric")).toInt()) {
        s.insert("tbforGeneric", {{"GenericID", "G1"}, {"GenericName", "ANALGESICS"}});
        s.item("10004", "ASPIRIN", "101", 100, 1.25, {{"GenericID", "G1"}}, {});
        s.db().exec(QStringLiteral("UPDATE tbInvMaster SET GenericID = 'G1' WHERE ItemID = '10001'"));
    }
}

// This month's requisition at the pharmacy: PARACETAMOL 3 packs of 10 and
// GAUZE 2 (MEDSUPPLY, 101), AMOXICILLIN 1 pack of 12 (PHARMALINK, 102);
// PARACETAMOL and ASPIRIN under the generic "G1".

requisitions::SaveResult requisition(Scene& s, bool emergency = false)
{
    analgesics(s);
    auto paracetamol = Scene::line("10001", 3, 45.5);
    requisitions::setPacking(paracetamol, 10);
    auto amoxicillin = Scene::line("10002", 1, 2.5);
    requisitions::setPacking(amoxicillin, 12);
    return s.requisition(Pharmacy, today(s), {paracetamol, Scene::line("10003", 2, 12), amoxicillin},
                         [emergency](requisitions::Requisition& r) { r.emergency = emergency; });
}

QStringList column(QTableWidget* t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

QStringList detailRows(frmListRIV* w)
{
    QStringList out;
    for (const PickerRow& r : w->rows())
        out << r.code + QLatin1Char('=') + r.forOrder + (r.ticked ? QStringLiteral("*") : QString()) +
                   (r.onOrder ? QStringLiteral("#") : QString());
    return out;
}

frmListRIV* picker(Scene& s, const QString& supplier, bool ep = false)
{
    return s.open<frmListRIV>(QStringLiteral("frmListRIV"), {{"EP", ep}, {"Title", QStringLiteral("MEDSUPPLY")},
                                                             {"PRDate", QDateTime()}, {"LocationID", Pharmacy},
                                                             {"SupplierID", supplier}});
}

void clearHeld()
{
    app::clsForOrderCollection& held = app::ForOrderItems();
    while (held.Count() > 0)
        held.Remove(held.Count());
}

} // namespace

class TestRequisitionPicker : public QObject {
    Q_OBJECT

private slots:
    // A requisition is listed while its supplier has a line still to order,
    // as the supplier search counts it; an order taking them takes it off.
    void listsAgreeOnWhatIsToOrder()
    {
        Scene s;
        const auto riv = requisition(s);
        const QDate month = today(s);
        QCOMPARE(sp_Inv_List_RIV(s.db(), month, Pharmacy, QStringLiteral("101")).size(), std::size_t(1));
        QCOMPARE(sp_Inv_List_RIV(s.db(), month, Pharmacy, QStringLiteral("1' OR '1'='1")).size(), std::size_t(0));
        QVERIFY(sp_Inv_List_RIV_EP(s.db(), month, Pharmacy, QStringLiteral("101")).empty());
        QVERIFY(sp_Inv_List_RIV(s.db(), month.addMonths(-1), Pharmacy, QStringLiteral("101")).empty());
        auto suppliers = model::sp_Inv_List_RIV_Suppliers(s.db(), month, Pharmacy);
        QCOMPARE(suppliers.size(), std::size_t(2));
        QCOMPARE(suppliers[0].text(QStringLiteral("Code")), QStringLiteral("101"));
        QCOMPARE(suppliers[0].integer(QStringLiteral("# of Items")), 2);

        // An order takes PARACETAMOL: still listed for GAUZE; then GAUZE.
        s.orderFrom(30, QStringLiteral("2025-00045"), month, {{"10001", riv.recordNumber, "U"}});
        QCOMPARE(sp_Inv_List_RIV(s.db(), month, Pharmacy, QStringLiteral("101")).size(), std::size_t(1));
        s.orderFrom(31, QStringLiteral("2025-00046"), month, {{"10003", riv.recordNumber, "U"}});
        QVERIFY(sp_Inv_List_RIV(s.db(), month, Pharmacy, QStringLiteral("101")).empty());
        suppliers = model::sp_Inv_List_RIV_Suppliers(s.db(), month, Pharmacy);
        QCOMPARE(suppliers.size(), std::size_t(1));
        QCOMPARE(suppliers[0].text(QStringLiteral("Code")), QStringLiteral("102"));
        // The details still show the taken lines, with their order.
        const auto lines = sp_Inv_List_RIV_Details(s.db(), riv.recordNumber, QStringLiteral("101"), Pharmacy);
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0].text(QStringLiteral("Code")), QStringLiteral("10003")); // plain lines first
        QCOMPARE(lines[0].text(QStringLiteral("PO #")), QStringLiteral("2025-00046"));
        // Taken again by a later order of a lower number: that order is shown.
        s.orderFrom(32, QStringLiteral("2025-00040"), month.addDays(1), {{"10003", riv.recordNumber, "U"}});
        QCOMPARE(sp_Inv_List_RIV_Details(s.db(), riv.recordNumber, QStringLiteral("101"), Pharmacy)[0].text(
                     QStringLiteral("PO #")),
                 QStringLiteral("2025-00040"));
        QCOMPARE(lines[1].text(QStringLiteral("GenericID")), QStringLiteral("G1"));
        QCOMPARE(lines[1].number(QStringLiteral("PO Qty.")), 2.0);
        // A disapproved requisition never counts.
        s.db().exec(QStringLiteral("UPDATE tbInvRIVHeader SET Approvedby = 'D'"));
        QVERIFY(model::sp_Inv_List_RIV_Suppliers(s.db(), month, Pharmacy).empty());
    }

    // The picker: its requisition, a generic's group, the other supplier's
    // lines; OK hands over the ticked lines with their requisition's codes.
    void pickAndHandOver()
    {
        Scene s;
        const auto riv = requisition(s);
        clearHeld();
        app::ForOrderItems().Add({}, {}, {}, QStringLiteral("OPENER"), {}, {}, 1, 0, 0, 0, 0, 0, 1, 0, 0, {}, 0, {}, {},
                                 0, 0);
        frmListRIV* w = picker(s, QStringLiteral("101"));
        QCOMPARE(w->windowTitle(), QStringLiteral("MEDSUPPLY"));
        QCOMPARE(w->dp->date(), today(s));
        QCOMPARE(column(w->flexMSHRIV, 0), QStringList{riv.rivNumber});
        QCOMPARE(detailRows(w), QStringList({"10003=2*", "G1=3", "10004=", "10001=3*"}));
        QCOMPARE(column(w->geList, 1), QStringList{"10002"});

        // ASPIRIN, another brand of the generic, takes part of it.
        QVERIFY(w->rows()[2].locked());
        w->tickRow(3);
        QVERIFY(!w->cmdOK->isEnabled()); // a ticked line without For Order
        app::GridEntry* g = w->flexMSHDetails;
        potest::typeCell(g, 3, frmListRIV::ColForOrder, QStringLiteral("1"));
        // The group's share: 3 packs of 10 and 1 of 100 against 30 pieces asked.
        QCOMPARE(g->cellText(2, frmListRIV::ColPercent), QStringLiteral("433.33"));
        QVERIFY(w->cmdOK->isEnabled());
        w->tickRow(1); // GAUZE left out
        w->cmdOK_Click();
        QVERIFY(w->TheresEntry);
        QCOMPARE(w->RecordNumber, riv.recordNumber);
        QCOMPARE(w->RIVNumber, riv.rivNumber);
        const app::clsForOrderCollection& chosen = app::ForOrderItems();
        QCOMPARE(chosen.Count(), 2);
        QCOMPARE(chosen.Item(1)->ItemID, QStringLiteral("10004"));
        QCOMPARE(chosen.Item(1)->OrigItemID, QStringLiteral("10001")); // the requisition line's own code
        QCOMPARE(chosen.Item(1)->ForOrderQuantity, 1.0);
        QCOMPARE(chosen.Item(1)->UnitCost, QStringLiteral("1.25"));
        QCOMPARE(chosen.Item(2)->ItemID, QStringLiteral("10001"));
        QCOMPARE(chosen.Item(2)->OrigItemID, QStringLiteral("10001"));
        QCOMPARE(chosen.Item(2)->RIVRecordNumber, riv.recordNumber);
        QCOMPARE(chosen.Item(2)->UnitCost, QStringLiteral("45.5"));
    }

    // Every heading of the details shows whole, at a desktop's larger font
    // too.
    void headingsShowWhole()
    {
        Scene s;
        requisition(s);
        clearHeld();
        const QFont usual = QApplication::font();
        QFont larger = usual;
        larger.setPointSizeF(usual.pointSizeF() * 1.5);
        QApplication::setFont(larger);
        const auto restore = qScopeGuard([&] { QApplication::setFont(usual); });
        frmListRIV* w = picker(s, QStringLiteral("101"));
        const QTableView* view = w->flexMSHDetails->view();
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QString heading = view->model()->headerData(c, Qt::Horizontal).toString().trimmed();
            if (!view->isColumnHidden(c) && view->columnWidth(c) > 0)
                QVERIFY2(view->fontMetrics().horizontalAdvance(heading) < view->columnWidth(c), qPrintable(heading));
        }
    }

    // "&Close" keeps what the opener handed in; a line on an order is
    // locked and never ticked, "Check/Uncheck All" included.
    void closeAndLinesOnAnOrder()
    {
        Scene s;
        const auto riv = requisition(s);
        s.orderFrom(30, QStringLiteral("2012-00045"), today(s), {{"10003", riv.recordNumber, "U"}});
        clearHeld();
        app::ForOrderItems().Add({}, {}, {}, QStringLiteral("10001"), {}, {}, 10, 0, 0, 0, 0, 0, 5, 0, 0, {},
                                 riv.recordNumber, QStringLiteral("10001"), {}, 0, 0);
        frmListRIV* w = picker(s, QStringLiteral("101"));
        QCOMPARE(detailRows(w), QStringList({"10003=2#", "G1=3", "10004=", "10001=5*"}));
        QCOMPARE(w->rows()[0].poNumber, QStringLiteral("2012-00045"));
        w->tickRow(1);
        QVERIFY(!w->rows()[0].ticked);
        w->chkCheckAll->click(); // untick all
        w->chkCheckAll->click(); // tick all
        QVERIFY(!w->rows()[0].ticked);
        QVERIFY(!w->cmdOK->isEnabled());
        w->cmdClose->click();
        QVERIFY(!w->TheresEntry);
        QCOMPARE(app::ForOrderItems().Count(), 1);
        QCOMPARE(app::ForOrderItems().Item(1)->ItemID, QStringLiteral("10001"));
    }

    // Two lines of one generic whose items the generic's list no longer
    // gives: every line the lists count is offered. Under a supplier kept
    // per requisition (the items' own supplier another) the order takes
    // both lines; items made inactive at the location the order's item
    // search cannot find, so the picker shows them, unticked, and says why.
    void everyLineOfAGenericIsOffered_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("why"); // what ticking the first line says; empty: it ticks
        QTest::addColumn<QStringList>("ordered");
        QTest::newRow("supplier kept per requisition") << "supplier" << QStringList({"G1=3", "10001=3*", "10004=2*"})
                                                       << QString() << QStringList({"10001x3", "10004x2"});
        QTest::newRow("items inactive at the location")
            << "inactive" << QStringList({"G1=3", "10001=3", "10004=2"})
            << "10001 cannot be ordered: the item is inactive at this location." << QStringList();
    }
    void everyLineOfAGenericIsOffered()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, shown);
        QFETCH(QString, why);
        QFETCH(QStringList, ordered);
        Scene s;
        analgesics(s);
        const QDate month = today(s);
        auto paracetamol = Scene::line("10001", 3, 45.5);
        auto aspirin = Scene::line("10004", 2, 1.25);
        const bool keptPerRequisition = change == QLatin1String("supplier");
        const auto riv = s.requisition(Pharmacy, month, {paracetamol, aspirin}, [&](requisitions::Requisition& r) {
            r.keepsSupplier = keptPerRequisition;
            r.supplierId = keptPerRequisition ? QStringLiteral("101") : QString();
        });
        if (keptPerRequisition) {
            s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET IsRIVSupplier = 1"));
            app::session().hospital.IsRIVSupplier = true;
            s.db().exec(QStringLiteral("UPDATE tbInvMaster SET SupplierID = '102' WHERE ItemID IN ('10001', '10004')"));
        } else {
            s.db().exec(QStringLiteral("UPDATE tbInvent SET ItemStatus = 1 WHERE LocationID = ? "
                                       "AND ItemID IN ('10001', '10004')"),
                        {Pharmacy});
        }
        const auto restore = qScopeGuard([] { app::session().hospital.IsRIVSupplier = false; });
        QCOMPARE(sp_Inv_List_RIV(s.db(), month, Pharmacy, QStringLiteral("101")).size(), std::size_t(1));

        clearHeld();
        auto* w = s.open<purchasing::frmPODetails>(QStringLiteral("frmPODetails"),
                                                   {{"RecordNumber", 0}, {"OrderStatus", "U"}, {"RePO", false}});
        reftest::click(w, QStringLiteral("optManualPO(1)"));
        reftest::click(w, QStringLiteral("cmdSearch")); // the one supplier with lines
        QCOMPARE(reftest::text(w, QStringLiteral("txtSupplierCode")), QStringLiteral("101"));
        QStringList seen, afterTicking;
        QString description;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            auto* p = static_cast<frmListRIV*>(d);
            seen = detailRows(p);
            description = p->flexMSHDetails->cellText(2, frmListRIV::ColDescription);
            s.prompts.seen.clear();
            if (!why.isEmpty()) { // neither a click nor "Check/Uncheck All" ticks it
                p->tickRow(2);
                p->chkCheckAll->click();
                p->chkCheckAll->click();
                afterTicking = detailRows(p);
            }
            p->cmdOK->click();
            return p->result();
        });
        reftest::click(w, QStringLiteral("cmdAdd"));
        QCOMPARE(seen, shown);
        if (!why.isEmpty()) {
            QCOMPARE(s.prompts.texts(), QStringList{why});
            QCOMPARE(afterTicking, shown);
            QCOMPARE(description, QStringLiteral("    ITEM 10001 - cannot be ordered: the item is inactive at this location"));
        }
        QStringList lines;
        for (const purchasing::POLine& l : w->lines())
            if (!l.itemId.isEmpty())
                lines << QStringLiteral("%1x%2").arg(l.itemId).arg(l.units);
        QCOMPARE(lines, ordered);
        if (ordered.isEmpty())
            return;
        QCOMPARE(purchasing::savePurchaseOrder(s.db(), w->saveRequest()).outcome, purchasing::SaveOutcome::Saved);
        QVERIFY(sp_Inv_List_RIV(s.db(), month, Pharmacy, QStringLiteral("101")).empty());
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvPODetails WHERE RIVRecordNumber = ?"),
                         {riv.recordNumber})
                     .toInt(),
                 2);
    }

    // Two requisitions' lines of one item reach the order as two lines,
    // each with its own quantity and requisition, and both requisitions
    // leave the lists once it is saved; the footer counts every line the
    // moment the lines arrive.
    void twoRequisitionsOfOneItem()
    {
        Scene s;
        const QDate month = today(s);
        auto fromA = Scene::line("10001", 3, 45.5);
        requisitions::setPacking(fromA, 10);
        const auto a = s.requisition(Pharmacy, month, {fromA, Scene::line("10003", 2, 12)});
        auto fromB = Scene::line("10001", 5, 45.5);
        requisitions::setPacking(fromB, 10);
        const auto b = s.requisition(Pharmacy, month, {fromB});
        clearHeld();
        auto* w = s.open<purchasing::frmPODetails>(QStringLiteral("frmPODetails"),
                                                   {{"RecordNumber", 0}, {"OrderStatus", "U"}, {"RePO", false}});
        reftest::click(w, QStringLiteral("optManualPO(1)"));
        reftest::click(w, QStringLiteral("cmdSearch")); // the one supplier with lines
        QCOMPARE(reftest::text(w, QStringLiteral("txtSupplierCode")), QStringLiteral("101"));
        // Chooses the requisition in the picker and confirms it; the rows
        // it showed.
        const auto choose = [&](const QString& rivNumber) {
            QStringList shown;
            s.prompts.dialogs.enqueue([rivNumber, &shown](QDialog* d) {
                auto* p = static_cast<frmListRIV*>(d);
                p->chooseRequisition(column(p->flexMSHRIV, 0).indexOf(rivNumber));
                shown = detailRows(p);
                p->cmdOK->click();
                return p->result();
            });
            reftest::click(w, QStringLiteral("cmdAdd"));
            return shown;
        };
        QCOMPARE(choose(a.rivNumber), QStringList({"10001=3*", "10003=2*"}));
        // 3 packs at 45.5 and 2 at 12.
        QCOMPARE(rivtest::label(w, "lblOrderTotal"), QStringLiteral("Total: 160.5000"));
        QCOMPARE(rivtest::label(w, "lblNet"), QStringLiteral("Net: 160.5000"));
        // B's line of the same item keeps B's own 5 packs, beside A's.
        QCOMPARE(choose(b.rivNumber), QStringList({"10001=5*"}));
        QStringList lines;
        for (const purchasing::POLine& l : w->lines())
            lines << QStringLiteral("%1x%2@%3").arg(l.itemId).arg(l.units).arg(l.rivRecordNumber);
        QCOMPARE(lines, QStringList({QStringLiteral("10001x3@%1").arg(a.recordNumber),
                                     QStringLiteral("10003x2@%1").arg(a.recordNumber),
                                     QStringLiteral("10001x5@%1").arg(b.recordNumber)}));
        QCOMPARE(rivtest::label(w, "lblOrderTotal"), QStringLiteral("Total: 388.0000"));

        // A again: the order's lines from A show chosen with their packs,
        // and OK hands them back onto their own lines.
        QCOMPARE(choose(a.rivNumber), QStringList({"10001=3*", "10003=2*"}));
        QCOMPARE(w->lines().size(), std::size_t(3));
        QCOMPARE(rivtest::label(w, "lblOrderTotal"), QStringLiteral("Total: 388.0000"));

        const auto saved = purchasing::savePurchaseOrder(s.db(), w->saveRequest());
        QCOMPARE(saved.outcome, purchasing::SaveOutcome::Saved);
        QVERIFY(sp_Inv_List_RIV(s.db(), month, Pharmacy, QStringLiteral("101")).empty());
        QCOMPARE(s.value(QStringLiteral("SELECT SUM(Quantity) FROM tbInvPODetails WHERE ItemID = ? "
                                        "AND RIVRecordNumber = ?"),
                         {QStringLiteral("10001"), b.recordNumber})
                     .toDouble(),
                 5.0);
    }

    // Moving the other supplier's item to the order's supplier needs the
    // master rights, asks, and reloads.
    void otherSupplierChange()
    {
        Scene s;
        requisition(s);
        clearHeld();
        frmListRIV* w = picker(s, QStringLiteral("101"));
        w->changeSupplier(0);
        QVERIFY(s.prompts.texts().last().contains(QStringLiteral("master")));
        app::session().rights.isMaster = true;
        s.prompts.answers.enqueue(app::Prompt::Answer::No);
        w->changeSupplier(0);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Do you want to change supplier from PHARMALINK to MEDSUPPLY?"));
        QCOMPARE(s.value(QStringLiteral("SELECT SupplierID FROM tbInvMaster WHERE ItemID = '10002'")).toString(),
                 QStringLiteral("102"));
        w->changeSupplier(0);
        QCOMPARE(s.value(QStringLiteral("SELECT SupplierID FROM tbInvMaster WHERE ItemID = '10002'")).toString(),
                 QStringLiteral("101"));
        QCOMPARE(w->geList->rowCount(), 0);
        QVERIFY(detailRows(w).contains(QStringLiteral("10002=1*")));
    }

    // The emergency variants list emergency requisitions only.
    void emergencyVariants()
    {
        Scene s;
        requisition(s, true);
        clearHeld();
        frmListRIV* w = picker(s, QStringLiteral("101"));
        QCOMPARE(w->flexMSHRIV->rowCount(), 0);
        QVERIFY(!w->cmdOK->isEnabled());
        w = picker(s, QStringLiteral("101"), true);
        QCOMPARE(w->flexMSHRIV->rowCount(), 1);
        auto* suppliers = s.open<frmPRSuppliers>(QStringLiteral("frmPRSuppliers"), {{"LocationID", Pharmacy}, {"EP", true}});
        QCOMPARE(column(suppliers->flexMSHRIV, 0), QStringList({"101", "102"}));
        suppliers->SupplierID = QStringLiteral("101");
        suppliers->SupplierName = QStringLiteral("MEDSUPPLY");
        suppliers->PRDate = today(s);
        suppliers = s.open<frmPRSuppliers>(QStringLiteral("frmPRSuppliers"), {{"LocationID", Pharmacy}, {"EP", false}});
        // A new opening hands back nothing of the last one's choice.
        QVERIFY(suppliers->SupplierID.isEmpty() && suppliers->SupplierName.isEmpty() && !suppliers->PRDate.isValid());
        QCOMPARE(suppliers->flexMSHRIV->rowCount(), 0);
        QVERIFY(!suppliers->cmdOK->isEnabled());
    }

    // Inside the purchase order: the supplier search's picker, "Automatic"
    // Add Item through the real picker, and the saved lines' links.
    void throughThePurchaseOrder()
    {
        Scene s;
        const auto riv = requisition(s);
        clearHeld();
        auto* w = s.open<purchasing::frmPODetails>(QStringLiteral("frmPODetails"),
                                                   {{"RecordNumber", 0}, {"OrderStatus", "U"}, {"RePO", false}});
        reftest::click(w, QStringLiteral("optManualPO(1)"));
        // Two suppliers have lines: the supplier picker opens; take the second.
        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* p = static_cast<frmPRSuppliers*>(d);
            p->flexMSHRIV->setCurrentCell(0, 0);
            p->cmdOK->click();
            return p->result();
        });
        reftest::click(w, QStringLiteral("cmdSearch"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtSupplierCode")), QStringLiteral("101"));
        QCOMPARE(rivtest::label(w, "lblSupplierName"), QStringLiteral("MEDSUPPLY"));

        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* p = static_cast<frmListRIV*>(d);
            p->chooseRequisition(0);
            p->cmdOK->click();
            return p->result();
        });
        reftest::click(w, QStringLiteral("cmdAdd"));
        QCOMPARE(w->lines().size() >= 2, true);
        const auto saved = purchasing::savePurchaseOrder(s.db(), w->saveRequest());
        QCOMPARE(saved.outcome, purchasing::SaveOutcome::Saved);
        const auto stored = s.db().select(QStringLiteral("SELECT ItemID, RIVRecordNumber, OrigItemID FROM tbInvPODetails "
                                                         "ORDER BY ItemID"));
        QCOMPARE(stored.size(), std::size_t(2));
        for (const db::Row& r : stored) {
            QCOMPARE(r.integer(QStringLiteral("RIVRecordNumber")), riv.recordNumber);
            QCOMPARE(r.text(QStringLiteral("OrigItemID")), r.text(QStringLiteral("ItemID")));
        }
        // Taken: the requisition leaves MEDSUPPLY's lists.
        QVERIFY(sp_Inv_List_RIV(s.db(), today(s), Pharmacy, QStringLiteral("101")).empty());
        QCOMPARE(model::sp_Inv_List_RIV_Suppliers(s.db(), today(s), Pharmacy).size(), std::size_t(1));
    }
};

QTEST_MAIN(TestRequisitionPicker)
#include "tst_requisition_picker.moc"
