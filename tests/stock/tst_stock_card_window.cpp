// The stock card window, its summary and the balance windows, driven by
// their controls' names.
#include "StockWindows.h"

#include "app/shell/StockCardBalance.h"
#include "stock/frmAdjustBalanceLocation.h"
#include "stock/frmRecompute.h"
#include "stock/frmStockCard.h"
#include "stock/frmStockCardSummary.h"
#include "support/DatabaseFaults.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace stocktest;
using stock::frmStockCard;

namespace {

const QString A = QStringLiteral("A");

// Item A at the pharmacy with a day of movements, the card listed for it.
frmStockCard* listed(WindowScene& s, const QDate& from, const QDate& to, const QString& code = A)
{
    auto* w = s.open<frmStockCard>(QStringLiteral("frmStockCard"));
    w->txtProdCode->setText(code);
    w->txtStartDate->setDate(from);
    w->txtEndDate->setDate(to);
    // OK is what runs the listing, and callers read grdStock as soon as this returns.
    w->cmdOK->click();
    return w;
}

void itemWithHistory(WindowScene& s)
{
    s.item(A, Pharmacy, {{QStringLiteral("OnHand"), 12.0}, {QStringLiteral("LastInventoryCount"), at(-3600)}},
           {{QStringLiteral("AverageCost"), 987.65}, {QStringLiteral("Packing"), 10}});
    // AD sets the balance to 10 instead of adding to it. The three movements end at 12, which
    // matches OnHand, so the card and the on-hand figure agree.
    s.card(A, QStringLiteral("AD 10 @0 =10"));
    s.card(A, QStringLiteral("PU 6 @60 =16 cost=900"));
    s.card(A, QStringLiteral("WD 4 @120 =12 cost=987.65 rr=0"));
}

} // namespace

