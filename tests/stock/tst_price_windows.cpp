// The batch selling-price window and the proof list window, driven by their
// controls' names.
#include "StockWindows.h"

#include "stock/PriceCandidateModel.h"
#include "stock/frmProofList.h"
#include "stock/frmUpdateSellingPrice.h"
#include "support/DatabaseFaults.h"

#include <QBrush>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace stocktest;
using stock::frmUpdateSellingPrice;

namespace {

// Three items at the pharmacy whose stored prices are 1.00 and whose cost
// gives 125.00; item 00003 is kept with VAT, item 00002 has no markup.
void candidates(WindowScene& s)
{
    // Item 00002's in-patient markup is 0, so its candidate price is its cost of 100. Item 00003
    // is kept with VAT, so its price becomes 140.
    for (const char* code : {"00001", "00002", "00003"})
        s.item(QLatin1String(code), Pharmacy,
               {{QStringLiteral("Markup_In"), QLatin1String(code) == QLatin1String("00002") ? 0.0 : 25.0},
                {QStringLiteral("Markup_Out"), 25.0},
                {QStringLiteral("SellingPriceIn"), 1.0},
                {QStringLiteral("SellingPriceOut"), 1.0},
                {QStringLiteral("WithVAT"), QLatin1String(code) == QLatin1String("00003") ? 1 : 0}},
               {{QStringLiteral("AverageCost"), 100.0}});
    // 00001 also exists at Emergency. That gives the location switch later in the test one row.
    s.item(QStringLiteral("00001"), Emergency,
           {{QStringLiteral("Markup_In"), 25.0}, {QStringLiteral("SellingPriceIn"), 1.0}});
}

// "OUT" opens the out-patient window and anything else opens the in-patient one. The result is
// null if the registry's window is not a frmUpdateSellingPrice.
frmUpdateSellingPrice* openPrices(const QString& kind = QStringLiteral("IN"))
{
    const QString name = kind == QLatin1String("OUT") ? QStringLiteral("OutPatientPriceWindow")
                                                      : QStringLiteral("frmUpdateSellingPrice");
    QWidget* w = app::WindowRegistry::instance().window(name);
    w->setProperty("UpdateInOut", kind); // as the main window sets it, before the load
    QMetaObject::invokeMethod(w, "loadWindow");
    w->show();
    return qobject_cast<frmUpdateSellingPrice*>(w);
}

void type(QWidget* grid, const QString& key)
{
    // The key code is Key_unknown, so the grid has to go by the event's text. That is how lower
    // and upper case are both exercised.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QCoreApplication::sendEvent(grid, &press);
}

} // namespace

