/*
 * Provides an editable grid built on a QTableView. Grid row 0 holds the column headings and grid
 * rows from 1 are the model's lines; sizes are given in twips. All editing goes through one
 * QLineEdit placed over the view's viewport; its key and focus events come through eventFilter,
 * while gridKey maps keys pressed on the grid itself to edits, moves and signals. An edit runs
 * beginEdit, then either commitEdit (code look-up, validateCell, write, afterEdit) or endEdit,
 * which drops it; moving the cursor, Tab and the arrow keys commit first. The entered cell, the
 * last column and the quiet_ flag let shape changes move the cursor without emitting cellEntered.
 */
#include "app/shared/GridEntry.h"

#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/shared/GridEntryModel.h"
#include "app/shared/GridEntryView.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHideEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace app {

namespace {
// Layout sizes are written in twips, 15 to a pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
// 975 twips is 65 pixels at 15 twips to a pixel.
constexpr int kDefaultColumnTwips = 975;

int pixelsOf(int twips)
{
    // Integer division rounds down, and the floor of 1 stops a small positive width from
    // collapsing. Example: 10 twips gives 1 pixel; 975 gives 65. A width of 0 hides the column
    // elsewhere and never reaches this.
    return qMax(1, twips / kTwipsPerPixel);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A key that types a character, not a shortcut (AltGr may come as Ctrl+Alt).
bool typesText(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Any Meta, or Ctrl without Alt, makes a shortcut; Ctrl+Alt passes so AltGr typing still
    // works. The text's first character must also be printable, which rules out keys such as Enter
    // or Tab that carry control characters.
    const bool shortcut = (modifiers & Qt::MetaModifier)
        || ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier));
    return !shortcut && !event->text().isEmpty() && event->text().front().isPrint();
}
} // namespace

GridEntry::GridEntry(QWidget* parent)
    : QWidget(parent)
    , model_(new GridEntryModel(this))
    , view_(new GridEntryView(this))
    , delegate_(new GridEntryDelegate(this))
    , editor_(new QLineEdit(view_->viewport()))
{
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    // The view never opens its own editors; every edit goes through editor_ and beginEdit.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    QHeaderView* headings = view_->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Fixed);
    headings->setSectionsClickable(false);
    headings->setHighlightSections(false);
    headings->setMinimumSectionSize(1);
    headings->setDefaultSectionSize(pixelsOf(kDefaultColumnTwips));
    QHeaderView* lines = view_->verticalHeader();
    lines->hide();
    lines->setSectionResizeMode(QHeaderView::Fixed);
    lines->setMinimumSectionSize(1);
    // Each line is the font height plus 6 pixels tall until setRowHeight sets it.
    lines->setDefaultSectionSize(fontMetrics().height() + 6);

    editor_->setFrame(false);
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->setAcceptDrops(false);
    editor_->hide();
    // Routes the editor's key presses and focus losses to eventFilter, and from there to editorKey
    // and the commit-on-leave rule.
    editor_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    connect(view_, &QAbstractItemView::clicked, this,
        [this](const QModelIndex& index) { emit clicked(rowOf(index.row()), index.column()); });
    // The double-click signal goes out first; the edit opens only if its handler left the cursor
    // on that same cell.
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = rowOf(index.row());
        emit doubleClicked(row, index.column());
        if (currentRow() == row && currentCol() == index.column())
            beginEdit(false);
    });
    // The connection is kept so the destructor can cut it before the view goes away.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // No widget at all means another window or program took over: the
        // focus is still ours when this window comes back.
        if (!now || !isVisible())
            return;
        const bool inside = now == this || isAncestorOf(now);
        // Only a change between inside and outside emits, so focus moving between the grid's own
        // children emits nothing.
        if (inside == hasFocusInside_)
            return;
        hasFocusInside_ = inside;
        if (inside)
            emit gotFocus();
        else
            emit lostFocus();
    });

    // Columns are set first, so setRows resizes the model with the final column count. The result
    // is a 2 by 2 grid: the heading row and one line.
    setCols(2);
    setRows(2);
}

