/*
 * Shows a list of documents in a grid beside a column of option buttons, leaving the listing,
 * display texts, colours, rights and option handlers to a derived window. The grid's model extends
 * ListingModel with per-column text, alignment and colour callbacks and a mark in the current
 * row's first cell. Clicking an option runs its handler and then reloads the list as the session's
 * RefreshDocumentList flag and the option decide. Losing activation and being activated again
 * reloads it on the same row, unless an option is still running. Opening and closing each save a
 * user log entry when the derived window supplies its text.
 */
#include "app/forms/DocumentListWindow.h"

#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/forms/ListingModel.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"
#include "app/shared/grid_helpers.h"
#include "app/shell/WindowOpener.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace forms {

using app::shell::twips;

// The stored rows with the list's own display texts, alignment and colours.
class DocumentListModel : public ListingModel {
public:
    using ListingModel::ListingModel;

    // Both callbacks are set by the window's constructor before the grid gets the model; data()
    // calls them without a check.
    std::function<QString(int, const QVariant&)> text;
    std::function<QColor(int, int)> colour;
    QList<int> centred;
    QList<int> right;
    // When non-empty, this text replaces the first cell of currentRow only; currentRow is -1 when
    // no row is current.
    QString currentMark;
    int currentRow = -1;
    // Set when the listing returned no rows: the model then holds one blank placeholder row so the
    // headings still show, with blank texts and no colours.
    bool empty = false;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            if (empty)
                return QString();
            // For example, with currentRow 3 and a mark set, cell (3, 0) shows the mark instead of
            // its stored value, while every other row's first cell shows its value.
            if (index.column() == 0 && index.row() == currentRow && !currentMark.isEmpty())
                return currentMark;
            return text(index.column(), valueAt(index.row(), index.column()));
        case Qt::BackgroundRole:
            if (!empty)
                if (const QColor c = colour(index.row(), index.column()); c.isValid())
                    return c;
            return {};
        case Qt::TextAlignmentRole:
            if (centred.contains(index.column()))
                return int(Qt::AlignCenter);
            if (right.contains(index.column()))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            // Any other role is answered by ListingModel unchanged.
            return ListingModel::data(index, role);
        }
    }
};

DocumentListWindow::DocumentListWindow(const Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape)
{
    // A fixed child window of the main window, without minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Only the indices listed in shape.buttons get a button. setButtonStates tests Print, Post,
    // Refresh and Exit for null but uses New, Edit and Delete directly, so every list must include
    // those three.
    QGroupBox* options = newOptionsFrame(shape.buttons, cmdOptions);
    for (const auto& [index, caption] : shape.buttons) {
        // A copy of the structured binding, because a lambda cannot capture a structured binding
        // directly in C++17.
        const int i = index;
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { clickOption(i); });
    }

    model_ = new DocumentListModel(this);
    model_->text = [this](int column, const QVariant& value) { return displayText(column, value); };
    model_->colour = [this](int row, int column) { return cellColour(row, column); };
    grid_ = newGrid(shape.gridName, model_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                model_->currentRow = now.isValid() ? now.row() : -1;
                for (const QModelIndex& i : {before, now})
                    if (i.isValid())
                        emit model_->dataChanged(model_->index(i.row(), 0), model_->index(i.row(), 0));
            });
    grid_->setWordWrap(false);
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this] { clickOption(Edit); });

    fraList_ = new QGroupBox(shape.listCaption);
    fraList_->setObjectName(QStringLiteral("fraList"));
    auto* inList = new QVBoxLayout(fraList_);
    inList->addWidget(grid_);
    footer_ = new QHBoxLayout;
    inList->addLayout(footer_);

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(fraList_, 1);
    resize(twips(14000), twips(6000));
}

void DocumentListWindow::loadWindow()
{
    // A failure to save the log entry is shown by guarded() but does not stop the window loading.
    app::guarded(
        [this] {
            if (const QString text = openLogText(); !text.isEmpty())
                app::SaveUserLog(text);
        },
        {}, this);
    onLoad();
    const Rights r = rights();
    // With rights in force, New also needs the create right; without them only canOpenEntries()
    // decides.
    if (r.on)
        cmdOptions[New]->setEnabled(r.create && canOpenEntries());
    else
        cmdOptions[New]->setEnabled(canOpenEntries());
    cmdOptions[Edit]->setEnabled(true);
    cmdOptions[Delete]->setEnabled(mayDelete());
    LoadEntries(true);
}

