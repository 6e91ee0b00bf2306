/*
 * Supplies the cell-painting delegate and the QTableView subclass that make up the entry grid's
 * interior; both consult the owning GridEntry for fixed columns, button styles and button
 * rectangles. The delegate draws the cell through the style, narrowed to leave a button strip at
 * the right, then a lone picture centred, then the lookup or step buttons. The view sends keys to
 * the grid's rules, or to the open editor while editing, and turns a press and release over the
 * same button into pressButton. It also keeps the cursor out of fixed columns and reports cursor
 * moves and editor layout to the grid.
 */
#include "app/shared/GridEntryView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace app {

QRect gridButtonStrip(const QRect& cell)
{
    // The strip is 16 pixels or half the cell, whichever is narrower: a 100-wide cell at x 0 gets
    // 84 to 99, and a 20-wide cell gets a strip 10 wide.
    const int width = qMin(16, cell.width() / 2);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

QRect gridStepHalf(const QRect& strip, bool up)
{
    // An odd height gives the extra pixel to the lower half: height 21 gives up 10 and down 11.
    const int half = strip.height() / 2;
    return up ? QRect(strip.left(), strip.top(), strip.width(), half)
              : QRect(strip.left(), strip.top() + half, strip.width(), strip.height() - half);
}

namespace {
void drawButton(QPainter* painter, QStyle* style, const QStyleOptionViewItem& item, const QRect& rect)
{
    QStyleOptionButton button;
    button.initFrom(item.widget);
    button.rect = rect;
    // Only the raised bevel is drawn; the caller paints the caption or arrow on top.
    button.state |= QStyle::State_Raised;
    style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, item.widget);
}
} // namespace

GridEntryDelegate::GridEntryDelegate(GridEntry* grid)
    : QStyledItemDelegate(grid)
    , grid_(grid)
{
}

void GridEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const bool fixed = grid_->isFixedColumn(index.column());
    // A fixed column takes the button colour only when the model supplied no background of its
    // own.
    if (fixed && item.backgroundBrush.style() == Qt::NoBrush)
        item.backgroundBrush = item.palette.button();
    // Fixed columns never show buttons.
    const GridEntry::ButtonStyle buttons = fixed ? GridEntry::NoButton : grid_->buttonStyleAt(index.column());
    const QRect strip = gridButtonStrip(option.rect);
    if (buttons != GridEntry::NoButton)
        item.rect.setRight(strip.left() - 1);

    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // A picture with no text is drawn centred by hand, so the decoration is taken out of the style
    // option to stop the style drawing it a second time at the icon position.
    const bool lonePicture = !picture.isNull() && item.text.isEmpty();
    if (lonePicture) {
        item.features &= ~QStyleOptionViewItem::HasDecoration;
        item.icon = QIcon();
    }
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    if (lonePicture) {
        // The logical size is used so a high-DPI pixmap is centred at the size it appears on
        // screen.
        const QSize size = picture.deviceIndependentSize().toSize();
        painter->drawPixmap(QStyle::alignedRect(item.direction, Qt::AlignCenter, size, item.rect), picture);
    }

    if (buttons == GridEntry::LookupButton) {
        drawButton(painter, style, item, strip);
        painter->drawText(strip, Qt::AlignCenter, QStringLiteral("..."));
    } else if (buttons == GridEntry::StepButtons) {
        for (bool up : {true, false}) {
            const QRect half = gridStepHalf(strip, up);
            drawButton(painter, style, item, half);
            QStyleOption arrow;
            arrow.initFrom(item.widget);
            // The arrow is inset 3 pixels at the sides and 1 at the top and bottom of its half.
            arrow.rect = half.adjusted(3, 1, -3, -1);
            style->drawPrimitive(
                up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, painter, item.widget);
        }
    }
}

GridEntryView::GridEntryView(GridEntry* grid)
    : QTableView(grid)
    , grid_(grid)
{
}

void GridEntryView::navigate(QKeyEvent* event)
{
    // Calls the base class directly, skipping the grid's key rules.
    QTableView::keyPressEvent(event);
}

void GridEntryView::leave(bool next)
{
    // Calls QWidget's version, skipping the override below that keeps Tab inside the grid.
    QWidget::focusNextPrevChild(next);
}

