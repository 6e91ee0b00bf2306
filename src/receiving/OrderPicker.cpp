/*
 * A dialog that lists purchase orders in one grid and follows moves, clicks and keys in it.
 * LoadOpenPOList chooses the EP or regular list from the members EP, SupplierID, LocationID and
 * PONumber. showOrders then runs that query, rebuilds the grid and enables the controls. Each
 * change of current row, and each focus on the grid, calls LoadPOLines with the record number from
 * column 5. Keys and viewport resizes reach eventFilter only after watchKeys has installed it on
 * the children.
 */
#include "receiving/OrderPicker.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/grid_helpers.h"
#include "receiving/order_lists.h"
#include "receiving/receiving_procedures.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace receiving {

// listColumns_ gives the column count that the format string lays out, and hiddenColumn_ is the
// one column that sizeColumns hides each time it runs.
OrderPicker::OrderPicker(const QString& name, const QString& caption, int listColumns, int hiddenColumn,
                         QWidget* parent)
    : QDialog(parent), listColumns_(listColumns), hiddenColumn_(hiddenColumn)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));

    fraPO = new QGroupBox(QStringLiteral("&List of P.O.'s"));
    fraPO->setObjectName(QStringLiteral("fraPO"));
    flexMSHList = new QTableWidget(0, 0);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSHList->setSelectionMode(QAbstractItemView::SingleSelection);
    flexMSHList->verticalHeader()->hide();
    flexMSHList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    (new QVBoxLayout(fraPO))->addWidget(flexMSHList);
    cmdRefresh = forms::newButton(QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh List"));
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&Select P.O."));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    app::TrackGridCurrentCell(flexMSHList);
    app::KeepGridColumnsFitted(flexMSHList);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadOpenPOList(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { selectOrder(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Each move in the list shows the lines of the order under the cursor.
    connect(flexMSHList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            LoadPOLines(currentRecordText());
    });
    connect(flexMSHList, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double-click in the grid selects only when no order number is set and OK is enabled.
        if (PONumber.isEmpty() && cmdOK->isEnabled())
            selectOrder();
    });
}

QString OrderPicker::currentRecordText() const
{
    const int row = flexMSHList->currentRow();
    // Column 5 holds RecordNumber in the format string. With no current row the result is empty
    // text.
    return row >= 0 ? cellText(flexMSHList, row, 5) : QString();
}

void OrderPicker::LoadOpenPOList()
{
    showOrders([this] {
        db::Database& db = app::session().database();
        return EP ? sp_Inv_ListPO_EP(db, SupplierID, LocationID, PONumber)
                  : sp_Inv_ListPO(db, SupplierID, LocationID, PONumber);
    });
}

void OrderPicker::showOrders(const std::function<std::vector<db::Row>()>& query)
{
    // Repainting is off while the grid is rebuilt and is turned back on as the last step.
    flexMSHList->setUpdatesEnabled(false);
    std::vector<db::Row> rows;
    // rows is assigned only when the query returns, so a failed query leaves an empty list and the
    // disabled controls that follow from it.
    app::guarded([&] { rows = query(); }, {}, this);
    {
        // Signals are blocked while the grid is cleared and cell (0,0) is set, so
        // currentCellChanged does not load lines mid-rebuild. The lines are loaded once,
        // explicitly, afterwards.
        const QSignalBlocker quiet(flexMSHList);
        FormatPOListGrid();
        fillRows(flexMSHList, rows, orderListColumns());
        if (!rows.empty())
            flexMSHList->setCurrentCell(0, 0);
    }
    flexMSHList->setEnabled(!rows.empty());
    // With no orders, OK stays enabled only when selectsWithoutOrders allows it.
    cmdOK->setEnabled(!rows.empty() || selectsWithoutOrders());
    // This also runs for an empty list, with empty text.
    LoadPOLines(currentRecordText());
    app::SetGridCellColor(flexMSHList, true);
    flexMSHList->setUpdatesEnabled(true);
}

void OrderPicker::FormatPOListGrid()
{
    flexMSHList->clear();
    flexMSHList->setRowCount(0);
    setFormatString(flexMSHList,
                    QStringLiteral("<P.O. # |<P.O. Date |>Total |<R.I.V # |<R.I.V Date |<RecordNumber |<Invoice # |"
                                   "<Remarks"),
                    listColumns_);
    sizeColumns();
}

void OrderPicker::sizeColumns()
{
    // Each column gets a seventh of the viewport and column 7 (Remarks) gets two: a 700-pixel
    // viewport gives 100 each and 200 for Remarks.
    const int w = qRound(flexMSHList->viewport()->width() / 7.0);
    for (int c = 0; c < flexMSHList->columnCount(); ++c)
        flexMSHList->setColumnWidth(c, c == 7 ? 2 * w : w);
    flexMSHList->setColumnHidden(hiddenColumn_, true);
    app::FitGridColumns(flexMSHList);
}

void OrderPicker::watchKeys()
{
    // Filters go on the viewports too, because resize, show and mouse events of a grid arrive at
    // its viewport rather than the grid.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    for (QAbstractScrollArea* grid : findChildren<QAbstractScrollArea*>())
        grid->viewport()->installEventFilter(this);
}

bool OrderPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Only a resize or show of a grid's own viewport re-fits the columns. The event is still
    // passed on, not consumed.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        const auto* grid = qobject_cast<QAbstractScrollArea*>(watched->parent());
        if (grid && grid->viewport() == watched)
            sizeColumns();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Enter is taken only in the grid. It is consumed even when OK is disabled, so it never
        // reaches a default button. Escape from any watched child closes the dialog.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == flexMSHList) {
            if (cmdOK->isEnabled())
                selectOrder();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == flexMSHList) {
        // Every load of the lines starts afresh.
        LoadPOLines(currentRecordText());
    }
    return QDialog::eventFilter(watched, event);
}

// This catches Escape when the dialog itself, rather than a filtered child, has the key.
void OrderPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A double-click on the dialog itself selects whenever OK is enabled, without the empty-PONumber
// condition that the grid's double-click has.
void OrderPicker::mouseDoubleClickEvent(QMouseEvent* event)
{
    QDialog::mouseDoubleClickEvent(event);
    if (cmdOK->isEnabled())
        selectOrder();
}

} // namespace receiving
