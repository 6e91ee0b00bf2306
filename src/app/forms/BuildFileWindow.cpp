#include "app/forms/BuildFileWindow.h"

#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/ScreenFit.h"
#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"
#include "app/shell/WindowOpener.h"
#include "app/forms/ListingModel.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/ListingPages.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace forms {

using app::shell::twips;

Listing listingOf(const db::Dialect& dialect, const QString& head, const QString& nameColumn,
                  const QString& codeColumn, const QString& statusColumn, const ListFilter& filter,
                  const QStringList& headers)
{
    const QString status = filter.inactive
                               ? QStringLiteral("%1 = 'I'").arg(statusColumn)
                               : QStringLiteral("(%1 IS NULL OR %1 <> 'I')").arg(statusColumn);
    return {QStringLiteral("%1 WHERE %2 AND %3 ORDER BY %4")
                .arg(head, dialect.likeInsensitive(nameColumn), status, filter.byName ? nameColumn : codeColumn),
            {db::Dialect::escapeLike(filter.prefix.trimmed()) + QLatin1Char('%')},
            headers};
}

namespace {

// A long list shows a screenful at once; the rest comes in pages short
// enough for the window to answer the user in between.
constexpr int FirstPageRows = 100;
constexpr int NextPageRows = 2000;

// Asks for the whole of its contents, so that the window opens showing
// every field where the screen allows; it can still shrink and scroll.
class FullSizeScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(f, f) : QScrollArea::sizeHint();
    }
};

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

BuildFileWindow::BuildFileWindow(const Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape)
{
    setWindowTitle(shape.caption);
    if (!shape.ownWindow)
        setFont(QFont(QStringLiteral("Arial"), 9));

    const QString captions[5] = {QStringLiteral("&New"), QStringLiteral("&Edit"), QStringLiteral("&Refresh"),
                                 QStringLiteral("&Print"), QStringLiteral("&Close")};
    QList<int> order{0, 1, 2};
    if (shape.print == PrintButton::Visible)
        order << 3 << 4;
    else if (shape.print == PrintButton::Hidden)
        order << 4 << 3;
    else
        order << 4;
    QList<QPair<int, QString>> buttons;
    for (int i : order)
        buttons.append({i, captions[i]});
    QGroupBox* fraOptions = newOptionsFrame(buttons, cmdOptions);
    for (int i : order)
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { onOption(i); });
    if (cmdOptions[3])
        cmdOptions[3]->setVisible(shape.print == PrintButton::Visible);
    // Close discards an edit without a question: nothing typed is checked
    // or searched for on the way out.
    ValidateOnLeave::abandonsEntry(cmdOptions[4]);

    fraSorting = new QGroupBox(QStringLiteral("Sorting"));
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    fraSorting->setStyleSheet(QStringLiteral("QGroupBox::title { color: #000080; }"));
    auto* sorting = new QVBoxLayout(fraSorting);
    sortGroup_ = new QButtonGroup(this);
    newOptions(QStringLiteral("optSorting"), {QStringLiteral("Code"), QStringLiteral("Desc")}, optSorting, sortGroup_);
    for (QRadioButton* b : optSorting) {
        connect(b, &QRadioButton::clicked, this, [this] { LoadList(); });
        sorting->addWidget(b);
    }

    // List tab.
    Label1 = newCaption(QStringLiteral("&Search"), QStringLiteral("#000080"), false, true);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSearch = newBox(QStringLiteral("txtSearch"));
    Label1->setBuddy(txtSearch);
    model_ = new ListingModel(this);
    pageTimer_ = new QTimer(this);
    pageTimer_->setSingleShot(true);
    pageTimer_->setInterval(0);
    connect(pageTimer_, &QTimer::timeout, this, &BuildFileWindow::readNextPage);
    grdListing = newGrid(QStringLiteral("grdListing"), model_);
    chkActive = newCheck(QStringLiteral("chkActive"), QStringLiteral("Display Inactive Records"));
    connect(chkActive, &QCheckBox::clicked, this, [this] { LoadList(); });
    connect(grdListing, &QTableView::doubleClicked, this, [this] { onOption(1); });
    connect(grdListing->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (grdListing->isEnabled())
            CurrentKey = gridKey();
    });

    auto* listPage = new QWidget;
    auto* list = new QVBoxLayout(listPage);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Label1);
    searchRow->addWidget(txtSearch, 1);
    list->addLayout(searchRow);
    list->addWidget(grdListing, 1);
    list->addWidget(chkActive);

    // Edit/Add tab: the subclass lays its fields out with layOutEdit().
    fraEdit = new QWidget;
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    txtCode = newBox(QStringLiteral("txtCode"), 0, true);
    txtDescription = newBox(QStringLiteral("txtDescription"));
    if (!shape.descriptionColumn.isEmpty())
        limitToColumn(txtDescription, shape.descriptionTable, shape.descriptionColumn);
    statusGroup_ = new QButtonGroup(this);
    newOptions(QStringLiteral("optStatus"), {QStringLiteral("Active"), QStringLiteral("Inactive")}, optStatus,
               statusGroup_);
    cmdSave = newButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    connect(cmdSave, &QPushButton::clicked, this, &BuildFileWindow::onSave);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { setCurrentTab(0); });

    tabBuildFile = newTabs(listPage, fraEdit);
    connect(tabBuildFile, &QTabWidget::currentChanged, this, &BuildFileWindow::onTabChanged);
    layOutWindow(this, {fraOptions, fraSorting}, tabBuildFile);

    for (QObject* o : {static_cast<QObject*>(txtSearch), static_cast<QObject*>(grdListing),
                       static_cast<QObject*>(Label1)})
        o->installEventFilter(this);
    resize(twips(shape.widthTwips), twips(shape.heightTwips));
}