GridEntry::~GridEntry()
{
    // Nothing the grid does while it goes is news for its window.
    disconnect(focusWatch_);
    // With the filter gone and editing_ cleared, focus changes caused by deleting the view neither
    // commit nor end an edit.
    editor_->removeEventFilter(this);
    editing_ = false;
    delete view_;
}

// --- shape -------------------------------------------------------------

bool GridEntry::isLine(int row) const
{
    // Row 0 is the heading row, so it is never a line.
    return row >= 1 && row < rows();
}

bool GridEntry::isColumn(int col) const
{
    return col >= 0 && col < cols();
}

bool GridEntry::isFixedColumn(int modelColumn) const
{
    // The first fixedCols_ columns are fixed; editable and buttonRect refuse them, and moveOn
    // skips them.
    return modelColumn < fixedCols_;
}

template <class Change> void GridEntry::restructure(Change change)
{
    // The edit ends first so the editor is not left over a cell that may vanish. quiet_ keeps
    // cellEntered silent during the change, and its earlier value is restored so nested
    // restructures stay quiet.
    endEdit();
    const bool wasQuiet = quiet_;
    quiet_ = true;
    change();
    keepCursorInside();
    quiet_ = wasQuiet;
}

void GridEntry::keepCursorInside()
{
    const int lines = model_->rowCount();
    if (lines == 0 || cols() == 0 || fixedCols_ >= cols()) {
        enteredRow_ = enteredCol_ = -1;
        return;
    }
    const QModelIndex current = view_->currentIndex();
    const int line = current.isValid() ? qBound(0, current.row(), lines - 1) : 0;
    const int col = qBound(fixedCols_, current.isValid() ? current.column() : lastCol_, cols() - 1);
    if (!current.isValid() || current.row() != line || current.column() != col)
        view_->setCurrentIndex(model_->index(line, col));
    enteredRow_ = rowOf(line);
    enteredCol_ = col;
    lastCol_ = col;
}

int GridEntry::rows() const
{
    // One more than the model's lines, for the heading row.
    return model_->rowCount() + 1;
}

void GridEntry::setRows(int rows)
{
    // Asking for 0 or 1 rows both leave no lines, only the heading row.
    restructure([&] { model_->resize(qMax(1, rows) - 1, cols()); });
}

int GridEntry::cols() const
{
    return model_->columnCount();
}

void GridEntry::setCols(int cols)
{
    restructure([&] {
        // columns_ is resized with the model so every column keeps one settings entry, and
        // fixedCols_ is clipped so it never exceeds the column count.
        cols = qMax(0, cols);
        model_->resize(model_->rowCount(), cols);
        columns_.resize(cols);
        fixedCols_ = qMin(fixedCols_, cols);
    });
}

int GridEntry::fixedCols() const
{
    return fixedCols_;
}

void GridEntry::setFixedCols(int cols)
{
    // The fixed count is clamped to the current column count.
    restructure([&] { fixedCols_ = qBound(0, cols, this->cols()); });
    view_->viewport()->update();
}

void GridEntry::clear()
{
    restructure([&] { model_->clearCells(); });
}

void GridEntry::removeRow(int row)
{
    // Row 0 and rows out of range are ignored.
    if (isLine(row))
        restructure([&] { model_->removeRowAt(lineOf(row)); });
}

// --- headings ------------------------------------------------------------

