// The requisition entry driven as the user drives it: a new requisition's
// opening, a line filled by the item look-up and worked along with Enter,
// repacking, the item profile of a line, lines handed over by the for-order
// chart, deleting a line, the three saves with their checks, approval and
// print, and a stored requisition opened and saved again.
#include "RequisitionScene.h"
#include "../purchasing/EntryDriver.h"

#include "app/PasswordHash.h"
#include "app/shared/GenericItems.h"
#include "app/shared/code_lists.h"
#include "report_engine/Report.h"
#include "requisitions/frmRIVDetails.h"
#include "requisitions/requisition_procedures.h"
#include "support/DatabaseFaults.h"
#include "support/ShownWhole.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace requisitions;
using app::GridEntry;
using app::Prompt;
using potest::cells;
using potest::key;
using potest::typeCell;
using reftest::control;
using rivtest::Scene;

// The for-order chart as the entry sees it: the location it is opened for,
// and the lines ordered in it, which the test's script puts in GenericItems.
class ChartStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Location MEMBER Location)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
public:
    QString Location;
    QString LocationID;
    Q_INVOKABLE void loadWindow()
    {
        app::colGeneric& items = app::GenericItems();
        while (items.Count() > 0)
            items.Remove(items.Count());
    }
};

namespace {

frmRIVDetails* entry(Scene& s, int options = 1, qlonglong record = 0)
{
    return s.open<frmRIVDetails>(QStringLiteral("frmRIVDetails"), {{"Options", options}, {"RecordNumber", record}});
}

// The product search, answered with a code.
std::function<int(QDialog*)> pick(const QString& code)
{
    return [code](QDialog*) {
        app::session().LookupResult = code;
        return int(QDialog::Accepted);
    };
}

// A line of the item, its code looked up with Enter.
void lookUp(Scene& s, GridEntry* g, int row, const QString& code)
{
    s.prompts.dialogs.enqueue(pick(code));
    g->setCurrentCell(row, ColCode);
    key(g, Qt::Key_Return);
}

void orderInChart(Scene& s, const QList<app::GenericObject>& lines)
{
    s.prompts.dialogs.enqueue([lines](QDialog*) {
        for (const app::GenericObject& l : lines)
            app::GenericItems().Add(l.GenericName, l.GLCode, l.LastDeliveryDate, l.LastDeliveryQuantity, l.BOH, l.AMC,
                                    l.IT, l.ForOrderQuantity, l.UOM, l.UOM_ID, l.ListCost, l.GenericOrBrand, l.DT,
                                    l.SSL, l.Packing, 0, 0, 0, 0, {});
        return int(QDialog::Accepted);
    });
}

app::GenericObject ordered(const char* code, double packs, double cost = 2)
{
    app::GenericObject g;
    g.GLCode = QLatin1String(code);
    g.GenericName = QStringLiteral("CHART ") + QLatin1String(code);
    g.ForOrderQuantity = packs;
    g.ListCost = cost;
    g.Packing = 10;
    g.AMC = 3;
    return g;
}

void addVerifier(Scene& s)
{
    static const QString secret = passwords::hash(QStringLiteral("secret")); // hashing is slow by design
    s.insert("tbPasswordMain", {{"EmployeeId", "SUP1"}, {"Password", secret}, {"DepartmentID", "4"},
                                {"Right_Code1", "A"}, {"Right_Code2", "S"}});
}

std::function<int(QDialog*)> verifiedBy(const QString& id)
{
    return [id](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtID"))->setText(id);
        d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("secret"));
        d->findChild<QPushButton*>(QStringLiteral("cmdEnter"))->click();
        return d->result();
    };
}

QString stored(Scene& s, const QString& column, qint64 record = 1)
{
    const QVariant v = s.value(QStringLiteral("SELECT %1 FROM tbInvRIVHeader WHERE RecordNumber = ?").arg(column), {record});
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

} // namespace