BuildFileWindow::~BuildFileWindow() = default;

db::Database& BuildFileWindow::connection() const
{
    return activeConnection_ ? *activeConnection_ : app::session().database();
}

QString BuildFileWindow::blankDescriptionMessage() const
{
    return QStringLiteral("Invalid Description...");
}

QLabel* BuildFileWindow::editLabel(int index, const QString& caption)
{
    auto* label = new QLabel(caption);
    label->setObjectName(QStringLiteral("Label2(%1)").arg(index));
    return label;
}

BuildFileWindow::EditRow BuildFileWindow::codeRow(const QString& caption)
{
    return {editLabel(0, caption), {txtCode}};
}

BuildFileWindow::EditRow BuildFileWindow::descriptionRow(const QString& caption)
{
    return {editLabel(1, caption), {txtDescription}};
}

BuildFileWindow::EditRow BuildFileWindow::statusRow()
{
    return {editLabel(3, QStringLiteral("Status")), {optStatus[0], optStatus[1]}};
}

void BuildFileWindow::layOutEdit(const QList<EditRow>& rows)
{
    // The fields scroll when the screen is too small for them; Save and
    // Cancel stay in sight below them.
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("fraFields"));
    layOutForm(fields, rows, {});
    auto* scroll = new FullSizeScrollArea;
    scroll->setObjectName(QStringLiteral("scrEdit"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The fields take the keys, never the area that scrolls them: Shift+Tab
    // from the first field goes to the control before it, in sight.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* page = new QVBoxLayout(fraEdit);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll, 1);
    page->addLayout(buttons);

    app::EnterToTab::installOn(fraEdit);
    for (QLineEdit* edit : fraEdit->findChildren<QLineEdit*>()) {
        app::UpperCaseKeys::installOn(edit);
        app::DropApostrophe::installOn(edit);
    }
    // A box taller than the window's design must not be cut off where the
    // screen has room for it (placeInRoom() trims it where it has not).
    fullSize_ = size().expandedTo(sizeHint());
    resize(fullSize_);
    if (!shape_.ownWindow)
        setFixedSize(fullSize_);
}

void BuildFileWindow::placeInRoom()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QPoint position(twips(shape_.leftTwips), twips(shape_.topTwips));
    // The space the window opens in: the main window's inside, or the
    // screen for a window of its own. Unknown while the main window is not
    // on the screen: then the design's size and place stand.
    QRect room;
    QMargins frame;
    if (sub) {
        if (sub->mdiArea() && sub->mdiArea()->isVisible())
            room = sub->mdiArea()->viewport()->rect();
        frame = sub->contentsMargins();
    } else if (isWindow() && screen()) {
        room = screen()->availableGeometry();
        frame = app::frameMarginsOf(this);
    }
    if (room.isEmpty() || !fullSize_.isValid()) {
        app::placeFrame(this, position);
        return;
    }
    // The design's place, moved back as far as needed to keep it all in sight.
    const QPoint inset(frame.left(), frame.top());
    const QRect inside = app::fitInside(QRect(position + inset, fullSize_), frame, room, minimumSizeHint());
    if (shape_.ownWindow)
        resize(inside.size());
    else
        setFixedSize(inside.size());
    app::placeFrame(this, inside.topLeft() - inset,
                    sub ? std::optional<QSize>(inside.marginsAdded(frame).size()) : std::nullopt);
    // A maximised frame has no title bar or border to leave room for: once
    // restored, the window is fitted again to the frame it then has.
    if (sub && (sub->isMaximized() || sub->isMinimized()))
        app::placeWhenShown(this, [this] { placeInRoom(); });
}