void GridEntry::setFormatString(const QString& format)
{
    // More fields than columns widens the grid. Columns past the fields get an empty heading and
    // default alignment but keep their width. Each fielded column is sized to its title: for a
    // 50-pixel title with a header margin of 3, the width is (50 + 8) * 15 = 870 twips.
    const QList<GridFormatField> fields = parseGridFormat(format);
    if (fields.size() > cols())
        setCols(int(fields.size()));
    const QHeaderView* headings = view_->horizontalHeader();
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, headings) + 2;
    for (int col = 0; col < cols(); ++col) {
        const GridFormatField field = col < fields.size() ? fields[col] : GridFormatField();
        model_->setHeading(col, field.title);
        model_->setAlignment(col, field.alignment);
        if (col < fields.size())
            setColWidth(col, (headings->fontMetrics().horizontalAdvance(field.title) + margins) * kTwipsPerPixel);
    }
}

Qt::Alignment GridEntry::colAlignment(int col) const
{
    return model_->alignment(col);
}

// --- cells ---------------------------------------------------------------

QString GridEntry::cellText(int row, int col) const
{
    // Row 0 reads the heading; any other row reads the model line behind it.
    return row == 0 ? model_->heading(col) : model_->text(lineOf(row), col);
}

void GridEntry::setCellText(int row, int col, const QString& text)
{
    if (row == 0) {
        model_->setHeading(col, text);
        return;
    }
    // Writing goes to the model at once, even while the cell is being edited.
    model_->setText(lineOf(row), col, text);
    // The cell being edited shows what was written, so confirming the edit
    // keeps it.
    if (editing_ && row == editRow_ && col == editCol_)
        forms::showWhole(editor_, text);
}

QPixmap GridEntry::cellPicture(int row, int col) const
{
    return model_->picture(lineOf(row), col);
}

void GridEntry::setCellPicture(int row, int col, const QPixmap& picture)
{
    model_->setPicture(lineOf(row), col, picture);
}

QColor GridEntry::cellBackColor(int row, int col) const
{
    return model_->backColor(lineOf(row), col);
}

void GridEntry::setCellBackColor(int row, int col, const QColor& color)
{
    model_->setBackColor(lineOf(row), col, color);
}

QPixmap GridEntry::tickPicture(bool ticked)
{
    // Two 13 by 13 pictures are built on the first call: index 0 is an empty box, index 1 the box
    // with a tick.
    static QPixmap* boxes = nullptr;
    if (!boxes) {
        boxes = new QPixmap[2];
        for (int i = 0; i < 2; ++i) {
            QPixmap box(13, 13);
            box.fill(Qt::transparent);
            QPainter painter(&box);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QColor(64, 64, 64));
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(0.5, 0.5, 12, 12));
            if (i == 1) {
                painter.setPen(QPen(Qt::black, 2));
                painter.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(5.5, 9.5), QPointF(10, 3.5)}));
            }
            boxes[i] = box;
        }
        // Pixmaps must go before the application does.
        qAddPostRoutine([] {
            delete[] boxes;
            boxes = nullptr;
        });
    }
    return boxes[ticked ? 1 : 0];
}

// --- sizes ---------------------------------------------------------------

int GridEntry::colWidth(int col) const
{
    if (!isColumn(col) || view_->isColumnHidden(col))
        return 0;
    // Out-of-range and hidden columns report 0. A stored width of 0 or more wins; a negative one
    // means none was set, and the view's pixel width times 15 is used instead.
    return columns_[col].widthTwips >= 0 ? columns_[col].widthTwips : view_->columnWidth(col) * kTwipsPerPixel;
}

void GridEntry::fitColumns(const QHash<int, QString>& typical)
{
    // Only widens: a column already wider than its fitted text keeps its width. Hidden columns are
    // skipped, and columns with a button style get 16 extra pixels for the button strip.
    constexpr int ButtonStrip = 16; // as gridButtonStrip draws it
    for (int col = 0; col < cols(); ++col) {
        if (colWidth(col) <= 0)
            continue;
        const int buttons = columns_[col].buttonStyle == NoButton ? 0 : ButtonStrip;
        const int wanted = (FittedColumnWidth(view_, col, typical.value(col)) + buttons) * kTwipsPerPixel;
        if (wanted > colWidth(col))
            setColWidth(col, wanted);
    }
}