void DocumentListWindow::LoadEntries(bool keepCurrent)
{
    // The key value of the row current before the reload, used afterwards to select the same
    // document again; null when no key column is configured or the list had no rows.
    const QVariant current = keepCurrent && shape_.keyColumn >= 0 ? cellValue(shape_.keyColumn) : QVariant();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<db::Row> rows;
    QStringList headers;
    const bool read = app::guarded(
        [&] {
            db::Database& db = app::session().database();
            const Listing l = entries(db.dialect());
            headers = l.headers;
            rows = db.select(l.sql, l.params);
        },
        {}, this);
    // On a read failure the grid, hasRows_ and the buttons keep their previous state; only the
    // cursor is restored.
    if (!read) {
        QApplication::restoreOverrideCursor();
        return;
    }
    hasRows_ = !rows.empty();
    setButtonStates();

    grid_->setUpdatesEnabled(false);
    model_->centred = centredColumns();
    model_->right = rightAlignedColumns();
    model_->currentMark = currentRowMark();
    model_->currentRow = -1;
    model_->empty = !hasRows_;
    // The placeholder row is never a document: empty blanks it and the grid is disabled below.
    if (!hasRows_) {
        // The heading row and one blank row.
        rows.emplace_back(headers, QVariantList(headers.size()));
    }
    model_->setRows(headers, rows);
    // Unhides every column first, so one hidden by an earlier load's widths shows again once its
    // width is no longer 0.
    for (int c = 0; c < headers.size(); ++c)
        grid_->setColumnHidden(c, false);
    const QHash<int, int> widths = columnWidths();
    // A width of 0 hides its column; any other is a minimum in twips, widened to the contents when
    // those need more.
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        if (it.value() == 0)
            grid_->setColumnHidden(it.key(), true);
        else { // never narrower than what it shows
            grid_->resizeColumnToContents(it.key());
            grid_->setColumnWidth(it.key(), std::max(twips(it.value()), grid_->columnWidth(it.key())));
        }
    }
    grid_->setEnabled(hasRows_);
    if (hasRows_) {
        int row = 0;
        // The first row whose key value equals the remembered one; when none does, or nothing was
        // remembered, row 0.
        if (!current.isNull())
            for (int r = 0; r < model_->rowCount(); ++r)
                if (model_->valueAt(r, shape_.keyColumn) == current) {
                    row = r;
                    break;
                }
        app::SetGridCurrentRow(grid_, row);
        // The keys go to the rows: once it shows, for a list being opened;
        // at once, for one open in front. The focus would bring a list
        // behind forward, over a window its option has just opened (the
        // report viewer after a posting).
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        const bool inFront = !frame || !frame->mdiArea() || frame->mdiArea()->activeSubWindow() == frame;
        // A window not yet open takes the focus now and keeps it when first shown; an open one
        // only when visible and the active frame.
        if (!app::isOpen(this) || (grid_->isVisible() && inFront))
            grid_->setFocus();
    }
    grid_->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void DocumentListWindow::setButtonStates()
{
    // A list may leave Post out.
    for (int i : {Print, Post})
        if (cmdOptions[i])
            cmdOptions[i]->setEnabled(hasRows_);
    const Rights r = rights();
    // Without rights in force Edit and Delete follow the rows and the hooks; with rights and no
    // rows they are left as they were.
    if (!r.on) {
        cmdOptions[Edit]->setEnabled(hasRows_ && canOpenEntries());
        cmdOptions[Delete]->setEnabled(hasRows_ && mayDelete());
    } else if (hasRows_) {
        cmdOptions[Edit]->setEnabled(r.edit && canOpenEntries());
        cmdOptions[Delete]->setEnabled(r.remove);
    }
    for (int i : {Refresh, Exit})
        if (cmdOptions[i])
            cmdOptions[i]->setEnabled(true);
}