QString BuildFileWindow::status() const
{
    return optStatus[0]->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
}

void BuildFileWindow::showStatus(const QString& status)
{
    optStatus[status == QLatin1String("I") ? 1 : 0]->setChecked(true);
}

void BuildFileWindow::clearRecord()
{
    ShownVersion.reset();
    txtCode->clear();
    txtDescription->clear();
    clearOptions(statusGroup_);
}

void BuildFileWindow::showNewRecord()
{
    txtCode->setText(QStringLiteral("New"));
    txtDescription->clear();
    showStatus(QStringLiteral("A"));
}

void BuildFileWindow::loadWindow()
{
    CurrentKey.clear();
    SearchText.clear();
    HasRows = false;
    txtSearch->clear();
    chkActive->setChecked(false);
    optSorting[1]->setChecked(true);
    {
        const QSignalBlocker quiet(tabBuildFile);
        tabBuildFile->setCurrentIndex(0);
    }
    clearRecord();
    app::placeWhenShown(this, [this] { placeInRoom(); });
    onLoad();
    LoadList();
    SetEditMode(false);
}

void BuildFileWindow::LoadList()
{
    stopListing();
    std::vector<db::Row> rows;
    Listing l;
    std::unique_ptr<ListingPages> pages;
    bool ran = false;
    {
        const app::WaitCursor wait;
        ran = app::guarded(
            [&] {
                db::Database& db = connection();
                l = listing(db.dialect(), {SearchText, chkActive->isChecked(), optSorting[1]->isChecked()});
                if (!l.paging) {
                    rows = db.select(l.sql, l.params);
                    return;
                }
                pages = std::make_unique<ListingPages>(l, db.dialect());
                rows = pages->next(db, FirstPageRows);
            },
            {}, this);
    }
    if (!ran)
        return; // the grid and the window's state stay as they were
    HasRows = !rows.empty();
    grdListing->setEnabled(HasRows);
    if (HasRows) {
        model_->setRows(l.headers, std::move(rows));
        // Each column as wide as its heading and the first page's longest
        // text ask (a text longer still is whole in its tool tip).
        for (int c = 0; c < model_->columnCount(); ++c)
            grdListing->setColumnWidth(c, app::FittedColumnWidth(grdListing, c));
        const QSignalBlocker quiet(grdListing->selectionModel());
        grdListing->setCurrentIndex(model_->index(0, 0));
    } else {
        model_->clear();
    }
    if (pages && !pages->done()) {
        pages_ = std::move(pages);
        pageTimer_->start();
    }
    SearchText.clear();
    setCurrentTab(0);
}

void BuildFileWindow::readNextPage()
{
    std::vector<db::Row> rows;
    // A failure ends the reading with the message; the rows read stay.
    if (!app::guarded([&] { rows = pages_->next(connection(), NextPageRows); }, {}, this)) {
        stopListing();
        return;
    }
    model_->appendRows(std::move(rows));
    if (pages_->done())
        stopListing();
    else
        pageTimer_->start();
}

void BuildFileWindow::stopListing()
{
    pageTimer_->stop();
    pages_.reset();
}

QString BuildFileWindow::gridKey() const
{
    const QModelIndex current = grdListing->currentIndex();
    return model_->textAt(current.isValid() ? current.row() : 0, 0);
}

void BuildFileWindow::setCurrentTab(int index)
{
    tabBuildFile->setCurrentIndex(index);
}