void GridEntry::setColWidth(int col, int twips)
{
    if (!isColumn(col))
        return;
    // A width of 0 hides the column rather than drawing it 1 pixel wide.
    columns_[col].widthTwips = qMax(0, twips);
    applyColumnWidth(col);
    placeEditor();
}

void GridEntry::applyColumnWidth(int col)
{
    const int twips = columns_[col].widthTwips;
    view_->setColumnHidden(col, twips == 0);
    if (twips > 0)
        view_->setColumnWidth(col, pixelsOf(twips));
}

int GridEntry::rowHeight(int row) const
{
    // Row 0 reports the heading bar's height in twips.
    if (row == 0)
        return view_->horizontalHeader()->height() * kTwipsPerPixel;
    if (!isLine(row) || view_->isRowHidden(lineOf(row)))
        return 0;
    // A negative stored height means none was set, so the view's pixel height is used instead.
    const int twips = model_->rowHeightTwips(lineOf(row));
    return twips >= 0 ? twips : view_->rowHeight(lineOf(row)) * kTwipsPerPixel;
}

void GridEntry::setRowHeight(int row, int twips)
{
    if (!isLine(row))
        return;
    const int line = lineOf(row);
    twips = qMax(0, twips);
    model_->setRowHeightTwips(line, twips);
    // A height of 0 hides the line; any other height sets it in pixels.
    view_->setRowHidden(line, twips == 0);
    if (twips > 0)
        view_->setRowHeight(line, pixelsOf(twips));
    placeEditor();
}

int GridEntry::widthTwips() const
{
    // The widget's pixel width, given in twips.
    return width() * kTwipsPerPixel;
}

// --- column and row settings --------------------------------------------

bool GridEntry::colLocked(int col) const
{
    return isColumn(col) && columns_[col].locked;
}

void GridEntry::setColLocked(int col, bool locked)
{
    if (isColumn(col))
        columns_[col].locked = locked;
}

GridEntry::EditType GridEntry::colEditType(int col) const
{
    return isColumn(col) ? columns_[col].editType : Text;
}

void GridEntry::setColEditType(int col, EditType type)
{
    if (isColumn(col))
        columns_[col].editType = type;
}

int GridEntry::colMaxLength(int col) const
{
    return isColumn(col) ? columns_[col].maxLength : 0;
}

void GridEntry::setColMaxLength(int col, int length)
{
    if (isColumn(col))
        columns_[col].maxLength = qMax(0, length);
}

GridEntry::ButtonStyle GridEntry::colButtonStyle(int col) const
{
    return buttonStyleAt(col);
}

GridEntry::ButtonStyle GridEntry::buttonStyleAt(int modelColumn) const
{
    return isColumn(modelColumn) ? columns_[modelColumn].buttonStyle : NoButton;
}

void GridEntry::setColButtonStyle(int col, ButtonStyle style)
{
    if (!isColumn(col))
        return;
    columns_[col].buttonStyle = style;
    placeEditor();
    view_->viewport()->update();
}

bool GridEntry::rowLocked(int row) const
{
    return model_->rowLocked(lineOf(row));
}

void GridEntry::setRowLocked(int row, bool locked)
{
    model_->setRowLocked(lineOf(row), locked);
}

bool GridEntry::editable(int row, int col) const
{
    // A cell is editable only when it is on a line, in range, not fixed, and neither its column
    // nor its row is locked.
    return isLine(row) && isColumn(col) && !isFixedColumn(col) && !columns_[col].locked && !rowLocked(row);
}

// --- cursor --------------------------------------------------------------

int GridEntry::currentRow() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? rowOf(current.row()) : -1;
}

int GridEntry::currentCol() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void GridEntry::setCurrentRow(int row)
{
    // Without a current cell, the last column entered is used.
    setCurrentCell(row, currentCol() >= 0 ? currentCol() : lastCol_);
}