QVariant DocumentListWindow::cellValue(int column) const
{
    if (!hasRows_)
        return {};
    // Without a current index the first row's value is taken.
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    return model_->valueAt(row, column);
}

QString DocumentListWindow::cellText(int column) const
{
    if (!hasRows_)
        return {};
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    return model_->textAt(row, column);
}

QString DocumentListWindow::displayText(int column, const QVariant& value) const
{
    Q_UNUSED(column);
    if (value.isNull())
        return {};
    // Null shows blank, a double goes through plainNumber(), and any other value through its
    // string form.
    return value.typeId() == QMetaType::Double ? plainNumber(value.toDouble()) : value.toString();
}

QColor DocumentListWindow::rowColour(int) const
{
    return {};
}

QColor DocumentListWindow::cellColour(int row, int column) const
{
    // Column 0 is never coloured, as it carries the current-row mark.
    return column >= 1 ? rowColour(row) : QColor();
}

void DocumentListWindow::clickOption(int index)
{
    app::Session& s = app::session();
    // Reset before the handler runs, so it is set afterwards only by Refresh or by a handler that
    // sets it.
    s.RefreshDocumentList = false;
    if (index == Exit) {
        closeWindow(this);
        return;
    }
    // A window an option opens takes the list's place in front for a while:
    // coming back is no reason to reload, the option's flag decides.
    runningOption_ = true;
    // Clears runningOption_ on every exit, including the return after a failure below.
    const auto done = qScopeGuard([this] { runningOption_ = false; });
    try {
        switch (index) {
        case New: onNew(); break;
        case Edit:
            if (hasRows_ && grid_->isEnabled())
                onEdit();
            break;
        case Print: onPrint(); break;
        case Post: onPost(); break;
        case Delete: onDelete(); break;
        case Refresh:
            onRefresh();
            s.RefreshDocumentList = true;
            break;
        default: break;
        }
    } catch (...) {
        app::Prompt::message(app::describeException(std::current_exception()), QStringLiteral("Message"),
                             app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    // After a save the list starts again from its first row, the newest.
    // Back from an entry left unsaved the list is in front again: what
    // another workstation saved meanwhile shows, on the same row.
    if (s.RefreshDocumentList)
        LoadEntries();
    else if (index == New || index == Edit)
        LoadEntries(true);
}

void DocumentListWindow::placeAt(int leftTwips, int topTwips)
{
    app::placeFrameWhenShown(this, QPoint(twips(leftTwips), twips(topTwips)));
}

bool DocumentListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            clickOption(Edit);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentListWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a top-level window is handled here; inside the main window the frame's state change,
    // connected in showEvent, reports activation instead.
    if (event->type() == QEvent::ActivationChange && isWindow())
        activationChanged(isActiveWindow());
}

void DocumentListWindow::activationChanged(bool active)
{
    if (!active) {
        // Any later activation then reloads the list, unless an option is running.
        reloadWhenActive_ = true;
        return;
    }
    // Brought to the front by an arrangement of the windows, it reloads
    // once the arrangement is done.
    if (isVisible())
        app::afterArranging(this, [this] {
            if (isVisible())
                onActivated();
        });
}

bool DocumentListWindow::backInFront()
{
    // Consumes the flag: a reload happens once per return to the front.
    if (!reloadWhenActive_ || runningOption_)
        return false;
    reloadWhenActive_ = false;
    return true;
}

void DocumentListWindow::onActivated()
{
    if (backInFront())
        LoadEntries(true);
}

void DocumentListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the main window its frame is what is activated.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame != watchedFrame_) {
        watchedFrame_ = frame;
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    // The XOR keeps only changes of the active bit, ignoring changes such as
                    // maximising that leave it as it was.
                    if ((before ^ now) & Qt::WindowActive)
                        activationChanged(now & Qt::WindowActive);
                });
    }
}

void DocumentListWindow::closeEvent(QCloseEvent* event)
{
    app::guarded(
        [this] {
            if (const QString text = closeLogText(); !text.isEmpty())
                app::SaveUserLog(text);
        },
        {}, this);
    // The close is always accepted, even when saving the log entry failed.
    event->accept();
}

} // namespace forms
