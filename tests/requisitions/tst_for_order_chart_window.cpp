// The for-order chart window driven as the user drives it: its first list,
// folders and ticks, the product search, the location box, "Recompute AMC",
// "&Order Items" into the shared collection and on into a saved
// requisition.
#include "RequisitionScene.h"
#include "support/ShownWhole.h"

#include "app/shared/GenericItems.h"
#include "requisitions/for_order_chart_model.h"
#include "requisitions/frmGLCode.h"
#include "requisitions/frmRIVDetails.h"
#include "requisitions/requisition_lines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

using namespace requisitions;
using rivtest::Scene;
using Col = ForOrderChartModel::ChartColumn;

namespace {

const QString Pharmacy = QStringLiteral("19");

// The scene's store with generics: "G1" ANALGESICS holds PARACETAMOL
// (10001) and GAUZE (10003, 3 a month issued, none on hand: 5 to order up
// to its floor of 1.5 months' use); AMOXICILLIN (10002) is a brand row.
void generics(Scene& s)
{
    s.insert("tbforGeneric", {{"GenericID", "G1"}, {"GenericName", "ANALGESICS"}});
    s.db().exec(QStringLiteral("UPDATE tbInvMaster SET GenericID = ? WHERE ItemID IN (?, ?)"),
                {QStringLiteral("G1"), QStringLiteral("10001"), QStringLiteral("10003")});
    s.db().exec(QStringLiteral("UPDATE tbInvent SET OnHand = 0 WHERE ItemID = ?"), {QStringLiteral("10003")});
    s.db().exec(QStringLiteral("UPDATE tbHospitalInfo SET POMonthsToDeliver = 1.5"));
    app::session().hospital.ForOrderMode = 1;
}

// The chart opened for the pharmacy and listed, as the first activation
// lists it.
frmGLCode* listed(frmGLCode* w)
{
    reftest::showActive(w);
    if (!QTest::qWaitFor([w] { return w->chart()->rowCount() > 0; }))
        qWarning("the chart listed nothing");
    return w;
}

frmGLCode* chartOf(Scene& s, const QString& location = Pharmacy)
{
    return listed(s.open<frmGLCode>(QStringLiteral("frmGLCode"),
                                    {{"Location", QStringLiteral("PHARMACY")}, {"LocationID", location}}));
}

// The rows shown: description and For Order.
QStringList shown(frmGLCode* w)
{
    QStringList out;
    const ForOrderChartModel* m = w->chart();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->cellText(m->chartRow(r), Col::ColDescription) + QLatin1Char('=') +
                   m->cellText(m->chartRow(r), Col::ColForOrder);
    return out;
}

void clickCell(frmGLCode* w, int chartRow, int column)
{
    w->chartClicked(w->chart()->viewRow(chartRow), column);
}

// What the match list under "Product" shows: "none shown" while hidden,
// else how many matches it lists ("0 shown" is an empty box).
QString matchList(frmGLCode* w)
{
    return w->flexSubList->isVisible() ? QStringLiteral("%1 shown").arg(w->flexSubList->count())
                                       : QStringLiteral("none shown");
}

} // namespace