void GridEntry::setCurrentCol(int col)
{
    if (currentRow() < 0) {
        // Kept for the first line that comes.
        if (isColumn(col))
            lastCol_ = col;
        return;
    }
    setCurrentCell(currentRow(), col);
}

void GridEntry::setCurrentCell(int row, int col)
{
    if (!isLine(row) || !isColumn(col))
        return;
    // Leaving a cell under edit commits it first; a refused commit keeps the cursor where it is.
    if (editing_ && (row != editRow_ || col != editCol_) && !commitEdit())
        return;
    const QModelIndex cell = model_->index(lineOf(row), col);
    view_->setCurrentIndex(cell);
    // Scrolling to a hidden line or column is skipped.
    if (!view_->isRowHidden(cell.row()) && !view_->isColumnHidden(col))
        view_->scrollTo(cell);
}

// Takes a model line, not a grid row. Here the cursor has already moved, so a refused commit
// cannot hold it: the edit is dropped instead. Repeats on the same cell are filtered out, and
// quiet_ keeps shape changes silent.
void GridEntry::cursorMoved(int line, int col)
{
    if (line < 0)
        return;
    const int row = rowOf(line);
    if (editing_ && (row != editRow_ || col != editCol_) && !commitEdit())
        endEdit();
    if (row == enteredRow_ && col == enteredCol_)
        return;
    enteredRow_ = row;
    enteredCol_ = col;
    lastCol_ = col;
    if (!quiet_)
        emit cellEntered(row, col);
}

bool GridEntry::onLastShownRow() const
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid())
        return false;
    // Hidden lines below the cursor do not count, so the last shown line is the last one.
    for (int line = current.row() + 1; line < model_->rowCount(); ++line)
        if (!view_->isRowHidden(line))
            return false;
    return true;
}

// A commit that does not succeed, or that shows a window, stops the move. Past the last column the
// cursor wraps to the first non-fixed column of the next line; with 4 columns, 1 of them fixed,
// forward from column 3 lands on column 1 of the next line. Hidden cells are skipped, and running
// off either end hands the focus on through view_->leave.
void GridEntry::moveOn(bool forward)
{
    if (!commitAndStay())
        return;
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) {
        view_->leave(forward);
        return;
    }
    int line = current.row();
    int col = current.column();
    for (;;) {
        col += forward ? 1 : -1;
        if (col >= cols()) {
            col = fixedCols_;
            ++line;
        } else if (col < fixedCols_) {
            col = cols() - 1;
            --line;
        }
        if (line < 0 || line >= model_->rowCount()) {
            view_->leave(forward);
            return;
        }
        if (!view_->isRowHidden(line) && !view_->isColumnHidden(col))
            break;
    }
    setCurrentCell(rowOf(line), col);
}

// --- editing -------------------------------------------------------------

QString GridEntry::editText() const
{
    // Outside an edit this is the current cell's stored text.
    return editing_ ? editor_->text() : cellText(currentRow(), currentCol());
}

void GridEntry::setEditText(const QString& text)
{
    // Outside an edit the current cell is written, but never the heading row.
    if (editing_)
        forms::showWhole(editor_, text);
    else if (currentRow() > 0)
        setCellText(currentRow(), currentCol(), text);
}

bool GridEntry::isEditing() const
{
    return editing_;
}

// beforeEdit handlers may cancel, start an edit themselves, move the cursor or lock the cell, so
// everything is checked again after the signal. replace selects the whole text so typing
// overwrites it; otherwise the caret goes to the end.
bool GridEntry::beginEdit(bool replace)
{
    if (editing_)
        return true;
    const int row = currentRow();
    const int col = currentCol();
    if (!editable(row, col))
        return false;
    bool cancel = false;
    emit beforeEdit(row, col, cancel);
    if (cancel || editing_ || currentRow() != row || currentCol() != col || !editable(row, col))
        return false;
    editRow_ = row;
    editCol_ = col;
    const Column& column = columns_[col];
    // The column's limit is for typing: the cell's text is edited whole.
    forms::setTypingLimit(editor_, column.maxLength);
    editor_->setAlignment(model_->alignment(col) | Qt::AlignVCenter);
    forms::showWhole(editor_, cellText(row, col));
    editing_ = true;
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    if (replace)
        editor_->selectAll();
    else
        editor_->end(false);
    return true;
}