class TestRequisitionEntry : public QObject {
    Q_OBJECT

private slots:
    void aNewRequisitionOpens()
    {
        Scene s;
        frmRIVDetails* w = entry(s);
        QCOMPARE(reftest::text(w, QStringLiteral("txtRIV")), QStringLiteral("NEW"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtReq")), QStringLiteral("CLERK01"));
        QCOMPARE(control<QDateEdit>(w, QStringLiteral("dpRIV"))->date(), QDate(2025, 6, 1));
        QCOMPARE(control<QDateEdit>(w, QStringLiteral("dpRIV"))->maximumDate(), QDate(2025, 6, 1));
        QCOMPARE(app::comboCode(control<QComboBox>(w, QStringLiteral("cboLocation"))), QStringLiteral("19"));
        QCOMPARE(rivtest::grid(w)->rows(), 2);
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("0.00"));
        QVERIFY(control<QWidget>(w, QStringLiteral("cmdVerify"))->isHidden());
        QVERIFY(control<QWidget>(w, QStringLiteral("fraSupplier"))->isHidden());
        // The for-order chart is there to add from.
        QVERIFY(rivtest::enabled(w, QStringLiteral("cmdAddGeneric")));
    }

    // The look-up fills a line with the item's packing and cost; Enter goes
    // on from the code to the quantity to the price; the total follows; a
    // second line of the same item is refused.
    void aLineByLookUp()
    {
        Scene s;
        frmRIVDetails* w = entry(s);
        GridEntry* g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10002"));
        QCOMPARE(cells(g, 1, {ColCode, ColDescription, ColPacking, ColQty, ColPrice1, ColTotal, ColBOH, ColUOM,
                              ColLastDelivery, ColAMC}),
                 QStringLiteral("10002|AMOXICILLIN TAB|12||2.5000||25|BOX|/|0.00"));
        QCOMPARE(g->currentCol(), int(ColQty));
        typeCell(g, 1, ColQty, QStringLiteral("5"));
        QCOMPARE(g->currentCol(), int(ColPrice1));
        QCOMPARE(g->cellText(1, ColTotal), QStringLiteral("12.50"));
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("12.50"));
        typeCell(g, 1, ColPrice1, QStringLiteral("3"));
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("15.00"));