class TestForOrderChartWindow : public QObject {
    Q_OBJECT

private slots:
    // Listed closed; folders open and close; item rows tick, folders never;
    // "&Order Items" follows the ticks and hands the rows over.
    void tickAndOrder()
    {
        Scene s;
        generics(s);
        app::GenericItems().Add({}, QStringLiteral("OLD"), {}, 0, 0, 0, 0, 1, {}, {}, 0, false, 0, 0, 1, 0, 0, 0, 0, {});
        frmGLCode* w = chartOf(s);
        QCOMPARE(app::GenericItems().Count(), 0); // emptied as it opened
        QCOMPARE(w->windowTitle(), QStringLiteral("For Order Chart"));
        QCOMPARE(shown(w), QStringList({"AMOXICILLIN TAB=", "ANALGESICS=5"}));
        auto* order = rivtest::control<QPushButton>(w, QStringLiteral("cmdOrder"));
        QVERIFY(!order->isEnabled());

        clickCell(w, 1, Col::ColFolder);
        QCOMPARE(shown(w), QStringList({"AMOXICILLIN TAB=", "ANALGESICS=5", "    GAUZE TAB=5", "    PARACETAMOL TAB="}));
        clickCell(w, 1, Col::ColTick); // a folder does not tick
        QVERIFY(!order->isEnabled());
        clickCell(w, 2, Col::ColTick);
        QVERIFY(order->isEnabled());
        clickCell(w, 2, Col::ColTick);
        QVERIFY(!order->isEnabled());
        clickCell(w, 2, Col::ColTick);
        w->flexMSH->setCurrentIndex(w->chart()->index(0, Col::ColDescription));
        QTest::keyClick(w->flexMSH, Qt::Key_Space); // the brand row
        QCOMPARE(w->chart()->tickedCount(), 2);

        // "Open All Folders" then "&Refresh List": closed, nothing ticked.
        rivtest::click(w, QStringLiteral("cmdFolder"));
        QCOMPARE(w->cmdFolder->text(), QStringLiteral("Close All Folders"));
        rivtest::click(w, QStringLiteral("cmdGenerate"));
        QCOMPARE(w->cmdFolder->text(), QStringLiteral("Open All Folders"));
        QCOMPARE(shown(w).size(), 2);
        QCOMPARE(w->chart()->tickedCount(), 0);
        QVERIFY(!order->isEnabled());

        // Ordered: GAUZE (a delivery on its card) and AMOXICILLIN (none).
        s.insert("tbInvStockCard", {{"LocationID", Pharmacy}, {"ItemID", "10003"}, {"SummaryCode", "PU"},
                                    {"TransDate", QDateTime(QDate(2025, 5, 2), QTime(9, 0))}, {"Quantity", 7.5},
                                    {"Balance", 7.5}});
        w->chart()->toggleTick(0);
        w->chart()->toggleTick(2);
        w->cmdOrder_Click();
        QVERIFY(!w->isVisible());
        const app::colGeneric& ordered = app::GenericItems();
        QCOMPARE(ordered.Count(), 2);
        const auto amox = ordered.Item(1);
        QCOMPARE(amox->GLCode, QStringLiteral("10002"));
        QCOMPARE(amox->GenericName, QStringLiteral("AMOXICILLIN TAB"));
        QVERIFY(!amox->GenericOrBrand);
        QCOMPARE(amox->LastDeliveryQuantity, 0.0);
        QVERIFY(!amox->LastDeliveryDate.isValid());
        QCOMPARE(amox->UOM, QStringLiteral("BOX"));
        QCOMPARE(amox->Packing, 12);
        const auto gauze = ordered.Item(2);
        QCOMPARE(gauze->GLCode, QStringLiteral("10003"));
        QCOMPARE(gauze->GenericName, QStringLiteral("GAUZE TAB")); // without its indent
        QCOMPARE(gauze->ForOrderQuantity, 5.0);
        QCOMPARE(gauze->AMC, 3.0);
        QCOMPARE(gauze->LastDeliveryQuantity, 7.5);
        QCOMPARE(gauze->LastDeliveryDate.date(), QDate(2025, 5, 2));
        QCOMPARE(gauze->ListCost, 12.34567);
    }

    // Closing after ticking hands nothing over.
    void closeHandsNothing()
    {
        Scene s;
        generics(s);
        frmGLCode* w = chartOf(s);
        w->chart()->toggleTick(0);
        rivtest::click(w, QStringLiteral("cmdClose"));
        QVERIFY(!w->isVisible());
        QCOMPARE(app::GenericItems().Count(), 0);
    }

