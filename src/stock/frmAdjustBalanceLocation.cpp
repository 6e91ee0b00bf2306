/*
 * Rewrites the stock-card balances of every item at one chosen location, in lots of ChunkItems
 * items. loadWindow fills the location list and resets the progress widgets. proceed lists the
 * location's items, passes each lot to movements::rewriteBalances, and updates the bar, labels and
 * elapsed time between lots. running_ and cancelled_ are shared by proceed and reject, so a Cancel
 * during a run only asks the loop to stop. finish ends every run by closing the dialog, with a
 * message after an error or a cancel.
 */
#include "stock/frmAdjustBalanceLocation.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "app/shell/StockCardBalance.h"
#include "movements/Balances.h"
#include "stock/stock_procedures.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace stock {

namespace {

// Statements of a run may take long on a big location.
constexpr int RunTimeoutSeconds = 600;

QLabel* namedLabel(const QString& name)
{
    auto* l = new QLabel;
    l->setObjectName(name);
    return l;
}

} // namespace

frmAdjustBalanceLocation::frmAdjustBalanceLocation(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Update Stock Card Balance (Per Location)"));
    // No caption bar buttons: a run ends by itself or through "&Cancel".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* title = new QLabel(QStringLiteral("Update Stock Card Transaction Balances"));
    title->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    lblLocation = namedLabel(QStringLiteral("lblLocation"));
    lblItem = namedLabel(QStringLiteral("lblItem"));
    pb = new QProgressBar;
    pb->setObjectName(QStringLiteral("pb"));
    lblPercent = namedLabel(QStringLiteral("lblPercent"));
    lblTime = namedLabel(QStringLiteral("lblTime"));
    // Fires every second to refresh the elapsed time; it starts only once the location turns out
    // to have items.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(28);
    cmdProceed = forms::newButton(QStringLiteral("cmdProceed"), QStringLiteral("&Proceed"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* progress = new QFormLayout;
    progress->addRow(QStringLiteral("Location:"), lblLocation);
    progress->addRow(QStringLiteral("Item    :"), lblItem);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Location")));
    choice->addWidget(cboLocation, 1);
    choice->addWidget(cmdProceed);
    choice->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(progress);
    layout->addWidget(pb);
    layout->addWidget(lblPercent);
    layout->addWidget(lblTime);
    layout->addLayout(choice);

    connect(Timer1, &QTimer::timeout, this, [this] { showElapsed(); });
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] {
        // The location check runs only on a user's choice: it is skipped while loadWindow fills
        // the list and when the entry has no code.
        if (loading_ || app::comboCode(cboLocation).isEmpty())
            return;
        bool stockLocation = false;
        app::ValidateLocation(cboLocation, stockLocation, true);
    });
    connect(cmdProceed, &QPushButton::clicked, this, [this] { proceed(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdjustBalanceLocation::reject);
}

void frmAdjustBalanceLocation::loadWindow()
{
    loading_ = true;
    // loading_ is raised around the fill so the index changes it causes do not trigger the
    // location check.
    app::LoadLocation(cboLocation, true, true, true, false, true);
    loading_ = false;
    Timer1->stop();
    // A range of 0 to 1 at 0 shows an empty bar until the item count is known.
    pb->setRange(0, 1);
    pb->setValue(0);
    for (QLabel* l : {lblLocation, lblItem, lblPercent, lblTime})
        l->clear();
    lblTime->hide();
    cboLocation->setEnabled(true);
    cmdProceed->setEnabled(true);
}

void frmAdjustBalanceLocation::reject()
{
    // Both the Cancel button and the Escape key reach here; during a run they only raise the flag,
    // and the dialog stays open until the loop ends.
    if (running_) {
        cancelled_ = true; // the run stops after the lot it is on
        return;
    }
    QDialog::reject();
}

void frmAdjustBalanceLocation::showElapsed()
{
    // Before the first run StartTime is invalid, so no time is shown.
    if (!StartTime.isValid())
        return;
    lblTime->setText(QStringLiteral("Time: ") + app::shell::formatElapsed(StartTime.secsTo(QDateTime::currentDateTime())));
    lblTime->show();
}

void frmAdjustBalanceLocation::finish(const QString& message)
{
    Timer1->stop();
    running_ = false;
    if (!message.isEmpty())
        app::Prompt::message(message, QStringLiteral("Message"), app::Prompt::Icon::Information,
                             app::Prompt::Buttons::Ok, this);
    // The dialog closes as accepted on success, cancel and error alike; an empty message closes it
    // silently.
    done(QDialog::Accepted);
}

void frmAdjustBalanceLocation::proceed()
{
    const QString locationId = app::comboCode(cboLocation);
    // With no location chosen, the user is told and nothing is disabled or run.
    if (locationId.isEmpty()) {
        app::Prompt::message(QStringLiteral("Please select location to update."), QStringLiteral("Message"),
                             app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    db::Database& db = app::session().database();
    running_ = true;
    cancelled_ = false;
    cboLocation->setEnabled(false);
    cmdProceed->setEnabled(false);
    lblPercent->setText(QStringLiteral("Initializing..."));
    // The repaint shows "Initializing..." and the disabled controls before the item list query
    // holds the thread.
    repaint();
    const int timeout = db.commandTimeout();
    // The longer timeout holds for the whole run, and the earlier one is restored after success,
    // cancel or error alike, because the catch keeps every exception inside the block.
    db.setCommandTimeout(RunTimeoutSeconds);
    int done = 0, total = 0;
    QString failure;
    {
        // The wait cursor is scoped to this block, so it is gone before finish shows its message.
        const app::WaitCursor wait;
        try {
            const std::vector<db::Row> pairs = sp_Inv_List_ItemsAndLocation_PerLocation(db, locationId);
            total = int(pairs.size());
            if (total > 0) {
                pb->setRange(0, total);
                pb->setValue(0);
                StartTime = QDateTime::currentDateTime();
                Timer1->start();
                // With 120 items and a lot size of 50, the lots are items 0–49, 50–99 and 100–119,
                // and done steps to 50, 100 and 120.
                while (done < total) {
                    lblLocation->setText(QLatin1Char(' ') + pairs[size_t(done)].text(QStringLiteral("Location")));
                    lblItem->setText(QLatin1Char(' ') + pairs[size_t(done)].text(QStringLiteral("Description")));
                    showElapsed();
                    // The window repaints and "&Cancel" is heard between lots.
                    QApplication::processEvents();
                    // The flag is read after processEvents, so a click during one lot stops the
                    // loop before the next one starts; the lots already rewritten stay counted in
                    // done.
                    if (cancelled_)
                        break;
                    const int end = std::min(total, done + ChunkItems);
                    QStringList items;
                    for (int i = done; i < end; ++i)
                        items << pairs[size_t(i)].text(QStringLiteral("Code"));
                    movements::rewriteBalances(db, {locationId, items});
                    done = end;
                    pb->setValue(done);
                    // Two decimals: 100 of 300 items reads "Updating balances 33.33 %".
                    lblPercent->setText(QStringLiteral("Updating balances %1 %")
                                            .arg(QString::number(100.0 * done / total, 'f', 2)));
                }
                // EndTime is set only when every item was reached.
                if (done == total)
                    EndTime = QDateTime::currentDateTime();
            }
        } catch (...) {
            // Any exception ends the loop, and done keeps the items in the lots finished before
            // it.
            failure = app::describeException(std::current_exception());
        }
    }
    db.setCommandTimeout(timeout);
    // A location with no items has done equal to total at 0, so the dialog closes at once with no
    // message.
    if (!failure.isEmpty())
        finish(QStringLiteral("%1\n\nThe balances of %2 of %3 items were updated before the error.")
                   .arg(failure)
                   .arg(done)
                   .arg(total));
    else if (done < total)
        finish(QStringLiteral("Balance update cancelled. The balances of %1 of %2 items were updated.")
                   .arg(done)
                   .arg(total));
    else
        finish({});
}

} // namespace stock
