/*
 * Shows a read-only query of requisition lines for one location over a date range, narrowed by a
 * search text. PRQueryModel, a ListingModel subclass, formats the two date columns and paints each
 * row's background from its PO number and Complete columns. loadWindow fills the location combo
 * and both dates with loading_ set, so the change handlers stay quiet, and then runs a single
 * Search. Search always reads locationId_, the last location that passed ValidateLocation, rather
 * than whatever the combo shows. The search box's event filter turns Enter into a search and Down
 * into a move to the grid.
 */
#include "requisitions/frmPRQuery.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/ListingModel.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "requisitions/requisition_procedures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace requisitions {

// The legend swatches and the model's row backgrounds both use these colours, so a row and its
// legend entry always match.
const QColor frmPRQuery::WithOrder(192, 255, 192);
const QColor frmPRQuery::Complete(255, 192, 192);

namespace {

// These are indexes into the query's rows and follow the header order that Search sets: 1 is
// Description, 2 RIV Date, 5 PO #, 6 PO Date and 8 Complete.
enum QueryColumn { QueryDescription = 1, QueryRIVDate = 2, QueryPONumber = 5, QueryPODate = 6, QueryComplete = 8 };

} // namespace

// The query's rows as read, the dates shown as dates, each line in the
// colour of its progress.
class PRQueryModel : public forms::ListingModel {
public:
    using ListingModel::ListingModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // A null date shows as an empty cell. Any other date is converted with db::fromDb and
        // shown as month/day/year.
        if (role == Qt::DisplayRole && (index.column() == QueryRIVDate || index.column() == QueryPODate)) {
            const QVariant v = valueAt(index.row(), index.column());
            return v.isNull() ? QString() : db::fromDb(v).toString(QStringLiteral("MM/dd/yyyy"));
        }
        // Any non-empty text in Complete gives the Complete colour, even when the row also has a
        // PO number. A row with neither returns an empty QVariant and keeps the view's default
        // background.
        if (role == Qt::BackgroundRole) {
            // Complete wins over ordered.
            if (!textAt(index.row(), QueryComplete).isEmpty())
                return frmPRQuery::Complete;
            if (!textAt(index.row(), QueryPONumber).isEmpty())
                return frmPRQuery::WithOrder;
            return {};
        }
        // All other roles and columns come from ListingModel unchanged.
        return ListingModel::data(index, role);
    }
};

frmPRQuery::frmPRQuery(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPRQuery"));
    setWindowTitle(QStringLiteral("PR Query"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumWidth(220);
    auto* fraLocation = new QGroupBox(QStringLiteral("&Location"));
    (new QHBoxLayout(fraLocation))->addWidget(cboLocation);

    txtSearch = forms::newBox(QStringLiteral("txtSearch"), 50);
    app::UpperCaseKeys::installOn(txtSearch);
    cmdSearch = forms::newButton(QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    auto* fraSearch = new QGroupBox(QStringLiteral("&Search"));
    auto* inSearch = new QHBoxLayout(fraSearch);
    inSearch->addWidget(txtSearch, 1);
    inSearch->addWidget(cmdSearch);

    dpStart = forms::newDateBox(QStringLiteral("dpStart"));
    dpEnd = forms::newDateBox(QStringLiteral("dpEnd"));
    auto* fraDates = new QGroupBox(QStringLiteral("&Date Range"));
    auto* inDates = new QHBoxLayout(fraDates);
    inDates->addWidget(new QLabel(QStringLiteral("from")));
    inDates->addWidget(dpStart);
    inDates->addWidget(new QLabel(QStringLiteral("to")));
    inDates->addWidget(dpEnd);

    model_ = new PRQueryModel(this);
    grdDetails = forms::newGrid(QStringLiteral("grdDetails"), model_);
    // Without a stretching last section, the widths set by resizeColumnsToContents after each
    // search stay as they were computed.
    grdDetails->horizontalHeader()->setStretchLastSection(false);
    auto* fraReport = new QGroupBox(QStringLiteral("&Report"));
    (new QVBoxLayout(fraReport))->addWidget(grdDetails);

    auto* legend = new QHBoxLayout;
    // Each legend entry is a swatch, its caption and a gap. The white entry stands for rows that
    // get no background from the model.
    for (const auto& [colour, caption] : {std::pair{QColor(Qt::white), "PR with no PO"},
                                          std::pair{WithOrder, "PR with PO"},
                                          std::pair{Complete, "Complete"}}) {
        legend->addWidget(forms::newSwatch(colour, 4));
        legend->addWidget(new QLabel(QLatin1String(caption)));
        legend->addSpacing(16);
    }
    legend->addStretch(1);
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    legend->addWidget(cmdClose);

    auto* top = new QHBoxLayout;
    top->addWidget(fraLocation);
    top->addWidget(fraSearch, 1);
    top->addWidget(fraDates);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraReport, 1);
    layout->addLayout(legend);
    resize(1100, 560);

    // The filter below selects the text on focus and turns Enter and Down into actions.
    txtSearch->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeWindow(); });
    // A new combo choice is checked in locationChanged before any search uses it.
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] { locationChanged(); });
    // Both date boxes search as soon as they change, unless loading_ is set. That way loadWindow's
    // two setDate calls do not start two searches of their own.
    for (QDateEdit* d : {dpStart, dpEnd})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!loading_)
                Search();
        });
}