    // Typing lists matches and never ticks; Enter on a code or a barcode
    // goes to its row, opens its folder and ticks it; the box ends empty.
    void productSearch()
    {
        Scene s;
        generics(s);
        frmGLCode* w = chartOf(s);
        QTest::keyClicks(w->txtSearch, QStringLiteral("gau"));
        QCOMPARE(w->txtSearch->text(), QStringLiteral("GAU"));
        QVERIFY(w->flexSubList->isVisible());
        QCOMPARE(w->flexSubList->count(), 1);
        QCOMPARE(w->flexSubList->item(0)->text(), QStringLiteral("GAUZE TAB"));
        QCOMPARE(w->chart()->tickedCount(), 0);
        QTest::keyClick(w->txtSearch, Qt::Key_Down);
        QTest::keyClick(w->flexSubList, Qt::Key_Return);
        QVERIFY(w->chart()->rows()[2].ticked);
        QVERIFY(w->txtSearch->text().isEmpty());
        QVERIFY(!w->flexSubList->isVisible());
        QCOMPARE(shown(w).size(), 4); // its folder opened

        // A code's first digits list; Enter jumps to the first.
        QTest::keyClicks(w->txtSearch, QStringLiteral("1000"));
        QCOMPARE(w->txtSearch->text(), QStringLiteral("1000"));
        QCOMPARE(w->flexSubList->count(), 3);
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        QVERIFY(w->chart()->rows()[0].ticked); // AMOXICILLIN, the first row of a 1000... code

        // A barcode goes to its item, PARACETAMOL.
        QTest::keyClicks(w->txtSearch, QStringLiteral("4800001"));
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        QVERIFY(w->chart()->rows()[3].ticked);
        QVERIFY(w->txtSearch->text().isEmpty());

        // Hostile text is text; nothing found is said so on Enter.
        QTest::keyClicks(w->txtSearch, QStringLiteral("X' OR '1'='1"));
        QCOMPARE(w->flexSubList->count(), 0);
        QCOMPARE(matchList(w), QStringLiteral("none shown"));
        QTest::keyClick(w->txtSearch, Qt::Key_Down);
        QTest::keyClick(w->flexSubList, Qt::Key_Return);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Item not found."));
    }

    // The figures are the location's in the box: another location lists at
    // once, and ordering waits for the requisition's.
    void locationFollowsTheBox()
    {
        Scene s;
        generics(s);
        fixtures::keepAt(s.db(), QStringLiteral("18"), QStringLiteral("10002"), {{"OnHand", 1.0}});
        frmGLCode* w = chartOf(s);
        QCOMPARE(w->shownLocation(), Pharmacy);
        auto* box = rivtest::control<QComboBox>(w, QStringLiteral("cboLocation"));
        box->setCurrentIndex(box->findData(QStringLiteral("18")));
        emit box->activated(box->currentIndex());
        QCOMPARE(w->shownLocation(), QStringLiteral("18"));
        QCOMPARE(shown(w), QStringList({"AMOXICILLIN TAB="}));
        w->chart()->toggleTick(0);
        w->cmdOrder_Click();
        QVERIFY(w->isVisible());
        QVERIFY(s.prompts.texts().last().contains(QStringLiteral("location of the requisition")));
        QCOMPARE(app::GenericItems().Count(), 0);
    }