bool BuildFileWindow::editing() const
{
    return tabBuildFile->currentIndex() != 0;
}

void BuildFileWindow::onOption(int index)
{
    switch (index) {
    case 0:
        CurrentKey.clear();
        setCurrentTab(1);
        break;
    case 1:
        if (grdListing->isEnabled())
            CurrentKey = gridKey();
        setCurrentTab(1);
        break;
    case 2:
        LoadList();
        break;
    case 3:
        onPrint();
        break;
    case 4:
        closeWindow();
        break;
    default:
        break;
    }
}

void BuildFileWindow::onTabChanged(int index)
{
    SetEditMode(index != 0);
    if (index != 0) {
        DisplayRecord(CurrentKey);
        if (editing() && txtDescription->isEnabled() && txtDescription->isVisible())
            txtDescription->setFocus();
    } else if (grdListing->isEnabled() && grdListing->isVisible()) {
        grdListing->setFocus();
    }
}

void BuildFileWindow::SetEditMode(bool editing)
{
    grdListing->setEnabled(!editing && HasRows);
    cmdOptions[0]->setEnabled(!editing);
    for (int i : {1, 2, 3})
        if (cmdOptions[i])
            cmdOptions[i]->setEnabled(!editing && HasRows);
    tabBuildFile->setTabEnabled(1, editing || HasRows);
    fraEdit->setEnabled(editing);
    fraSorting->setEnabled(!editing);
    chkActive->setEnabled(!editing);
}

void BuildFileWindow::DisplayRecord(const QString& key)
{
    clearRecord();
    cmdSave->setEnabled(true);
    if (key.trimmed().isEmpty()) {
        showNewRecord();
        return;
    }
    bool found = false;
    const bool ran = app::guarded([&] { found = loadRecord(key); }, {}, this);
    if (ran && found)
        return;
    if (ran)
        app::Prompt::message(QStringLiteral("Error Loading Record..."), {}, app::Prompt::Icon::Critical,
                             app::Prompt::Buttons::Ok, this);
    // Nothing of a record that could not be shown stays to be saved over
    // another: the fields are emptied and the window goes back to the list.
    clearRecord();
    cmdSave->setEnabled(false);
    setCurrentTab(0);
}

void BuildFileWindow::onSave()
{
    if (ValidateOnLeave::refusalPending(this))
        return;
    if (txtDescription->text().trimmed().isEmpty()) {
        refuse(txtDescription, blankDescriptionMessage());
        return;
    }
    if (!checkRecord())
        return;
    // A record that tells the failure's own text shows it once the save's
    // transaction has rolled back, before the failure itself.
    if (!app::guarded([this] { app::tellCauseFirst([this] { writeRecord(); }, this); }, {}, this))
        return; // the Edit/Add tab keeps the fields as typed
    LoadList();
}

bool BuildFileWindow::refuse(QWidget* field, const QString& message)
{
    app::Prompt::message(message, {}, app::Prompt::Icon::Critical, app::Prompt::Buttons::Ok, this);
    if (field->isVisible())
        field->setFocus();
    return false;
}

void BuildFileWindow::printReport(const QString& reportFile, const QString& title)
{
    const app::WaitCursor wait;
    app::guarded(
        [&] {
            app::PrepareReport(reportFile, {});
            app::ShowReport(false, title);
        },
        {}, this);
}

void BuildFileWindow::closeWindow()
{
    forms::closeWindow(this);
}

bool BuildFileWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        if (txtSearch->isEnabled())
            txtSearch->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtSearch && isEnter(key)) {
        SearchText = txtSearch->text();
        LoadList();
        if (shape_.searchFocusesGrid && grdListing->isEnabled() && grdListing->isVisible())
            grdListing->setFocus();
        return true;
    }
    if (watched == grdListing) {
        if (isEnter(key)) {
            onOption(1);
            return true;
        }
        const bool letter = key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
        const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
        if ((letter || digit) && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)).toInt() == 0) {
            // The user goes on typing the prefix in the search box.
            txtSearch->setText(QChar(key->key()));
            txtSearch->setFocus();
            txtSearch->end(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BuildFileWindow::closeEvent(QCloseEvent* event)
{
    stopListing();
    onClose();
    activeConnection_ = nullptr;
    event->accept();
}

} // namespace forms
