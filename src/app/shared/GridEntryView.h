#pragma once

#include "app/shared/GridEntry.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTableView>

#include <optional>

// The inside of the entry grid; only GridEntry uses these.
namespace app {

// The strip at the right of a cell that holds its button or buttons, and
// one half of a pair of step buttons.
QRect gridButtonStrip(const QRect& cell);
QRect gridStepHalf(const QRect& strip, bool up);

// Paints a cell: greyed in a fixed column, a lone picture in the middle, the
// column's buttons at the right.
class GridEntryDelegate : public QStyledItemDelegate {
public:
    explicit GridEntryDelegate(GridEntry* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    GridEntry* grid_;
};

// The table inside the grid: hands keys, clicks and cursor moves to the
// grid, which keeps the rules.
class GridEntryView : public QTableView {
public:
    explicit GridEntryView(GridEntry* grid);

    // The table's own moves for a key (arrows, pages).
    void navigate(QKeyEvent* event);
    // The focus goes on to the window's next or previous control.
    void leave(bool next);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateEditorGeometries() override;

private:
    std::optional<GridEntry::Button> buttonAt(const QModelIndex& index, const QPoint& point) const;

    GridEntry* grid_;
    bool forwarding_ = false;
    bool swallowRelease_ = false;
    QPersistentModelIndex pressedIndex_;
    std::optional<GridEntry::Button> pressedButton_;
};

} // namespace app