    // "Recompute AMC" asks; Yes recomputes once, the next refresh does not.
    void recomputeOnce()
    {
        Scene s;
        generics(s);
        frmGLCode* w = chartOf(s);
        s.prompts.answers.enqueue(app::Prompt::Answer::No);
        w->cmdRecompute_Click();
        QVERIFY(s.value(QStringLiteral("SELECT AveConsumption FROM tbInvent WHERE ItemID = ?"), {QStringLiteral("10003")}).isNull());
        w->cmdRecompute_Click(); // Yes
        QCOMPARE(s.prompts.texts().last(),
                 QStringLiteral("This procedure may take some time.  Do you still wish to continue?"));
        QCOMPARE(s.value(QStringLiteral("SELECT AveConsumption FROM tbInvent WHERE ItemID = ?"), {QStringLiteral("10003")}).toDouble(), 3.0);
        s.db().exec(QStringLiteral("UPDATE tbInvent SET AveConsumption = 99 WHERE ItemID = ?"), {QStringLiteral("10003")});
        rivtest::click(w, QStringLiteral("cmdGenerate"));
        QCOMPARE(s.value(QStringLiteral("SELECT AveConsumption FROM tbInvent WHERE ItemID = ?"), {QStringLiteral("10003")}).toDouble(), 99.0);
    }

    // The profile's packs replace the row's For Order and its folder's.
    void profileForOrder()
    {
        Scene s;
        generics(s);
        frmGLCode* w = chartOf(s);
        s.prompts.dialogs.enqueue([](QDialog* d) {
            d->setProperty("QuantityForOrder", 9.0);
            d->setProperty("AMC", 4.0);
            d->setProperty("TheresEntry", true);
            return int(QDialog::Accepted);
        });
        w->cmdCom_Click(2);
        QCOMPARE(s.prompts.dialogsSeen.last()->property("ItemID").toString(), QStringLiteral("10003"));
        QCOMPARE(w->chart()->cellText(2, Col::ColForOrder), QStringLiteral("9"));
        QCOMPARE(w->chart()->cellText(1, Col::ColForOrder), QStringLiteral("9"));
        QCOMPARE(w->chart()->cellText(2, Col::ColComputed), QStringLiteral("5"));
    }

    // At the reorder-point site the profile offers and hands back the
    // chart's own figure: "&Use For Order" on an untouched row changes
    // nothing, the A.D.U stays a daily figure, and the requisition gets the
    // monthly A.M.C.
    void kovaProfileKeepsTheRow()
    {
        Scene s(QStringLiteral("KOVA"));
        generics(s);
        frmGLCode* w = chartOf(s);
        // GAUZE: 3 a month, 0.1 a day; lead-time sales 4.5 against no stock:
        // 4.5 - (0 - 4.5) = 9 pieces.
        QCOMPARE(w->chart()->cellText(2, Col::ColAMC), QStringLiteral("0.1"));
        QCOMPARE(w->chart()->cellText(2, Col::ColForOrder), QStringLiteral("9."));
        QVERIFY(w->chart()->hasProfile(2));
        s.prompts.dialogs.enqueue([](QDialog* d) {
            rivtest::click(d, QStringLiteral("cmdUse"));
            return d->result();
        });
        w->cmdCom_Click(2);
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(s.prompts.dialogsSeen.last()->property("QuantityForOrder").toDouble(), 9.0);
        QCOMPARE(w->chart()->cellText(2, Col::ColForOrder), QStringLiteral("9."));
        QCOMPARE(w->chart()->rows()[2].forOrderColour, app::ChartColour::None);
        QCOMPARE(w->chart()->cellText(2, Col::ColAMC), QStringLiteral("0.1"));
        w->chart()->toggleTick(2);
        w->cmdOrder_Click();
        QCOMPARE(app::GenericItems().Count(), 1);
        QCOMPARE(app::GenericItems().Item(1)->AMC, 3.0);
        QCOMPARE(app::GenericItems().Item(1)->ForOrderQuantity, 9.0);
    }

