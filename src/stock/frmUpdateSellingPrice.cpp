/*
 * Drives the selling-price update window. loadWindow fills the location list, then
 * LoadPriceCandidates has the candidates computed into the session's rows and shown through
 * PriceCandidateModel. The user marks rows by typing Y, N or D, by double-click, or by whole
 * location with the include and exclude buttons. The marks live only in the model until Update,
 * which passes every row's mark and run() to applyPriceUpdate, then offers the proof list and
 * closes the window. run() is the one place that turns the price type, the chosen location and the
 * session's settings into the PriceRun that every database step uses.
 */
#include "stock/frmUpdateSellingPrice.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/locations.h"
#include "app/shell/WindowOpener.h"
#include "app/shell/frmAnimate.h"
#include "stock/PriceCandidateModel.h"
#include "stock/price_rules.h"
#include "stock/window_support.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

using app::shell::twips;

namespace {

// One width per grid column in twips, applied by LoadPriceCandidates after each load; a zero hides
// that column instead of sizing it.
const int kWidths[15] = {700, 700, 3800, 900, 900, 900, 900, 1000, 1000, 1200, 2000, 500, 0, 500, 500};

// A label on a filled background, for the legend's exclusion codes; autoFillBackground is what
// makes the Window colour paint at all.
QLabel* swatch(const QColor& colour, const QString& text)
{
    auto* l = new QLabel(text);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    return l;
}

// A bold label in the given text colour, for the legend's font colours.
QLabel* coloured(const QColor& colour, const QString& text)
{
    auto* l = new QLabel(text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmUpdateSellingPrice::frmUpdateSellingPrice(QWidget* parent) : QWidget(parent)
{
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(28);
    lblOutPatient = new QLabel;
    lblOutPatient->setObjectName(QStringLiteral("lblOutPatient"));
    model_ = new PriceCandidateModel(this);
    grdItems = new QTableView;
    grdItems->setObjectName(QStringLiteral("grdItems"));
    grdItems->setModel(model_);
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItems->verticalHeader()->hide();
    // The filter turns typed Y, N and D into marks; see eventFilter.
    grdItems->installEventFilter(this);
    cmdInclude = forms::newButton(QStringLiteral("cmdInclude"), QStringLiteral("Include Location"));
    cmdExclude = forms::newButton(QStringLiteral("cmdExclude"), QStringLiteral("Exclude Location"));
    cmdUpdate = forms::newButton(QStringLiteral("cmdUpdate"), QStringLiteral("&Update"));
    cmdPrint = forms::newButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* legend = new QGroupBox(QStringLiteral("LEGEND"));
    auto* legendLayout = new QGridLayout(legend);
    // The legend asks exclusionBackground and candidateFontColour for its colours; each of the
    // codes 1 to 3 yields a colour, so the dereference has a value.
    legendLayout->addWidget(swatch(*exclusionBackground(QStringLiteral("1")),
                                   QStringLiteral("Excluded in Price Update and  No Mark-up Rate")), 0, 0);
    legendLayout->addWidget(swatch(*exclusionBackground(QStringLiteral("2")), QStringLiteral("Excluded in Price Update")),
                            1, 0);
    legendLayout->addWidget(swatch(*exclusionBackground(QStringLiteral("3")), QStringLiteral("No Mark-up Rate")), 2, 0);
    legendLayout->addWidget(new QLabel(QStringLiteral("FONT COLOR:")), 0, 1);
    // candidateFontColour gives its supply-formula colour for any "Y", and its VAT colour only for
    // "N" with a VAT amount above zero, hence the 0 and the 1 passed here.
    legendLayout->addWidget(coloured(*candidateFontColour(0, QStringLiteral("Y")), QStringLiteral("SUPPLY FORMULA")), 1, 1);
    legendLayout->addWidget(coloured(*candidateFontColour(1, QStringLiteral("N")), QStringLiteral("ITEM WITH VAT")), 2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Location:")));
    top->addWidget(cboLocation);
    top->addStretch(1);
    top->addWidget(cmdInclude);
    top->addWidget(cmdExclude);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral(
        "GuideLine: Use Arrow Keys to Scroll Up/Down. Press 'Y' to update /  'N' to ignore / 'D' to delete")));
    bottom->addStretch(1);
    for (QPushButton* b : {cmdUpdate, cmdPrint, cmdCancel})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblOutPatient);
    layout->addWidget(grdItems, 1);
    layout->addWidget(legend);
    layout->addLayout(bottom);
    resize(twips(15000), twips(7500));

    // loadWindow raises loading_ while the combo is filled, so the fill's index changes do not
    // each recompute candidates.
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            onLocation();
    });
    // Double-click flips Y to N and anything else, D included, to Y.
    connect(grdItems, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        model_->setMark(index.row(), toggledMark(model_->mark(index.row())));
    });
    connect(cmdInclude, &QPushButton::clicked, this, [this] { markLocation(QStringLiteral("Y")); });
    connect(cmdExclude, &QPushButton::clicked, this, [this] { markLocation(QStringLiteral("N")); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { update(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { forms::closeWindow(this); });
    // An empty value is not "OUT", so a new window carries the in-patient caption until the opener
    // sets the property.
    setUpdateInOut({});
}

void frmUpdateSellingPrice::setUpdateInOut(const QString& value)
{
    updateInOut_ = value;
    setWindowTitle(outPatient() ? QStringLiteral("Update Selling Price - Out Patient")
                                : QStringLiteral("Update Selling Price - In Patient"));
}

void frmUpdateSellingPrice::loadWindow()
{
    // The two price types open their frames at different offsets.
    app::placeFrameWhenShown(this, outPatient() ? QPoint(twips(30), twips(30)) : QPoint(twips(100), twips(100)));
    loading_ = true;
    // The candidates are loaded once below, after the guard is down and LocationID holds the first
    // chosen code.
    app::LoadLocation(cboLocation, true, true, true, false, true);
    loading_ = false;
    LocationID = app::comboCode(cboLocation);
    lblOutPatient->setText(QStringLiteral("List of Items Subject for Price Increase:"));
    LoadPriceCandidates();
}

PriceRun frmUpdateSellingPrice::run() const
{
    const app::Session& s = app::session();
    PriceRun r;
    // Every step of one load and one update uses this key: compute writes the candidate rows under
    // it, the loads read them back and recordQueued joins on it.
    r.sessionKey = app::ReportSessionKey();
    r.priceType = outPatient() ? QStringLiteral("O") : QStringLiteral("I");
    r.locationId = app::comboCode(cboLocation);
    // The rounding step is chosen by price type from the session settings.
    r.step = Money::fromDouble(outPatient() ? s.settings.OutPatientRounding : s.settings.InPatientRounding);
    r.vatPercent = s.hospital.VAT;
    r.isListCost = s.hospital.isListCost;
    r.isCanConvert = s.hospital.IsCanConvert;
    return r;
}

void frmUpdateSellingPrice::LoadPriceCandidates()
{
    std::vector<db::Row> rows;
    // guarded reports any failure and returns false; rows then stays empty, and the grid is
    // cleared and disabled below rather than left showing the previous location's candidates.
    const bool loaded = app::guarded(
        [&] {
            const app::WaitCursor wait;
            const PriceRun r = run();
            db::Database& db = app::session().database();
            // Compute comes first: it replaces the session's candidate rows for this price type,
            // and the load that follows reads only what it wrote.
            app::runWithBusyWindow([&] { sp_Inv_ComputeSellingPrice(db, r); }, this);
            rows = outPatient() ? sp_Inv_LoadSellingPriceOut(db, r.sessionKey, r.locationId)
                                : sp_Inv_LoadSellingPriceIn(db, r.sessionKey, r.locationId);
        },
        {}, this);
    // An empty result and a failure end alike: no rows, and the grid, Update and Print disabled.
    const bool any = loaded && !rows.empty();
    model_->setRows(any ? std::move(rows) : std::vector<db::Row>{});
    for (QWidget* w : {static_cast<QWidget*>(grdItems), static_cast<QWidget*>(cmdUpdate),
                       static_cast<QWidget*>(cmdPrint)})
        w->setEnabled(any);
    // The column layout is reapplied after every setRows; the 15 here must match the length of
    // kWidths.
    for (int c = 0; c < 15; ++c) {
        grdItems->setColumnHidden(c, kWidths[c] == 0);
        if (kWidths[c] > 0)
            grdItems->setColumnWidth(c, twips(kWidths[c]));
    }
    app::FitGridColumns(grdItems);
    // eventFilter needs a current row; without one, typed marks are ignored, so the cursor starts
    // on the first row.
    if (any)
        grdItems->setCurrentIndex(model_->index(0, 0));
}

void frmUpdateSellingPrice::onLocation()
{
    // An empty code from checkedLocation leaves the grid as it was, while LocationID is still
    // cleared.
    const QString code = checkedLocation(cboLocation);
    LocationID = code;
    if (!code.isEmpty())
        LoadPriceCandidates();
}

bool frmUpdateSellingPrice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdItems && event->type() == QEvent::KeyPress) {
        // Lower case works because markForKey upper-cases; any other key returns false so the view
        // still handles arrows and navigation.
        const QString mark = markForKey(static_cast<QKeyEvent*>(event)->text());
        const int row = grdItems->currentIndex().row();
        if (mark.isEmpty() || row < 0)
            return false;
        model_->setMark(row, mark);
        // After marking, the cursor moves down a row in the same column and stays put on the last
        // row, so a column of marks can be typed in one run.
        if (row + 1 < model_->rowCount())
            grdItems->setCurrentIndex(model_->index(row + 1, grdItems->currentIndex().column()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmUpdateSellingPrice::markLocation(const QString& mark)
{
    // Every row whose location column equals the combo's code gets the mark; rows of other
    // locations keep theirs.
    const QString code = app::comboCode(cboLocation);
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->text(r, PriceCandidateModel::LocationColumn) == code)
            model_->setMark(r, mark);
}

void frmUpdateSellingPrice::update()
{
    if (app::Prompt::message(QStringLiteral("Are  you sure you want to update selling price now?"), {},
                             app::Prompt::Icon::Warning, app::Prompt::Buttons::YesNo, this)
        != app::Prompt::Answer::Yes)
        return;
    std::vector<PriceMark> marks;
    // Every row is passed, N rows included; applyPriceUpdate keeps only Y and D.
    marks.reserve(size_t(model_->rowCount()));
    for (int r = 0; r < model_->rowCount(); ++r)
        marks.push_back({model_->text(r, PriceCandidateModel::LocationColumn),
                         model_->text(r, PriceCandidateModel::CodeColumn), model_->mark(r)});
    // -1 remains only when guarded caught a failure, since applyPriceUpdate returns zero or the
    // count it queued.
    int queued = -1;
    app::guarded(
        [&] {
            const app::WaitCursor wait;
            queued = applyPriceUpdate(app::session().database(), run(),
                                      app::session().CurrentUser->EmployeeCode(), marks);
        },
        {}, this);
    if (queued < 0)
        return; // the error is shown; queue, change list and prices are as they were
    if (queued == 0) {
        app::Prompt::message(QStringLiteral("No item to update..."), {}, app::Prompt::Icon::None,
                             app::Prompt::Buttons::Ok, this);
        return;
    }
    if (app::Prompt::message(QStringLiteral("Price update completed. Do you want to print prooflist?"), {},
                             app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo, this)
        == app::Prompt::Answer::Yes) {
        const QString today = monthFirst(QDate::currentDate());
        app::guarded(
            [&] {
                app::PrintPriceIncreaseProofList(app::comboCode(cboLocation), outPatient() ? QStringLiteral("O")
                                                                                           : QStringLiteral("I"),
                                                 today, today, cboLocation->currentText());
            },
            {}, this);
    }
    // The window closes after any completed update, printed or not; a declined prompt or a failure
    // returned earlier and leaves it open.
    forms::closeWindow(this);
}

void frmUpdateSellingPrice::print()
{
    app::guarded(
        [&] {
            const app::WaitCursor wait;
            const QString code = app::comboCode(cboLocation);
            // Both report parameters get the same location code.
            app::PrepareReport(outPatient() ? QStringLiteral("rptPriceIncrease.rpt")
                                            : QStringLiteral("rptPriceIncreaseIN.rpt"),
                               {code, code});
            app::ShowReport(false, QStringLiteral("Selling Price Update"));
        },
        {}, this);
}


} // namespace stock