void GridEntryView::keyPressEvent(QKeyEvent* event)
{
    if (grid_->editing_) {
        // Keys sent to the table while a cell is edited belong to the edit;
        // one the edit left alone goes on to the window.
        if (forwarding_) {
            event->ignore();
            return;
        }
        // The flag is set around the send so a key the editor passes back to the view is ignored
        // rather than sent again, which would loop.
        forwarding_ = true;
        QCoreApplication::sendEvent(grid_->editor_, event);
        forwarding_ = false;
        return;
    }
    // gridKey returns true when it used the key; otherwise the table's own handling applies.
    if (!grid_->gridKey(event))
        QTableView::keyPressEvent(event);
}

bool GridEntryView::focusNextPrevChild(bool next)
{
    // Tab and Backtab move between cells through the grid, and returning true tells Qt focus was
    // handled.
    grid_->moveOn(next);
    return true;
}

void GridEntryView::mousePressEvent(QMouseEvent* event)
{
    // Set first so every early return below also swallows the matching release; only a press
    // handed on to the base class clears it.
    swallowRelease_ = true;
    pressedButton_.reset();
    const QModelIndex index = indexAt(event->position().toPoint());
    // A code typed into this very cell is looked up as the edit is
    // confirmed: its look-up button does not look it up again.
    const bool codeLookedUp = index.isValid() && grid_->codePendingAt(GridEntry::rowOf(index.row()), index.column());
    // Presses other than left ones, presses outside any cell or in a fixed column, and presses
    // whose pending edit fails to commit go no further.
    if (event->button() != Qt::LeftButton || !index.isValid() || grid_->isFixedColumn(index.column())
        || !grid_->commitEdit())
        return;
    // A press on a button only makes the cell current and records the button; the action waits for
    // the release.
    if (const auto button = buttonAt(index, event->position().toPoint())) {
        if (codeLookedUp && *button == GridEntry::Button::Lookup)
            return;
        grid_->setCurrentCell(GridEntry::rowOf(index.row()), index.column());
        pressedIndex_ = index;
        pressedButton_ = button;
        return;
    }
    swallowRelease_ = false;
    QTableView::mousePressEvent(event);
}

void GridEntryView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedButton_) {
        const QModelIndex index = indexAt(event->position().toPoint());
        const auto button = *pressedButton_;
        // The release acts only over the same cell and the same button, so moving off before
        // releasing cancels. The press is cleared before pressButton runs.
        pressedButton_.reset();
        if (index == pressedIndex_ && buttonAt(index, event->position().toPoint()) == button)
            grid_->pressButton(index.row(), index.column(), button);
        return;
    }
    if (swallowRelease_)
        return;
    QTableView::mouseReleaseEvent(event);
}

void GridEntryView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click on a button is a second press of it.
    const QModelIndex index = indexAt(event->position().toPoint());
    // The double click is handled as a fresh press, so its release fires the button again.
    if (index.isValid() && buttonAt(index, event->position().toPoint())) {
        mousePressEvent(event);
        return;
    }
    if (!index.isValid() || grid_->isFixedColumn(index.column()))
        return;
    QTableView::mouseDoubleClickEvent(event);
}

void GridEntryView::mouseMoveEvent(QMouseEvent* event)
{
    // No dragging the cursor over cells.
    if (event->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(event);
}

QModelIndex GridEntryView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // A move that would land in a fixed column goes to the first visible non-fixed column of that
    // row. For example, with one fixed column, a move to column 0 is sent to column 1, and if no
    // such column exists the cursor stays put.
    if (!next.isValid() || !grid_->isFixedColumn(next.column()))
        return next;
    for (int column = grid_->fixedCols_; column < model()->columnCount(); ++column)
        if (!isColumnHidden(column))
            return model()->index(next.row(), column);
    return currentIndex();
}

void GridEntryView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // An invalid current index is reported as row and column -1.
    grid_->cursorMoved(current.isValid() ? current.row() : -1, current.isValid() ? current.column() : -1);
}

void GridEntryView::updateEditorGeometries()
{
    QTableView::updateEditorGeometries();
    // Runs after the base layout so the grid's own editor follows scrolling and resizing.
    grid_->placeEditor();
}

std::optional<GridEntry::Button> GridEntryView::buttonAt(const QModelIndex& index, const QPoint& point) const
{
    // The buttons are tested in this order, and the first rectangle holding the point wins.
    for (auto button : {GridEntry::Button::Lookup, GridEntry::Button::StepUp, GridEntry::Button::StepDown})
        if (grid_->buttonRect(GridEntry::rowOf(index.row()), index.column(), button).contains(point))
            return button;
    return std::nullopt;
}

} // namespace app