void GridEntry::endEdit()
{
    if (!editing_)
        return;
    // The typed text is discarded and no signal goes out; commitEdit calls this before it writes
    // the text.
    editing_ = false;
    // The keys stay in the grid. A look-up's search or message may still
    // hold the activation (a window manager gives the window its own back
    // only after the modal one has gone): the window then hands its keys
    // back to the control it last gave them to, which must not be the
    // editor about to hide, or they fall to the next control in the chain.
    if ((editor_->hasFocus() || editor_->window()->focusWidget() == editor_) && view_->isVisible())
        view_->setFocus(Qt::OtherFocusReason);
    editor_->hide();
    editRow_ = editCol_ = -1;
}

void GridEntry::setColCodeLookup(int col, CodeLookup lookUp)
{
    // The first look-up installs the leave check, once. Its check sets codeTaken_ and passes only
    // when the commit succeeds and the look-up did not refuse the code.
    if (codeLookups_.isEmpty()) {
        // The window's commands settle a code left typed in a cell, as
        // they settle a box: looked up first, then the next press acts.
        forms::ValidateOnLeave::installOn(this,
                                          [this] {
                                              codeTaken_ = true;
                                              return commitEdit() && codeTaken_;
                                          })
            ->awaitsCheckWhile([this] { return codePending(); })
            ->loadsWhatItNames();
    }
    codeLookups_.insert(col, std::move(lookUp));
}

bool GridEntry::codePending() const
{
    return codePendingAt(editRow_, editCol_);
}

bool GridEntry::codePendingAt(int row, int col) const
{
    // A code is pending only while its cell is under edit in a look-up column and the typed text
    // differs from the cell's text.
    return editing_ && row == editRow_ && col == editCol_ && codeLookups_.contains(col)
           && editor_->text() != cellText(row, col);
}

bool GridEntry::commitEdit()
{
    // confirming_ makes a nested commit from a look-up or validateCell handler return true at
    // once. A handler that ends the edit also leads to true with nothing written.
    if (!editing_ || confirming_)
        return true;
    const QScopedValueRollback<bool> confirming(confirming_, true);
    const int row = editRow_;
    const int col = editCol_;
    if (codePendingAt(row, col)) {
        codeTaken_ = codeLookups_.value(col)(row, editor_->text());
        if (!editing_)
            return true;
        // What the window now shows there: the code taken, or the earlier one.
        forms::showWhole(editor_, cellText(row, col));
    }
    bool cancel = false;
    emit validateCell(row, col, cancel);
    if (!editing_)
        return true;
    if (cancel)
        return false;
    const QString text = editor_->text();
    // The edit ends before the write, so setCellText does not refill the editor; afterEdit then
    // sees the stored text.
    endEdit();
    setCellText(row, col, text);
    emit afterEdit(row, col);
    return true;
}

bool GridEntry::commitAndStay()
{
    const int row = currentRow();
    const int col = currentCol();
    bool committed = false;
    codeTaken_ = true;
    // Records what appeared while committing: a window and whether a message was shown.
    const Shown shown = shownBy([&] { committed = commitEdit(); });
    // A search or picker the user chose in, or a code refused with a
    // message, keeps the keys in the cell; a question answered so that the
    // value stands lets the key go on.
    const bool refusedCode = !codeTaken_ && shown.message;
    // The move may go on only when the commit passed, no window appeared, no code was refused with
    // a message, and the cursor stayed on the same cell.
    return committed && !shown.window && !refusedCode && currentRow() == row && currentCol() == col;
}