class TestStockCardWindow : public QObject {
    Q_OBJECT

private slots:
    void theCardListsEitherWayAndEmptyListsDisablePrinting()
    {
        WindowScene s;
        itemWithHistory(s);
        const QDate day = Morning.date();
        // The default order puts the newest row first, so the quantities run WD 4, PU 6, AD 10.
        frmStockCard* w = listed(s, day, day); // a one-day period
        QCOMPARE(column(w->grdStock, 7), (QStringList{"4", "6", "10"}));
        // The heading is padded with spaces, which is why the width check further down trims it.
        QCOMPARE(w->grdStock->model()->headerData(6, Qt::Horizontal).toString(),
                 QStringLiteral("Transaction Description     "));
        QCOMPARE(w->grdStock->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Net Cost"));
        // The first row is the WD two minutes after Morning, shown as month/day/year with a
        // 12-hour clock.
        QCOMPARE(column(w->grdStock, 0).first(), QStringLiteral("03/10/2026 08:02:00 AM"));
        QCOMPARE(column(w->grdStock, 6).first(), QStringLiteral("Transfer Out"));
        QVERIFY(w->cmdPrint->isEnabled() && w->cmdSummary->isEnabled());
        // Every heading and the last count's whole date can be read.
        const QFontMetrics heading = w->grdStock->horizontalHeader()->fontMetrics();
        for (int c : {6, 7, 8})
            QVERIFY2(w->grdStock->columnWidth(c)
                         > heading.horizontalAdvance(w->grdStock->model()->headerData(c, Qt::Horizontal).toString().trimmed()),
                     qPrintable(QString::number(c)));
        // The field must be wide enough for the full date-and-time text of the last count.
        QVERIFY(w->txtLastInvCount->width()
                > w->txtLastInvCount->fontMetrics().horizontalAdvance(w->txtLastInvCount->text()));

        w->optASC->setChecked(true);
        w->cmdOK->click();
        QCOMPARE(column(w->grdStock, 7), (QStringList{"10", "6", "4"}));

        // An end date before the start date is refused with a prompt, and the earlier list of
        // three rows stays on screen.
        w->txtEndDate->setDate(day.addDays(-1));
        w->cmdOK->click();
        QCOMPARE(s.prompts.texts(), QStringList{"Invalid report period..."});
        QCOMPARE(w->grdStock->model()->rowCount(), 3); // the last list stays

        // The day before holds no movements, so the list is empty, and an empty list disables both
        // printing and the summary.
        w->txtStartDate->setDate(day.addDays(-1));
        w->cmdOK->click();
        QCOMPARE(w->grdStock->model()->rowCount(), 0);
        QVERIFY(!w->cmdPrint->isEnabled());
        QVERIFY(!w->cmdSummary->isEnabled());
    }

    // Each activation reads the item again by its exact code: a code that
    // names no item at the location opens no picker.
    void activationReadsTheItemWithoutAPicker()
    {
        WindowScene s;
        itemWithHistory(s);
        // A2 would also match the pattern "A%" tried further down, so a read by pattern would find
        // two items where a read by exact code finds none.
        s.item(QStringLiteral("A2"));
        auto* w = s.open<frmStockCard>(QStringLiteral("frmStockCard"));
        w->txtProdCode->setText(A);
        w->refreshFigures();
        QCOMPARE(w->txtOnHand->text(), QStringLiteral("12"));
        QCOMPARE(w->txtAveCons->text(), QStringLiteral("10"));
        // This changes every tbInvent row. The next refresh shows 15, which proves the figure is
        // read again and not kept from before.
        s.db().exec(QStringLiteral("UPDATE tbInvent SET OnHand = 15"));
        w->refreshFigures();
        QCOMPARE(w->txtOnHand->text(), QStringLiteral("15"));
        // "A%" names no item, so no picker opens and the figures from the last read stay.
        w->txtProdCode->setText(QStringLiteral("A%"));
        w->refreshFigures();
        QVERIFY(s.prompts.dialogsSeen.isEmpty());
        QCOMPARE(w->txtOnHand->text(), QStringLiteral("15"));
    }

    void recomputingAsksThenRewritesAndListsAgain()
    {
        WindowScene s;
        itemWithHistory(s);
        s.card(A, QStringLiteral("PH 2 @180 =999"));
        frmStockCard* w = listed(s, Morning.date(), Morning.date());
        // The queued No answers the first click's question, so no balance changes. The second
        // click has no No waiting for it and goes ahead with the rewrite.
        s.prompts.answers << app::Prompt::Answer::No;
        w->cmdRecompute->click();
        QCOMPARE(s.balancesAsWritten(A), QStringLiteral("10 16 12 999"));
        w->cmdRecompute->click();
        // The PH row is rewritten from 999 to 12 - 2 = 10.
        QCOMPARE(s.balancesAsWritten(A), QStringLiteral("10 16 12 10"));
        QCOMPARE(s.prompts.texts().last(), QStringLiteral("Stock card balance update has been completed."));
        // Column 9 is the balance. The grid was listed again, so its newest row shows the
        // rewritten 10.
        QCOMPARE(column(w->grdStock, 9).first(), QStringLiteral("10"));
    }

    // The tabular print of a past period foots with the balance the period
    // closes with, a count in it included, not with today's on hand, which
    // counts the movements after it.
    void thePrintedCardFootsWithThePeriodsClosingBalance_data()
    {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<QStringList>("printed"); // opening, in, out, closing
        // Days 0 to 1 give opening 0, in 20 and out 3. The close is the count's 15, not 20 - 3 =
        // 17, and not the on-hand 10 that includes day 2's WD 5.
        QTest::newRow("a receipt, a sale and a count") << 0 << 1 << QStringList{"0.00", "20.00", "3.00", "15.00"};
        // The PU on day 0 makes the opening 20, and the closing is again the count's 15.
        QTest::newRow("the count's day alone") << 1 << 1 << QStringList{"20.00", "0.00", "3.00", "15.00"};
    }
    void thePrintedCardFootsWithThePeriodsClosingBalance()
    {
        QFETCH(int, firstDay);
        QFETCH(int, lastDay);
        QFETCH(QStringList, printed);
        WindowScene s;
        // This is one day in seconds, added to Morning in the movement texts.
        const int day = 24 * 3600;
        s.item(A, Pharmacy, {{QStringLiteral("OnHand"), 10.0}, {QStringLiteral("LastInventoryCount"), at(day + 3600)}});
        s.card(A, QStringLiteral("PU 20 @0 =20"));
        s.card(A, QStringLiteral("PH 3 @%1 =17").arg(day));
        s.card(A, QStringLiteral("AD 15 @%1 =15").arg(day + 3600));
        s.card(A, QStringLiteral("WD 5 @%1 =10").arg(2 * day));
        frmStockCard* w = listed(s, Morning.date().addDays(firstDay), Morning.date().addDays(lastDay));
        // Ticking chkTabular selects the tabular print, and its footing fields are read back by
        // name through reportTexts.
        w->chkTabular->setChecked(true);
        w->cmdPrint->click();
        QCOMPARE(reportTexts(QStringLiteral("opening")) + reportTexts(QStringLiteral("totalIn"))
                     + reportTexts(QStringLiteral("totalOut")) + reportTexts(QStringLiteral("closing")),
                 printed);
    }

    // The summary of the listed period, in its text forms, and its print
    // with the code kept as text and the figures as numbers.
    void theSummaryShowsAndPrintsThePeriod()
    {
        WindowScene s;
        // The code's leading zeros are there to show that it stays text all the way to the print.
        s.item(QStringLiteral("00012"), Pharmacy, {{QStringLiteral("OnHand"), 12.0}},
               {{QStringLiteral("AverageCost"), 987.65}, {QStringLiteral("ItemName"), QStringLiteral("ZINC")}});
        s.card(QStringLiteral("00012"), QStringLiteral("PU 1 @60 cost=987.65 amount=987.65"));
        s.card(QStringLiteral("00012"), QStringLiteral("WD 1234 @120 cost=1"));
        s.card(QStringLiteral("00012"), QStringLiteral("PH 3 @130 amount=12.5"));
        frmStockCard* w = listed(s, Morning.date(), Morning.date(), QStringLiteral("00012"));
        QCOMPARE(w->grdStock->model()->rowCount(), 3);
        // The on-hand and average-cost fields are set by hand because the summary and its print
        // take those two figures from them.
        w->txtOnHand->setText(QStringLiteral("12"));
        w->txtAveCost->setText(QStringLiteral("987.65"));
        QVariantList printed;
        QStringList shown;
        QString title, dateRange, period;
        // The handler runs when the summary dialog executes. It reads the fields and the print
        // values, then rejects the dialog to close it.
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            auto* summary = qobject_cast<stock::frmStockCardSummary*>(d);
            title = summary->lblTitle->text();
            dateRange = summary->DateRange;
            period = summary->ReportPeriod;
            shown << summary->txtQuantity[2]->text() << summary->txtCost[2]->text() << summary->txtCost[0]->text()
                  << summary->txtQuantity[5]->text() << summary->txtSales[0]->text() << summary->txtSales[3]->text();
            printed = summary->reportValues();
            return int(QDialog::Rejected);
        });
        w->cmdSummary->click();
        QCOMPARE(s.prompts.dialogsSeen.size(), 1);
        QCOMPARE(title, dateRange);
        // On screen, quantities are whole numbers and costs have four decimals with thousands
        // grouping, so 1234 × 1 shows as 1,234.0000.
        QCOMPARE(shown, (QStringList{"1", "987.6500", "1,234.0000", "0", "12.5000", "12.5"}));
        const QString mdY = QStringLiteral("MM/dd/yyyy");
        // The period ends on the day after the end date, which takes in the whole of the end day.
        QCOMPARE(period, w->txtStartDate->date().toString(mdY) + QLatin1Char('-')
                             + w->txtEndDate->date().addDays(1).toString(mdY));
        QCOMPARE(printed.size(), 28);
        QCOMPARE(printed[1].toString(), QStringLiteral("00012"));
        QCOMPARE(printed[4].toDouble(), 12.0);
        QCOMPARE(printed[6].toString(), QStringLiteral("987.6500"));
        // In the print, that same figure has no grouping, and printed[8] holds it as a plain
        // number.
        QCOMPARE(printed[14].toString(), QStringLiteral("1234.0000"));
        QCOMPARE(printed[8].toDouble(), 1234.0);
    }

    void recomputingALocationAsksFirstAndShowsFailures()
    {
        WindowScene s;
        // OnHand is 3 but the card received 5, so a recompute moves OnHand to 5.
        s.item(A, Pharmacy, {{QStringLiteral("OnHand"), 3.0}});
        s.card(A, QStringLiteral("PU 5 @0"));
        auto* w = s.open<stock::frmRecompute>(QStringLiteral("frmRecompute"));
        choose(w->cboLocation, Pharmacy);
        s.prompts.answers << app::Prompt::Answer::No;
        w->cmdOptions[0]->click();
        QCOMPARE(s.onHand(A), 3.0);
        QVERIFY(w->isVisible());

        testsupport::failWrites(s.db(), QStringLiteral("tbInvent"), QStringLiteral("UPDATE"));
        w->cmdOptions[0]->click();
        testsupport::stopFailing(s.db(), QStringLiteral("tbInvent"));
        QCOMPARE(s.onHand(A), 3.0);
        QVERIFY(w->isVisible());
        // The count is three because the first click's warning is still included: the second click
        // adds one warning and one error.
        QCOMPARE(s.prompts.seen.size(), 3); // two warnings and the error
        // The wait cursor is taken down even when the run fails.
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // With the fault gone, the click runs through: OnHand becomes 5 and the window closes.
        w->cmdOptions[0]->click();
        QCOMPARE(s.onHand(A), 5.0);
        QCOMPARE(s.prompts.texts().last(),
                 QStringLiteral("Recomputation of inventory balance for MAIN PHARMACY has been completed..."));
        QVERIFY(!w->isVisible());
    }

    void aLocationRunGoesInLotsAndTellsHowFarItGot()
    {
        WindowScene s;
        // One item more than two lots, so the first lot is 200 out of 401 items.
        const int items = 2 * stock::frmAdjustBalanceLocation::ChunkItems + 1;
        for (int i = 0; i < items; ++i) {
            const QString code = QStringLiteral("I%1").arg(i, 4, 10, QLatin1Char('0'));
            s.item(code);
            s.card(code, QStringLiteral("PU 5 @0"));
        }
        auto* w = s.open<stock::frmAdjustBalanceLocation>(QStringLiteral("frmAdjustBalanceLocation"));
        // Without a location nothing runs, and StartTime is left unset.
        w->cboLocation->setCurrentIndex(-1);
        w->cmdProceed->click();
        QCOMPARE(s.prompts.texts(), QStringList{"Please select location to update."});
        QVERIFY(!w->StartTime.isValid());

        // Cancel pressed while the first lot runs is heard after it.
        choose(w->cboLocation, Pharmacy);
        // Every progress step presses Cancel. The press made during the first lot is only acted on
        // once that lot has finished, so exactly 200 cards hold 5.
        const QMetaObject::Connection cancel =
            QObject::connect(w->pb, &QProgressBar::valueChanged, w->cmdCancel, &QPushButton::click);
        w->cmdProceed->click();
        QObject::disconnect(cancel);
        QCOMPARE(s.prompts.texts().last(),
                 QStringLiteral("Balance update cancelled. The balances of 200 of 401 items were updated."));
        QVERIFY(w->StartTime.isValid());
        QVERIFY(!w->EndTime.isValid());
        QCOMPARE(int(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE Balance = 5"))), 200);

        // A full run sets the end time; the main window's message follows.
        app::WindowRegistry::instance().clear();
        s.prompts.dialogs.enqueue([&](QDialog* d) {
            auto* run = qobject_cast<stock::frmAdjustBalanceLocation*>(d);
            choose(run->cboLocation, Pharmacy);
            run->cmdProceed->click();
            return d->result();
        });
        app::shell::updateStockCardBalancePerLocation();
        QCOMPARE(int(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE Balance = 5"))), items);
        QVERIFY(s.prompts.texts().last().startsWith(QLatin1String("Stock card balance update has been completed (")));
    }

    void aFailedRunSaysHowManyWereDone()
    {
        WindowScene s;
        s.item(A);
        s.card(A, QStringLiteral("PU 5 @0"));
        auto* w = s.open<stock::frmAdjustBalanceLocation>(QStringLiteral("frmAdjustBalanceLocation"));
        choose(w->cboLocation, Pharmacy);
        // The first card write fails, so the message counts 0 of 1. EndTime stays unset, and the
        // card keeps the balance it was written with.
        testsupport::failWrites(s.db(), QStringLiteral("tbInvStockCard"), QStringLiteral("UPDATE"));
        w->cmdProceed->click();
        testsupport::stopFailing(s.db(), QStringLiteral("tbInvStockCard"));
        QVERIFY(s.prompts.texts().last().endsWith(QLatin1String("The balances of 0 of 1 items were updated before the error.")));
        QVERIFY(!w->EndTime.isValid());
        QCOMPARE(s.balancesAsWritten(A), QStringLiteral("-999"));
    }
};

// The window tests need a full QApplication, unlike the GUI-less procedure tests.
QTEST_MAIN(TestStockCardWindow)
#include "tst_stock_card_window.moc"