    // The reorder-point site's figures come from a daily use and are shown
    // as they are: a third of a piece a day and what follows from it fit
    // their columns whole.
    void kovaFiguresShowWhole()
    {
        Scene s(QStringLiteral("KOVA"));
        frmGLCode* w = chartOf(s);
        std::vector<app::ForOrderChartRow> rows = w->chart()->rows();
        QVERIFY(!rows.empty());
        app::ForOrderChartRow& r = rows.back();
        QVERIFY(r.isItem());
        r.amc = QStringLiteral("0.333333333333333");
        r.inTransit = 17.333333333333332;
        r.ssl = 1234.3333333333333;
        r.lt = 8.666666666666666;
        w->chart()->setRows(rows);
        const int row = int(rows.size()) - 1;
        w->chart()->setAllFoldersOpen(true);
        auto* grid = w->findChild<QTableView*>(QStringLiteral("flexMSH"));
        QVERIFY(grid);
        for (const int column : {int(Col::ColAMC), int(Col::ColIT), int(Col::ColSSL), int(Col::ColLT)}) {
            const QString text = w->chart()->cellText(row, column);
            QVERIFY2(text.size() > 10, qPrintable(text));
            QVERIFY2(grid->fontMetrics().horizontalAdvance(text) + 8 < grid->columnWidth(column), qPrintable(text));
        }
    }