void frmPRQuery::loadWindow()
{
    // While loading_ is set, the combo and date handlers return without searching.
    loading_ = true;
    const app::Session& s = app::session();
    app::LoadLocation(cboLocation, true, true, true, false, false);
    // The default location is taken straight from the combo, because locationChanged skips its
    // check while loading_ is set.
    locationId_ = app::comboCode(cboLocation);
    // The server's date is used when the session has a valid one, otherwise the local clock. Only
    // dpStart is capped at that day.
    const QDate today = s.ServerDate.isValid() ? s.ServerDate.date() : QDate::currentDate();
    dpStart->setMaximumDate(today);
    dpStart->setDate(today);
    dpEnd->setDate(today);
    model_->clear();
    loading_ = false;
    Search();
}

void frmPRQuery::Search()
{
    // WaitCursor is a local object, so the wait cursor covers the query and grid refresh and goes
    // away on every return.
    app::WaitCursor wait;
    std::vector<db::Row> rows;
    // If guarded reports a failure, the method returns before setRows, and the grid keeps the rows
    // it already showed.
    if (!app::guarded(
            [&] {
                rows = sp_Inv_PRQuery(app::session().database(), locationId_, dpStart->date(), dpEnd->date(),
                                      txtSearch->text());
            },
            {}, this))
        return;
    const QStringList headers{QStringLiteral("RIV #"),     QStringLiteral("Description"), QStringLiteral("RIV Date"),
                              QStringLiteral("Item Code"), QStringLiteral("Qty"),         QStringLiteral("PO #"),
                              QStringLiteral("PO Date"),   QStringLiteral("PO Qty"),      QStringLiteral("Complete")};
    // Repainting is held off while the model is replaced and the columns are resized, then turned
    // back on once.
    grdDetails->setUpdatesEnabled(false);
    // What another search found is never left standing as this one's.
    model_->setRows(headers, std::move(rows));
    grdDetails->resizeColumnsToContents();
    // The description column is at least 3200 / 15 = 213 pixels wide. Content wider than that
    // keeps the wider width from resizeColumnsToContents.
    grdDetails->setColumnWidth(QueryDescription, std::max(3200 / 15, grdDetails->columnWidth(QueryDescription)));
    // The first row becomes current only when the search found rows.
    if (model_->rowCount() > 0)
        grdDetails->setCurrentIndex(model_->index(0, 0));
    grdDetails->setUpdatesEnabled(true);
}

void frmPRQuery::locationChanged()
{
    if (loading_)
        return;
    QString code;
    bool stock = false;
    // ValidateLocation returns the code to search with. On refusal the combo goes back to
    // locationId_, and no search runs.
    if (!app::ValidateLocation(app::comboCode(cboLocation), code, stock, true)) {
        // A location refused goes back to the one searched.
        loading_ = true;
        app::selectComboCode(cboLocation, locationId_);
        loading_ = false;
        return;
    }
    locationId_ = code;
    Search();
}

void frmPRQuery::closeWindow()
{
    // Inside an MDI area the sub-window is closed. Otherwise the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

bool frmPRQuery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch) {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(txtSearch, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter is consumed, so it does nothing in the box except start the search.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Search();
                return true;
            }
            if (key == Qt::Key_Down) {
                grdDetails->setFocus();
                return true;
            }
        }
    }
    // All other events and watched objects go to QWidget's handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace requisitions