class TestPriceWindows : public QObject {
    Q_OBJECT

private slots:
    void candidatesAreMarkedByKeysClicksAndLocation()
    {
        WindowScene s;
        candidates(s);
        frmUpdateSellingPrice* w = openPrices();
        QCOMPARE(w->windowTitle(), QStringLiteral("Update Selling Price - In Patient"));
        stock::PriceCandidateModel* m = w->model();
        QCOMPARE(column(w->grdItems, 1), (QStringList{"00001", "00002", "00003"}));
        QCOMPARE(column(w->grdItems, 0), (QStringList{"Y", "Y", "Y"}));
        // Column 8 shows the new prices: 125 for the plain item, 100 for no markup, 140 with VAT.
        QCOMPARE(column(w->grdItems, 8), (QStringList{"125", "100", "140"}));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" Product Name & Description "));
        QCOMPARE(m->headerData(12, Qt::Horizontal).toString(), QStringLiteral("ExcludeCode"));
        // Colours are the rows' own: no markup, VAT.
        QCOMPARE(m->index(1, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xC0, 0xC0, 0xFF));
        // The VAT colour appears on the name column but not on the mark column.
        QCOMPARE(m->index(2, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0x00, 0x00, 0xFF));
        QVERIFY(!m->index(2, 0).data(Qt::ForegroundRole).isValid());

        w->grdItems->setCurrentIndex(m->index(0, 0));
        type(w->grdItems, QStringLiteral("n"));
        type(w->grdItems, QStringLiteral("x"));
        type(w->grdItems, QStringLiteral("d"));
        type(w->grdItems, QStringLiteral("D"));
        // Trace: "n" marks row 0 N and moves down. "x" neither marks nor moves. "d" marks row 1 D
        // and moves down. "D" marks row 2 D.
        QCOMPARE(column(w->grdItems, 0), (QStringList{"N", "D", "D"})); // the last row keeps the focus
        emit w->grdItems->doubleClicked(m->index(2, 4));
        emit w->grdItems->doubleClicked(m->index(0, 4));
        // A double-click turns a row marked D or N back to Y.
        QCOMPARE(column(w->grdItems, 0), (QStringList{"Y", "D", "Y"}));
        w->cmdExclude->click();
        QCOMPARE(column(w->grdItems, 0), (QStringList{"N", "N", "N"}));
        w->cmdInclude->click();
        QCOMPARE(column(w->grdItems, 0), (QStringList{"Y", "Y", "Y"}));

        // Another location: its own list, coloured as well.
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET ExcludePriceUpdate = 1 WHERE LocationID = ?"), {Emergency});
        // Changing the location reloads the grid and updates the window's LocationID.
        choose(w->cboLocation, Emergency);
        QCOMPARE(w->LocationID, Emergency);
        // The one Emergency row comes marked N because its location is now excluded.
        QCOMPARE(column(w->grdItems, 0), QStringList{"N"});
        // Rows of an excluded location get this green background, which differs from the no-markup
        // colour above.
        QCOMPARE(m->index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xC0, 0xFF, 0xC0));
    }

    void anUpdateWithNothingMarkedEmptiesNothing()
    {
        WindowScene s;
        candidates(s);
        // A leftover queue row. It is still there after an update with nothing marked.
        s.insert(QStringLiteral("tbInvUpdatePrice"), {{"LocationID", Pharmacy}, {"ItemID", "00009"}, {"UpdateType", "Y"}});
        frmUpdateSellingPrice* w = openPrices();
        w->cmdExclude->click();
        w->cmdUpdate->click();
        QCOMPARE(s.prompts.texts(),
                 (QStringList{"Are  you sure you want to update selling price now?", "No item to update..."}));
        QCOMPARE(s.rows(QStringLiteral("tbInvUpdatePrice")), 1);
        // The window stays open after the refusal.
        QVERIFY(w->isVisible());
    }

    // Marked rows are applied; the proof list the window offers shows them.
    void anUpdateAppliesAndOffersTheProofList()
    {
        WindowScene s;
        candidates(s);
        frmUpdateSellingPrice* w = openPrices(QStringLiteral("OUT"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Update Selling Price - Out Patient"));
        // Marks can be set through the model directly, leaving 00001 as the only "Y" row.
        w->model()->setMark(1, QStringLiteral("N"));
        w->model()->setMark(2, QStringLiteral("D"));
        w->cmdUpdate->click();
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Price update completed. Do you want to print prooflist?"));
        // After the proof-list question the window closes.
        QVERIFY(!w->isVisible());
        QCOMPARE(s.value(QStringLiteral("SELECT SellingPriceOut FROM tbInvent WHERE LocationID = ? AND ItemID = '00001'"),
                         {Pharmacy}).toDouble(),
                 125.0);
        QCOMPARE(s.value(QStringLiteral("SELECT SellingPriceOut FROM tbInvent WHERE LocationID = ? AND ItemID = '00003'"),
                         {Pharmacy}).toDouble(),
                 1.0);
        QCOMPARE(app::CurrentReport()->name(), QStringLiteral("rptPriceIncreaseProofList"));
        // Report value 1 carries the window's price type.
        QCOMPARE(app::CurrentReport()->currentValue(1).toString(), QStringLiteral("O"));
        // The proof list shows only the applied row, not the "D" one.
        QCOMPARE(reportTexts(QStringLiteral("itemId")), QStringList{"00001"});
        QCOMPARE(reportTexts(QStringLiteral("newPrice")), QStringList{"125.00"});
    }

    void theCandidatePrintoutListsTheWindowsRows()
    {
        WindowScene s;
        candidates(s);
        frmUpdateSellingPrice* w = openPrices();
        w->cmdPrint->click();
        // The in-patient window prints the candidate report, listing every row with the location
        // name once.
        QCOMPARE(app::CurrentReport()->name(), QStringLiteral("rptPriceIncreaseIN"));
        QCOMPARE(reportTexts(QStringLiteral("itemId")), (QStringList{"00001", "00002", "00003"}));
        QCOMPARE(reportTexts(QStringLiteral("location")), QStringList{"MAIN PHARMACY"});
    }

    void aFailedLoadLeavesAnEmptyDisabledGrid()
    {
        WindowScene s;
        candidates(s);
        // Candidate inserts fail while the window loads, so the load fails.
        testsupport::failWrites(s.db(), QStringLiteral("tbInvRptPriceCandidate"), QStringLiteral("INSERT"));
        frmUpdateSellingPrice* w = openPrices();
        testsupport::stopFailing(s.db(), QStringLiteral("tbInvRptPriceCandidate"));
        // The failure is reported in exactly one prompt.
        QCOMPARE(s.prompts.seen.size(), 1);
        QCOMPARE(w->model()->rowCount(), 0);
        QVERIFY(!w->grdItems->isEnabled());
        QVERIFY(!w->cmdUpdate->isEnabled());
        // After a failed load the grid is empty and the grid, update and print controls are all
        // disabled.
        QVERIFY(!w->cmdPrint->isEnabled());
    }

    void theProofListPassesItsChoices()
    {
        WindowScene s;
        auto* w = s.open<stock::frmProofList>(QStringLiteral("frmProofList"));
        // In-patient is the default choice; choosing the second option passes "O".
        QVERIFY(w->optInPatient[0]->isChecked());
        w->optInPatient[1]->setChecked(true);
        w->txtStartDate->setDate(QDate(2026, 3, 1));
        w->txtEndDate->setDate(QDate(2026, 2, 1)); // not compared: printed as chosen
        w->cmdOptions[0]->click();
        const auto r = app::CurrentReport();
        QVERIFY(r);
        QCOMPARE(r->name(), QStringLiteral("rptPriceIncreaseProofList"));
        QStringList values;
        // The five report values are location, price type, start, end and location name. Dates are
        // formatted as MM/dd/yyyy and text values are trimmed before comparing.
        for (int i = 0; i < 5; ++i) {
            const QVariant v = r->currentValue(i);
            values << (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                           ? v.toDate().toString(QStringLiteral("MM/dd/yyyy"))
                           : v.toString().trimmed());
        }
        QCOMPARE(values, (QStringList{Pharmacy, "O", "03/01/2026", "02/01/2026", "MAIN PHARMACY"}));
        // Printing closes the window.
        QVERIFY(!w->isVisible());
    }
};

// The windows need a full GUI application.
QTEST_MAIN(TestPriceWindows)
#include "tst_price_windows.moc"