void GridEntry::placeEditor()
{
    if (!editing_)
        return;
    QRect cell = cellRect(editRow_, editCol_);
    // In a column with a button style, the editor stops short of the button strip so the buttons
    // stay clickable.
    if (columns_[editCol_].buttonStyle != NoButton)
        cell.setRight(gridButtonStrip(cell).left() - 1);
    editor_->setGeometry(cell);
}

int GridEntry::raiseKeyPress(int key)
{
    // Callers treat a returned 0 as a swallowed key and type nothing.
    emit keyPress(key);
    return key;
}

void GridEntry::typeCharacter(QChar character)
{
    if (!editing_)
        return;
    // Code 8 is Backspace. In numeric columns, the text minus the selection is checked, so a point
    // inside the selection does not block a new one: with "1.5" all selected, typing "." is
    // accepted. WholeNumber columns refuse the point outright.
    if (character.unicode() == 8) {
        editor_->backspace();
        return;
    }
    const EditType type = columns_[editCol_].editType;
    if (type != Text) {
        // The selection is about to be replaced: a point in it does not count.
        QString kept = editor_->text();
        if (editor_->hasSelectedText())
            kept.remove(editor_->selectionStart(), editor_->selectedText().size());
        const bool point = character == QLatin1Char('.');
        if ((type == WholeNumber && point) || NumericKeyOnly(character.unicode(), kept) == 0)
            return;
    }
    editor_->insert(QString(character));
}

bool GridEntry::gridKey(QKeyEvent* event)
{
    // Returning false leaves the key to the caller; true means the grid took it.
    const int key = event->key();
    if (isEnter(key)) {
        // Enter only raises keyPress 13; it neither opens nor moves anything here.
        raiseKeyPress(13);
        return true;
    }
    switch (key) {
    case Qt::Key_Escape:
        // The window's: a dialog closes.
        event->ignore();
        return true;
    case Qt::Key_Space:
        emit keyDown(Qt::Key_Space, event->modifiers());
        return true;
    case Qt::Key_Down:
        // Down is the grid owner's only on the last shown line; elsewhere the view moves the
        // cursor.
        if (!onLastShownRow())
            return false;
        emit keyDown(Qt::Key_Down, event->modifiers());
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveOn(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_F2:
        beginEdit(false);
        return true;
    case Qt::Key_F4:
        if (currentRow() > 0)
            emit lookupRequested(currentRow(), currentCol());
        return true;
    case Qt::Key_Delete:
        // Delete opens a replacing edit and removes the selected text, leaving the cell empty in
        // the editor.
        if (beginEdit(true))
            editor_->del();
        return true;
    case Qt::Key_Backspace: {
        const int typed = raiseKeyPress(8);
        if (typed != 0 && beginEdit(true))
            typeCharacter(QChar(typed));
        return true;
    }
    default:
        break;
    }
    if (!typesText(event))
        return false;
    // Each character goes through keyPress before it is typed, and the first one opens a replacing
    // edit.
    for (QChar character : event->text()) {
        const int typed = raiseKeyPress(character.unicode());
        if (typed != 0 && beginEdit(true))
            typeCharacter(QChar(typed));
    }
    return true;
}

bool GridEntry::editorKey(QKeyEvent* event)
{
    const int key = event->key();
    if (isEnter(key)) {
        // A changed code was looked up as the edit was confirmed.
        const bool lookedUp = codePending();
        if (commitEdit() && !lookedUp)
            raiseKeyPress(13);
        return true;
    }
    switch (key) {
    case Qt::Key_Escape:
        // Escape drops the edit without writing or emitting anything.
        endEdit();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveOn(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The arrow or page key moves only after a commit that keeps the cell.
        if (commitAndStay())
            navigate(event);
        return true;
    case Qt::Key_F4: {
        // A pending code is looked up by the commit itself, so no second look-up is requested.
        const bool lookedUp = codePending();
        if (commitEdit() && !lookedUp)
            emit lookupRequested(currentRow(), currentCol());
        return true;
    }
    case Qt::Key_Backspace: {
        const int typed = raiseKeyPress(8);
        if (typed != 0)
            typeCharacter(QChar(typed));
        return true;
    }
    default:
        break;
    }
    // Pasted text is typed character by character, under the same rules.
    const bool paste = event->matches(QKeySequence::Paste);
    if (!paste && !typesText(event))
        return false;
    for (QChar character : paste ? QGuiApplication::clipboard()->text() : event->text()) {
        // Non-printing characters, such as the line breaks of pasted text, are skipped.
        if (!character.isPrint())
            continue;
        const int typed = raiseKeyPress(character.unicode());
        if (typed != 0)
            typeCharacter(QChar(typed));
    }
    return true;
}

void GridEntry::navigate(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down && onLastShownRow()) {
        emit keyDown(Qt::Key_Down, event->modifiers());
        return;
    }
    // A fresh event goes to the view, so the editor's own event is not handled twice.
    QKeyEvent move(QEvent::KeyPress, event->key(), event->modifiers());
    view_->navigate(&move);
}

void GridEntry::hideEvent(QHideEvent* event)
{
    // A window closed in the middle of an edit drops it, as Escape would,
    // and comes back without the focus; a minimised one keeps both.
    if (!event->spontaneous()) {
        endEdit();
        hasFocusInside_ = false;
    }
    QWidget::hideEvent(event);
}

bool GridEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Only the editor is watched; other objects take the usual path.
    if (watched != editor_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return editorKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut && editing_) {
        // A message box or another window taking the focus leaves the edit
        // open; so does a click inside the grid, which confirms it itself.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        // The new focus counts as inside when it is the view or one of its children.
        const bool inside = now && (now == view_ || view_->isAncestorOf(now));
        // Going to a Close that abandons the entry confirms nothing either:
        // the window closing drops the edit. A grid with code columns is
        // left as a box is: the rule for leaving a box confirms its edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !inside
            && !forms::ValidateOnLeave::abandonsEntry(now) && codeLookups_.isEmpty())
            commitEdit();
    }
    // The editor still handles every event itself.
    return false;
}

