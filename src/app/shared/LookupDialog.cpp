/*
 * A search-and-pick dialog with a search box, a result grid filled from query(), and Select and
 * close buttons. loadStep clears the session's lookup result and runs the first search. takeOrPick
 * then takes a single hit as the result without running the dialog, or runs it modally, and
 * returns session().LookupResult. onSelect fills that result from the code column of the current
 * row. An event filter on the box and the grid reroutes keys, so Enter searches in one and selects
 * in the other.
 */
#include "app/shared/LookupDialog.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/key_filters.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

// closeName becomes the close button's object name, and downArrowToGrid lets Down in the search
// box move focus to the grid.
LookupDialog::LookupDialog(const QString& closeCaption, const char* closeName, bool downArrowToGrid, QWidget* parent)
    : QDialog(parent)
    , downArrowToGrid_(downArrowToGrid)
{
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString());
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    grdList = new QTableWidget;
    grdList->setObjectName(QStringLiteral("grdList"));
    // The grid is read-only and selects whole rows, one at a time.
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->verticalHeader()->hide();
    cmdSelect = new QPushButton(QStringLiteral("&Select"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(closeCaption);
    cmdClose->setObjectName(QLatin1String(closeName));
    // Enter is handled per control below (search in the box, select in the
    // grid), never by a default button.
    for (QPushButton* b : {cmdSearch, cmdSelect, cmdClose})
        b->setAutoDefault(false);

    // The top layout is left empty here; anything added to it appears above the search row.
    header_ = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header_);
    layout->addLayout(searchRow);
    layout->addWidget(grdList, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    UpperCaseKeys::installOn(txtSearch);
    // Both filters go to eventFilter below, which decides per widget what Enter and other keys do.
    txtSearch->installEventFilter(this);
    grdList->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &LookupDialog::onSearchClicked);
    connect(cmdSelect, &QPushButton::clicked, this, &LookupDialog::onSelect);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A double click follows the same rule as Enter: it selects only when the last search found
    // rows.
    connect(grdList, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled())
            onSelect();
    });
}

void LookupDialog::loadStep()
{
    // Reset first so only a search that finds exactly one row marks an exact match.
    blnExactMatch = false;
    session().LookupResult.clear();
    txtSearch->setText(searchString_);
    Search(searchString_);
}

bool LookupDialog::Search(const QString& text)
{
    std::vector<db::Row> rows;
    QStringList headers;
    const bool ran = guarded([&] {
        const std::optional<LookupQuery> q = query(session().database().dialect(), text);
        // With no query, rows and headers stay empty, so the grid is cleared and disabled.
        if (!q)
            return;
        rows = session().database().select(q->sql, q->params);
        headers = q->headers;
        codeColumn_ = q->codeColumn;
    });
    // When the guarded call fails, any rows already fetched are dropped, so the grid shows
    // nothing.
    if (!ran)
        rows.clear();
    // A single hit replaces the search text with that row's code, so a partial code with one match
    // yields the full code for takeOrPick.
    if (rows.size() == 1) {
        blnExactMatch = true;
        searchString_ = rows.front().at(codeColumn_).toString();
    }
    fillGrid(rows, headers);
    const bool found = !rows.empty();
    grdList->setEnabled(found);
    cmdSelect->setEnabled(found);
    return found;
}

void LookupDialog::fillGrid(const std::vector<db::Row>& rows, const QStringList& headers)
{
    grdList->clear();
    grdList->setColumnCount(int(headers.size()));
    grdList->setHorizontalHeaderLabels(headers);
    grdList->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[r].size() && c < int(headers.size()); ++c)
            grdList->setItem(r, c, new QTableWidgetItem(rows[r].at(c).toString()));
    // Stored widths apply only to as many leading columns as both lists cover.
    for (int c = 0; c < columnWidths_.size() && c < grdList->columnCount(); ++c)
        grdList->setColumnWidth(c, columnWidths_[c]);
    if (!rows.empty())
        grdList->setCurrentCell(0, 0);
}

QString LookupDialog::takeOrPick()
{
    if (blnExactMatch)
        session().LookupResult = searchString_;
    else
        Prompt::execDialog(this);
    // The dialog is hidden on both paths before the result is read.
    hide();
    return session().LookupResult;
}

void LookupDialog::onSearchClicked()
{
    if (Search(txtSearch->text()))
        grdList->setFocus();
    else
        txtSearch->setFocus();
}

void LookupDialog::onSelect()
{
    const int row = grdList->currentRow();
    // With no current row or no item in the code column, the result is empty but the dialog is
    // still accepted.
    const QTableWidgetItem* cell = row >= 0 ? grdList->item(row, codeColumn_) : nullptr;
    session().LookupResult = cell ? cell->text() : QString();
    accept();
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtSearch) {
        if (enter) {
            onSearchClicked();
            return true;
        }
        if (key->key() == Qt::Key_Down && downArrowToGrid_) {
            grdList->setFocus();
            return true;
        }
    } else if (watched == grdList) {
        if (enter) {
            if (cmdSelect->isEnabled())
                onSelect();
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            // Trailing blanks are ignored before one character is dropped: "AB " gives n 2, and
            // the box becomes "A".
            const qsizetype n = txtSearch->text().trimmed().size();
            if (n > 0)
                txtSearch->setText(txtSearch->text().left(n - 1));
            return true;
        }
        // Only Ctrl and Alt block this, so Shift still counts, and the letter is stored as its
        // upper-case key code.
        const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)).toInt() == 0;
        if (plain && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            // A letter typed in the grid starts a new search text; the user
            // asks for the search.
            txtSearch->setText(QChar(key->key()));
            txtSearch->setFocus();
            // The cursor goes to the end with nothing selected, so the next key typed is appended.
            txtSearch->end(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LookupDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every time the dialog is shown, focus starts in the search box.
    txtSearch->setFocus();
}

} // namespace app