        // Down on the last line opens another.
        g->setCurrentCell(1, ColQty);
        key(g, Qt::Key_Down);
        QCOMPARE(g->rows(), 3);
        lookUp(s, g, 2, QStringLiteral("10002"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Item is already in the list."));
        QCOMPARE(cells(g, 2, {ColCode, ColDescription, ColTotal}), QStringLiteral("||"));
        lookUp(s, g, 2, QStringLiteral("10001"));
        QCOMPARE(cells(g, 2, {ColCode, ColPacking, ColPrice1}), QStringLiteral("10001|10|50.0000"));
        QCOMPARE(w->lines().size(), size_t(2));
    }

    // The grid at the desktop's size and narrower: every heading whole, the
    // columns from the code to the total inside the grid (the rest by
    // scrolling), a description longer than its column whole in its tool
    // tip.
    void gridShowsItsTextsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("the desktop's width") << 1366;
        QTest::newRow("a narrower window") << 1180;
    }
    void gridShowsItsTextsWhole()
    {
        QFETCH(int, width);
        Scene s;
        s.db().exec(QStringLiteral("UPDATE tbInvMaster SET ItemName = ?, ItemDesc = ? WHERE ItemID = '10002'"),
                    {QStringLiteral("AMOXICILLIN TRIHYDRATE"), QStringLiteral("500MG CAPSULE, 100 CAPSULES PER PACK")});
        frmRIVDetails* w = entry(s);
        w->resize(width, 700);
        GridEntry* g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10002"));
        typeCell(g, 1, ColQty, QStringLiteral("5"));
        QCoreApplication::processEvents();
        const QTableView* view = g->view();
        QVERIFY2(view->columnViewportPosition(ColTotal) + view->columnWidth(ColTotal) <= view->viewport()->width(),
                 qPrintable(QString::number(view->viewport()->width())));
        const QStringList cut = testsupport::cutTexts(g);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // Repacking goes through the packing dialog: Apply converts the
    // quantity and cost, Cancel leaves the line.
    void repacking()
    {
        Scene s;
        frmRIVDetails* w = entry(s);
        GridEntry* g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10002"));
        typeCell(g, 1, ColQty, QStringLiteral("5"));
        s.prompts.dialogs.enqueue([](QDialog* d) {
            auto* packing = d->findChild<QLineEdit*>(QStringLiteral("txtPacking"));
            packing->setText(QStringLiteral("6"));
            d->findChild<QPushButton*>(QStringLiteral("cmdApply"))->click();
            return d->result();
        });
        potest::pressButton(g, 1, ColPacking, GridEntry::Button::Lookup);
        QCOMPARE(cells(g, 1, {ColPacking, ColQty, ColPrice1, ColTotal}), QStringLiteral("6|10|1.2500|12.50"));
        s.prompts.dialogs.enqueue([](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txtPacking"))->setText(QStringLiteral("3"));
            d->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return d->result();
        });
        potest::pressButton(g, 1, ColPacking, GridEntry::Button::Lookup);
        QCOMPARE(cells(g, 1, {ColPacking, ColQty, ColPrice1, ColTotal}), QStringLiteral("6|10|1.2500|12.50"));
    }

    // The profile of a line's item hands back its packs and A.M.C. with
    // its period; a line whose item the location does not keep offers none.
    void theProfileOfALine()
    {
        Scene s;
        app::session().hospital.ForOrderMode = 1;
        frmRIVDetails* w = entry(s);
        GridEntry* g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10003"));
        QString opened;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            opened = QStringLiteral("%1 %2 %3 %4")
                         .arg(d->property("ItemID").toString(), d->property("LocationID").toString(),
                              d->property("StartDate").toDate().toString(Qt::ISODate),
                              d->property("EndDate").toDate().toString(Qt::ISODate));
            d->setProperty("TheresEntry", true);
            d->setProperty("QuantityForOrder", 4.0);
            d->setProperty("AMC", 3.25);
            d->setProperty("StartDate", QDate(2025, 1, 1));
            d->setProperty("EndDate", QDate(2025, 3, 31));
            return int(QDialog::Accepted);
        });
        potest::pressButton(g, 1, ColAMC, GridEntry::Button::Lookup);
        // A line not profiled yet opens on the six months to the server's date.
        QCOMPARE(opened, QStringLiteral("10003 19 2024-12-01 2025-06-01"));
        QCOMPARE(cells(g, 1, {ColQty, ColAMC, ColPeriodStart, ColPeriodEnd, ColTotal}),
                 QStringLiteral("4|3.25|01/01/2025|03/31/2025|49.38"));
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("49.38"));

        // The next opening of the line starts from its period; no order to
        // hand back leaves the quantity.
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            opened = d->property("StartDate").toDate().toString(Qt::ISODate);
            d->setProperty("TheresEntry", true);
            d->setProperty("QuantityForOrder", -2.0);
            d->setProperty("AMC", 1.0);
            return int(QDialog::Accepted);
        });
        potest::pressButton(g, 1, ColAMC, GridEntry::Button::Lookup);
        QCOMPARE(opened, QStringLiteral("2025-01-01"));
        QCOMPARE(cells(g, 1, {ColQty, ColAMC}), QStringLiteral("4|1.00"));

        // The warehouse does not keep 10003: no profile there.
        s.prompts.dialogs.clear();
        auto* location = control<QComboBox>(w, QStringLiteral("cboLocation"));
        location->setCurrentIndex(location->findData(QStringLiteral("18")));
        location->setFocus();
        g->setFocus();
        const int seen = s.prompts.dialogsSeen.size();
        potest::pressButton(g, 1, ColAMC, GridEntry::Button::Lookup);
        QCOMPARE(s.prompts.dialogsSeen.size(), seen);
    }

    // Lines ordered in the chart: the first fills the empty line, the
    // others follow, each showing and counting the packs as its column
    // rounds them; an item the requisition holds already is left out and
    // named.
    void linesFromTheChart_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("first");  // Code|Qty.|Total of line 1
        QTest::addColumn<QString>("second"); // Code|Qty.|Total|A.M.C.|Packing of line 2
        QTest::addColumn<QString>("total");
        QTest::newRow("packs rounded as shown") << "" << "10001|13|26.00" << "10002|4|8.00|3.00|10" << "34.00";
        QTest::newRow("KOVA: two decimals") << "KOVA" << "10001|12.50|25.00" << "10002|4.00|8.00|3.00|10" << "33.00";
    }
    void linesFromTheChart()
    {
        QFETCH(QString, site);
        Scene s(site);
        app::WindowRegistry::instance().registerWindow(QLatin1String(frmRIVDetails::ChartWindow),
                                                       [] { return new ChartStandIn; });
        frmRIVDetails* w = entry(s);
        GridEntry* g = rivtest::grid(w);
        QVERIFY(rivtest::enabled(w, QStringLiteral("cmdAddGeneric")));
        orderInChart(s, {ordered("10001", 12.5), ordered("10002", 4)});
        rivtest::click(w, QStringLiteral("cmdAddGeneric"));
        auto* chart = static_cast<ChartStandIn*>(s.prompts.dialogsSeen.last());
        QCOMPARE(chart->LocationID, QStringLiteral("19"));
        QCOMPARE(chart->Location, QStringLiteral("PHARMACY"));
        QCOMPARE(g->rows(), 3);
        QTEST(cells(g, 1, {ColCode, ColQty, ColTotal}), "first");
        QTEST(cells(g, 2, {ColCode, ColQty, ColTotal, ColAMC, ColPacking}), "second");
        QTEST(rivtest::label(w, "lblTotal"), "total");
        QCOMPARE(g->currentCol(), int(ColQty));

        // Ordered again with a new item: the lines held stay, once.
        orderInChart(s, {ordered("10002", 1), ordered("10003", 2)});
        rivtest::click(w, QStringLiteral("cmdAddGeneric"));
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->cellText(3, ColCode), QStringLiteral("10003"));
        QCOMPARE(rivtest::label(w, "lblMessage"), QStringLiteral("Already in the list, not added again: 10002"));
    }

    // Without a valid location the chart is not opened.
    void theChartNeedsALocation()
    {
        Scene s;
        app::WindowRegistry::instance().registerWindow(QLatin1String(frmRIVDetails::ChartWindow),
                                                       [] { return new ChartStandIn; });
        frmRIVDetails* w = entry(s);
        rivtest::grid(w)->setFocus();
        control<QComboBox>(w, QStringLiteral("cboLocation"))->setCurrentIndex(-1);
        rivtest::click(w, QStringLiteral("cmdAddGeneric"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Please select the location of the requisition."));
        QVERIFY(s.prompts.dialogsSeen.isEmpty()); // the chart was not opened
    }

    // Delete asks before it removes a line holding an item.
    void deletingALine()
    {
        Scene s;
        frmRIVDetails* w = entry(s);
        GridEntry* g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10001"));
        typeCell(g, 1, ColQty, QStringLiteral("2"));
        g->setCurrentCell(1, ColQty);
        key(g, Qt::Key_Down);
        lookUp(s, g, 2, QStringLiteral("10002"));
        typeCell(g, 2, ColQty, QStringLiteral("4"));
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("110.00"));
        g->setCurrentCell(1, ColQty);
        s.prompts.answers.enqueue(Prompt::Answer::No);
        rivtest::click(w, QStringLiteral("cmdDelete"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Are you sure to delete the current row?"));
        QCOMPARE(g->rows(), 3);
        g->setCurrentCell(1, ColQty);
        rivtest::click(w, QStringLiteral("cmdDelete"));
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->cellText(1, ColCode), QStringLiteral("10002"));
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("10.00"));
        // The last line is emptied, and an empty one goes without a question.
        rivtest::click(w, QStringLiteral("cmdDelete"));
        const int questions = s.prompts.seen.size();
        rivtest::click(w, QStringLiteral("cmdDelete"));
        QCOMPARE(s.prompts.seen.size(), questions);
        QCOMPARE(g->rows(), 2);
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("0.00"));
    }

    // Save writes the requisition in one transaction, then logs and closes
    // (a log line that fails does not undo the save); Print / Save prints
    // it first.
    void saveAndPrintSave()
    {
        Scene s;
        frmRIVDetails* w = entry(s);
        GridEntry* g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10002"));
        typeCell(g, 1, ColQty, QStringLiteral("5"));
        control<QPlainTextEdit>(w, QStringLiteral("txtRemarks"))->setPlainText(QStringLiteral("WARD STOCK"));
        testsupport::failWrites(s.db(), QStringLiteral("tbInvUserLog"), QStringLiteral("INSERT"));
        const qsizetype told = s.prompts.seen.size();
        rivtest::click(w, QStringLiteral("cmdSave"));
        testsupport::stopFailing(s.db(), QStringLiteral("tbInvUserLog"));
        QVERIFY(w->isHidden());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(s.prompts.seen.size(), told);
        QCOMPARE(stored(s, QStringLiteral("RIVNumber")), QStringLiteral("1"));
        QCOMPARE(stored(s, QStringLiteral("Purpose")), QStringLiteral("WARD STOCK"));
        QCOMPARE(stored(s, QStringLiteral("Requisitioner")), QStringLiteral("CLERK01"));
        QCOMPARE(s.value(QStringLiteral("SELECT Packing FROM tbInvRIVDetails")).toInt(), 12);

        w = entry(s);
        g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10001"));
        typeCell(g, 1, ColQty, QStringLiteral("1"));
        control<QCheckBox>(w, QStringLiteral("chkShort"))->setChecked(true);
        QString printed;
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            printed = app::CurrentReport()->name() + QLatin1Char(' ') + d->windowTitle();
            return int(QDialog::Rejected);
        });
        rivtest::click(w, QStringLiteral("cmdPrint"));
        QCOMPARE(printed, QStringLiteral("RIV_Short Request Invoice Voucher"));
        QCOMPARE(s.logLines(QStringLiteral("Save and Print Edited Requisition. RIV# 2")), 1);
    }

    // The checks made before any save: HOV's justification, the supplier
    // under IsRIVSupplier (blanks are none), the lines.
    void savesRefused_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("supplierKept");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("HOV asks the reason") << "HOV" << false << "" << true
                                             << "Please indicate the reason/justification of your request(s).";
        QTest::newRow("a supplier of blanks") << "" << true << "   " << true << "Please enter value for supplier";
        QTest::newRow("no line") << "" << false << "" << false << "Please enter the items of the requisition.";
    }
    void savesRefused()
    {
        QFETCH(QString, site);
        QFETCH(bool, supplierKept);
        QFETCH(QString, supplier);
        QFETCH(bool, withLine);
        Scene s(site);
        app::session().hospital.IsRIVSupplier = supplierKept;
        frmRIVDetails* w = entry(s);
        if (withLine)
            lookUp(s, rivtest::grid(w), 1, QStringLiteral("10001"));
        reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(supplier);
        rivtest::click(w, QStringLiteral("cmdSave"));
        QTEST(s.prompts.texts().last(), "message");
        QVERIFY(w->isVisible());
        QCOMPARE(s.count(QStringLiteral("tbInvRIVHeader")), 0);
    }

    // Verify / Save at QUARN and TRVN: the verification first, then the
    // approval in the save; YES stores the verifier, NO "D", and the next
    // new requisition none. QUARN verifies with any approval right.
    void verifyAndSave_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("approval");
        QTest::newRow("YES at TRVN") << "TRVN" << 0 << "SUP1";
        QTest::newRow("NO at QUARN, with the transfer right only") << "QUARN" << 1 << "D";
    }
    void verifyAndSave()
    {
        QFETCH(QString, site);
        QFETCH(int, option);
        Scene s(site);
        addVerifier(s);
        app::session().rights.isApproveRIV = site == QLatin1String("TRVN");
        app::session().rights.isApproveWDCorrection = site == QLatin1String("QUARN");
        app::session().hospital.IsRIVSupplier = true;
        frmRIVDetails* w = entry(s);
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("cmdVerify"))->isHidden());
        QVERIFY(!rivtest::enabled(w, QStringLiteral("cmdVerify")));
        lookUp(s, rivtest::grid(w), 1, QStringLiteral("10001"));
        w->findChild<QRadioButton*>(QStringLiteral("optApprove(%1)").arg(option))->click();
        // The supplier check is Save's, blanks trimmed.
        reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(QStringLiteral(" "));
        const qsizetype dialogs = s.prompts.dialogsSeen.size();
        rivtest::click(w, QStringLiteral("cmdVerify"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Please enter value for supplier"));
        QCOMPARE(s.prompts.dialogsSeen.size(), dialogs); // nobody was asked to verify
        reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("101"));
        s.prompts.dialogs.enqueue(verifiedBy(QStringLiteral("SUP1")));
        rivtest::click(w, QStringLiteral("cmdVerify"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Purchase Request successfully Verified!"));
        QTEST(stored(s, QStringLiteral("Approvedby")), "approval");
        QVERIFY(stored(s, QStringLiteral("ApprovedDate")) != QLatin1String("NULL"));
        QCOMPARE(stored(s, QStringLiteral("SupplierID")), QStringLiteral("101"));

        // The next requisition, saved plainly, carries no approval.
        w = entry(s);
        lookUp(s, rivtest::grid(w), 1, QStringLiteral("10002"));
        reftest::box(w, QStringLiteral("txtSupplierCode"))->setText(QStringLiteral("102"));
        rivtest::click(w, QStringLiteral("cmdSave"));
        QCOMPARE(stored(s, QStringLiteral("Approvedby"), 2), QStringLiteral("NULL"));
        // A verifier refused writes nothing.
        w = entry(s, 2, 2);
        w->findChild<QRadioButton*>(QStringLiteral("optApprove(0)"))->click();
        s.prompts.dialogs.enqueue([](QDialog*) { return int(QDialog::Rejected); });
        rivtest::click(w, QStringLiteral("cmdVerify"));
        QCOMPARE(stored(s, QStringLiteral("Approvedby"), 2), QStringLiteral("NULL"));
    }

    // A stored requisition opens with its lines, total and approval; its
    // emergency flag stays; a save rewrites it. One deleted meanwhile does
    // not open, and one deleted while open is not saved over.
    void aStoredRequisition()
    {
        Scene s(QStringLiteral("QUARN"));
        s.requisition(QStringLiteral("19"), QDate(2025, 5, 2),
                      {Scene::line("10001", 2, 50), Scene::line("10002", 3, 2.5), Scene::line("10003", 1, 1)},
                      [](Requisition& r) {
                          r.emergency = true;
                          r.approval = QStringLiteral("D");
                          r.purpose = QStringLiteral("DOCTOR'S ORDER");
                      });
        frmRIVDetails* w = entry(s, 2, 1);
        GridEntry* g = rivtest::grid(w);
        QCOMPARE(g->rows(), 4);
        QCOMPARE(rivtest::label(w, "lblTotal"), QStringLiteral("108.50"));
        QCOMPARE(reftest::text(w, QStringLiteral("txtRIV")), QStringLiteral("1"));
        QVERIFY(control<QCheckBox>(w, QStringLiteral("chkEP"))->isChecked());
        QVERIFY(!control<QWidget>(w, QStringLiteral("fraSub"))->isEnabled());
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("optApprove(1)"))->isChecked());
        QVERIFY(rivtest::enabled(w, QStringLiteral("cmdVerify")));
        QCOMPARE(cells(g, 2, {ColPrice1, ColTotal}), QStringLiteral("2.50|7.50"));
        QCOMPARE(control<QPlainTextEdit>(w, QStringLiteral("txtRemarks"))->toPlainText(),
                 QStringLiteral("DOCTOR'S ORDER"));
        typeCell(g, 3, ColQty, QStringLiteral("5"));
        rivtest::click(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.value(QStringLiteral("SELECT Qty FROM tbInvRIVDetails WHERE ItemID = '10003'")).toDouble(), 5.0);
        QCOMPARE(stored(s, QStringLiteral("Approvedby")), QStringLiteral("D"));
        QCOMPARE(stored(s, QStringLiteral("Purpose")), QStringLiteral("DOCTOR'S ORDER"));
        QCOMPARE(stored(s, QStringLiteral("isEP")), QStringLiteral("1"));

        // Deleted by another station while it is open: not saved over.
        w = entry(s, 2, 1);
        QCOMPARE(deleteRequisition(*s.t.openAnother(), 1), DeleteOutcome::Deleted);
        rivtest::click(w, QStringLiteral("cmdSave"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("This requisition was deleted meanwhile; nothing was saved."));
        QCOMPARE(s.count(QStringLiteral("tbInvRIVDetails")), 0);
        QVERIFY(w->isVisible());
        // And gone when opened: told, nothing to save.
        w = entry(s, 2, 1);
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("This requisition is no longer in the record..."));
        QVERIFY(!rivtest::enabled(w, QStringLiteral("cmdSave")));
    }

    // Typing: capitals everywhere, the grid included; no apostrophe.
    void typedKeys()
    {
        Scene s;
        frmRIVDetails* w = entry(s);
        GridEntry* g = rivtest::grid(w);
        lookUp(s, g, 1, QStringLiteral("10001"));
        typeCell(g, 1, ColRemarks, QStringLiteral("don't"));
        QCOMPARE(g->cellText(1, ColRemarks), QStringLiteral("DONT"));
        QCOMPARE(w->lines().front().remarks, QStringLiteral("DONT"));
        auto* remarks = control<QPlainTextEdit>(w, QStringLiteral("txtRemarks"));
        remarks->setFocus();
        QTest::keyClicks(remarks, QStringLiteral("it's"));
        QCOMPARE(remarks->toPlainText(), QStringLiteral("ITS"));
    }
};

QTEST_MAIN(TestRequisitionEntry)
#include "tst_requisition_entry.moc"