    // Every heading, figure, box and the longest location's name show
    // whole at each site's columns.
    void textsShowWhole_data()
    {
        QTest::addColumn<QString>("site");
        QTest::newRow("general") << QString();
        QTest::newRow("KOVA") << "KOVA";
        QTest::newRow("TRVN") << "TRVN";
    }
    void textsShowWhole()
    {
        QFETCH(QString, site);
        Scene s(site);
        generics(s);
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET Location = ? WHERE LocationID = ?"),
                    {QStringLiteral("CENTRAL SUPPLY WAREHOUSE"), Pharmacy});
        frmGLCode* w = chartOf(s);
        rivtest::click(w, QStringLiteral("cmdFolder")); // every row shown
        QCOMPARE(w->cboLocation->currentText(), QStringLiteral("CENTRAL SUPPLY WAREHOUSE"));
        const QStringList cut = testsupport::cutTexts(w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // An item whose master has no packing is ordered in pieces: the line
    // handed over, and the requisition saved, have packing 1.
    void packingZeroOrdersPieces()
    {
        Scene s;
        generics(s);
        s.db().exec(QStringLiteral("UPDATE tbInvMaster SET Packing = 0 WHERE ItemID = ?"), {QStringLiteral("10003")});
        auto* entry = s.open<frmRIVDetails>(QStringLiteral("frmRIVDetails"), {{"Options", 1}, {"RecordNumber", 0}});
        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* chart = listed(static_cast<frmGLCode*>(d));
            chart->chart()->toggleTick(2);
            chart->cmdOrder_Click();
            return chart->result();
        });
        rivtest::click(entry, QStringLiteral("cmdAddGeneric"));
        QCOMPARE(app::GenericItems().Item(1)->Packing, 1);
        QCOMPARE(rivtest::grid(entry)->cellText(1, ColPacking), QStringLiteral("1"));
        rivtest::click(entry, QStringLiteral("cmdSave"));
        QCOMPARE(s.value(QStringLiteral("SELECT Packing FROM tbInvRIVDetails WHERE ItemID = ?"), {QStringLiteral("10003")}).toInt(), 1);
        QCOMPARE(s.value(QStringLiteral("SELECT Qty FROM tbInvRIVDetails WHERE ItemID = ?"), {QStringLiteral("10003")}).toDouble(), 5.0);
    }

    // The supplier box is checked as it is left, not only on Enter: a
    // supplier found lists its items, one not found keeps the focus there.
    void supplierCheckedOnLeaving()
    {
        Scene s;
        generics(s);
        frmGLCode* w = chartOf(s);
        rivtest::click(w, QStringLiteral("optAllSupplier(0)"));
        QVERIFY(w->txtSupplierCode->hasFocus());
        QTest::keyClicks(w->txtSupplierCode, QStringLiteral("102"));
        w->txtSearch->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(shown(w), QStringList({"AMOXICILLIN TAB="}));
        QCOMPARE(rivtest::label(w, "lblSupplierName"), QStringLiteral("PHARMALINK"));

        // No such supplier: the look-up is closed without a choice.
        w->txtSupplierCode->setFocus(Qt::TabFocusReason);
        w->txtSupplierCode->setText(QStringLiteral("999"));
        const int seen = s.prompts.dialogsSeen.size();
        w->txtSearch->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->txtSupplierCode->hasFocus());
        QCOMPARE(s.prompts.dialogsSeen.size(), seen + 1);
        QCOMPARE(shown(w), QStringList({"AMOXICILLIN TAB="}));
        // Leaving for "All Items" checks nothing: it lists every item.
        rivtest::click(w, QStringLiteral("optAllSupplier(1)"));
        QCoreApplication::processEvents();
        QCOMPARE(s.prompts.dialogsSeen.size(), seen + 1);
        QCOMPARE(shown(w).size(), 2);
    }

    // Codes that begin other codes: typing never ticks and goes to a row
    // only once the code can be no other; Enter takes the code itself.
    void codesThatBeginOthers()
    {
        Scene s;
        generics(s);
        s.item("1000", "ASPIRIN", "101", 1, 3, {}, {});
        frmGLCode* w = chartOf(s);
        QTest::keyClicks(w->txtSearch, QStringLiteral("1000"));
        QCOMPARE(w->chart()->tickedCount(), 0);
        QCOMPARE(w->txtSearch->text(), QStringLiteral("1000"));
        QCOMPARE(w->flexSubList->count(), 4);
        QTest::keyClicks(w->txtSearch, QStringLiteral("1"));
        QCOMPARE(w->txtSearch->text(), QStringLiteral("10001"));
        QCOMPARE(w->chart()->tickedCount(), 0);
        const int paracetamol = app::rowOfCode(w->chart()->rows(), QStringLiteral("10001"), false);
        QCOMPARE(w->chart()->chartRow(w->flexMSH->currentIndex().row()), paracetamol); // shown, its folder open
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        QVERIFY(w->chart()->rows()[paracetamol].ticked);
        QCOMPARE(w->chart()->tickedCount(), 1);
        QVERIFY(w->txtSearch->text().isEmpty());

        // Enter on a code that begins others takes that code's item.
        QTest::keyClicks(w->txtSearch, QStringLiteral("1000"));
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        const int aspirin = app::rowOfCode(w->chart()->rows(), QStringLiteral("1000"), false);
        QVERIFY(w->chart()->rows()[aspirin].ticked);
        QCOMPARE(w->chart()->tickedCount(), 2);
    }

    // Enter on a whole code or barcode takes that item only: one of the
    // master without a row here ("1000", kept at the warehouse) is not
    // found, never taken for the first code going on from it; a typed
    // prefix that is no item's code still ticks its first match.
    void enterOnAWholeCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ticked"); // "" for none
        QTest::addColumn<QString>("list");   // the match list after Enter
        QTest::newRow("a code with a row") << "10001" << "10001" << "none shown";
        QTest::newRow("a barcode with a row") << "4800001" << "10001" << "none shown";
        QTest::newRow("a code of no row here") << "1000" << "" << "3 shown"; // the codes going on from it
        QTest::newRow("the barcode of no row here") << "4801000" << "" << "none shown";
        QTest::newRow("a prefix") << "1000" << "10002" << "none shown";
    }
    void enterOnAWholeCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ticked);
        QFETCH(QString, list);
        Scene s;
        if (QTest::currentDataTag() != QLatin1String("a prefix")) {
            fixtures::addItem(s.db(), QStringLiteral("1000"), {{"ItemName", "ASPIRIN"}, {"BarCode", "4801000"}});
            fixtures::keepAt(s.db(), QStringLiteral("18"), QStringLiteral("1000"));
        }
        frmGLCode* w = chartOf(s);
        QTest::keyClicks(w->txtSearch, typed);
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        QStringList tickedCodes;
        for (const app::ForOrderChartRow& r : w->chart()->rows())
            if (r.ticked)
                tickedCodes << r.itemId;
        QCOMPARE(tickedCodes.join(QLatin1Char(' ')), ticked);
        QCOMPARE(s.prompts.texts(), ticked.isEmpty() ? QStringList{"Item not found."} : QStringList{});
        QCOMPARE(matchList(w), list);
    }

    // The match list shows only while the typed text has matches: none,
    // or the box emptied, leaves no empty box over the chart.
    void matchesShowOnlyWhileThereAreSome_data()
    {
        QTest::addColumn<QString>("typed"); // "\b" is Backspace
        QTest::addColumn<QString>("list");
        QTest::newRow("a name's first letters") << "GA" << "1 shown";
        QTest::newRow("letters of no name") << "ZZ" << "none shown";
        QTest::newRow("a letter more than any name has") << "GAX" << "none shown";
        QTest::newRow("digits of no code") << "9" << "none shown";
        QTest::newRow("a code's digits, one wrong") << "10009" << "none shown";
        QTest::newRow("emptied") << "GA\b\b" << "none shown";
    }
    void matchesShowOnlyWhileThereAreSome()
    {
        QFETCH(QString, typed);
        QFETCH(QString, list);
        Scene s;
        generics(s);
        frmGLCode* w = chartOf(s);
        w->txtSearch->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(w->txtSearch, typed);
        QCOMPARE(matchList(w), list);
    }

    // The matches under "Product" close once the focus leaves both the box
    // and them; a click into them still chooses.
    void matchesCloseWhenTheFocusLeaves()
    {
        Scene s;
        generics(s);
        frmGLCode* w = chartOf(s);
        QTest::keyClicks(w->txtSearch, QStringLiteral("G"));
        QVERIFY(w->flexSubList->isVisible());
        w->flexSubList->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(w->flexSubList->isVisible());
        w->flexMSH->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(!w->flexSubList->isVisible());

        w->txtSearch->setFocus(Qt::MouseFocusReason);
        w->txtSearch->clear();
        QTest::keyClicks(w->txtSearch, QStringLiteral("GA"));
        QVERIFY(w->flexSubList->isVisible());
        QCOMPARE(w->flexSubList->count(), 1);
        QListWidget* list = w->flexSubList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCoreApplication::processEvents();
        QVERIFY(!list->isVisible());
        QCOMPARE(shown(w).size(), 4); // GAUZE's folder opened
        QVERIFY(w->chart()->rows()[app::rowOfCode(w->chart()->rows(), QStringLiteral("10003"), false)].ticked);
        QVERIFY(w->txtSearch->hasFocus());
    }

    // From the requisition entry: the ticked rows become requisition lines,
    // saved with the requisition.
    void orderedIntoTheRequisition()
    {
        Scene s;
        generics(s);
        auto* entry = s.open<frmRIVDetails>(QStringLiteral("frmRIVDetails"), {{"Options", 1}, {"RecordNumber", 0}});
        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* chart = listed(static_cast<frmGLCode*>(d));
            chart->chart()->toggleTick(2);
            chart->chart()->toggleTick(0);
            chart->cmdOrder_Click();
            return chart->result();
        });
        rivtest::click(entry, QStringLiteral("cmdAddGeneric"));
        app::GridEntry* g = rivtest::grid(entry);
        QCOMPARE(g->cellText(1, ColCode), QStringLiteral("10002"));
        QCOMPARE(g->cellText(2, ColCode), QStringLiteral("10003"));
        rivtest::click(entry, QStringLiteral("cmdSave"));
        QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM tbInvRIVDetails")).toInt(), 2);
        QCOMPARE(s.value(QStringLiteral("SELECT Qty FROM tbInvRIVDetails WHERE ItemID = ?"), {QStringLiteral("10003")}).toDouble(), 5.0);
    }
};

QTEST_MAIN(TestForOrderChartWindow)
#include "tst_for_order_chart_window.moc"
