/*
 * Lists an item's earlier costs, as returned by sp_Inv_ListCost, in a four-column grid whose model
 * formats the date and cost columns. loadWindow sets the title, fetches the rows, sizes the
 * columns from the grid's laid-out width, makes the first row current and resets ListCost. Select
 * reads the cost in the current row into ListCost and accepts. Close rejects, leaving the 0 set by
 * loadWindow.
 */
#include "purchasing/frmCost.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/ListingModel.h"
#include "app/forms/form_helpers.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/number_text.h"
#include "purchasing/purchasing_procedures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace purchasing {

namespace {

// The costs with their dates shown as dates and the costs to four decimals.
class CostModel : public forms::ListingModel {
public:
    using ListingModel::ListingModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.isValid()) {
            const QVariant v = valueAt(index.row(), index.column());
            // Null cells show blank instead of going through the date or number conversion.
            if (v.isNull())
                return QString();
            if (index.column() == 1)
                return db::fromDb(v).toString(QStringLiteral("MM/dd/yyyy"));
            if (index.column() == frmCost::CostColumn)
                return app::formatMask(v.toDouble(), QStringLiteral("#,##0.0000"));
        }
        // Costs are right-aligned so their four decimals line up.
        if (role == Qt::TextAlignmentRole && index.column() == frmCost::CostColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return ListingModel::data(index, role);
    }
};

} // namespace

frmCost::frmCost(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCost"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    model_ = new CostModel(this);
    flexMSH = forms::newGrid(QStringLiteral("flexMSH"), model_);
    // No selection is drawn; the current cell tracked here is what select reads.
    flexMSH->setSelectionMode(QAbstractItemView::NoSelection);
    app::TrackGridCurrentCell(flexMSH);
    cmdSelect = forms::newButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flexMSH);
    layout->addLayout(buttons);
    setFixedSize(7000 / 15, 4000 / 15);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCost::loadWindow()
{
    setWindowTitle(Description.isEmpty() ? QLatin1String(Caption)
                                         : QStringLiteral("%1 ( %2 )").arg(QLatin1String(Caption), Description));
    std::vector<db::Row> rows;
    // If the call throws before assigning, rows stays empty and the grid shows only its headers.
    app::guarded([&] { rows = sp_Inv_ListCost(app::session().database(), ItemID); }, {}, this);
    model_->setRows({QStringLiteral("RR #"), QStringLiteral("Date"), QStringLiteral("Supplier"), QStringLiteral("Cost")},
                    std::move(rows));
    // Four columns 300 twips narrower than the grid together.
    layout()->activate();
    // For example, a width of 450 gives fifth 90, and the columns become 226, 90, 57 and 57,
    // totalling 430: 20 pixels, or 300 twips, short of the grid.
    const int fifth = qRound(flexMSH->width() / 5.0);
    flexMSH->setColumnWidth(1, fifth);
    flexMSH->setColumnWidth(0, 2 * fifth + 700 / 15);
    flexMSH->setColumnWidth(2, fifth - 500 / 15);
    flexMSH->setColumnWidth(3, fifth - 500 / 15);
    // Making the first row current lets Select pick it without a click.
    if (model_->rowCount() > 0)
        flexMSH->setCurrentIndex(model_->index(0, 0));
    // Resetting here means a Close after an earlier Select still hands back 0.
    ListCost = 0;
}

void frmCost::select()
{
    const QModelIndex current = flexMSH->currentIndex();
    // With no current cell the result is 0, the same as closing.
    ListCost = current.isValid() ? model_->valueAt(current.row(), CostColumn).toDouble() : 0;
    accept();
}

} // namespace purchasing