// --- buttons -------------------------------------------------------------

QRect GridEntry::cellRect(int row, int col) const
{
    if (!isLine(row) || !isColumn(col))
        return {};
    return view_->visualRect(model_->index(lineOf(row), col));
}

QRect GridEntry::buttonRect(int row, int col, Button button) const
{
    // Fixed columns, lines off the grid and cells that are not shown have no buttons.
    if (!isLine(row) || !isColumn(col) || isFixedColumn(col))
        return {};
    const QRect cell = cellRect(row, col);
    if (cell.isEmpty())
        return {};
    const QRect strip = gridButtonStrip(cell);
    const ButtonStyle style = columns_[col].buttonStyle;
    if (button == Button::Lookup)
        return style == LookupButton ? strip : QRect();
    // Step columns split the strip into an upper and a lower half; a button that does not match
    // the column's style gets an empty rectangle.
    return style == StepButtons ? gridStepHalf(strip, button == Button::StepUp) : QRect();
}

void GridEntry::pressButton(int line, int col, Button button)
{
    // Takes a model line and emits with the grid row.
    const int row = rowOf(line);
    switch (button) {
    case Button::Lookup:
        emit lookupRequested(row, col);
        break;
    case Button::StepUp:
        emit stepUp(row, col);
        break;
    case Button::StepDown:
        emit stepDown(row, col);
        break;
    }
}

// --- drawing -------------------------------------------------------------

bool GridEntry::redraw() const
{
    return view_->updatesEnabled();
}

void GridEntry::setRedraw(bool on)
{
    // Turning drawing back on repaints at once.
    view_->setUpdatesEnabled(on);
    if (on)
        refresh();
}

void GridEntry::refresh()
{
    view_->viewport()->update();
}

QTableView* GridEntry::view() const
{
    return view_;
}

} // namespace app
