/*
 * Records a window's controls as first built and puts them back before a later opening.
 * takeDesignState attaches one DesignState child, found by name, whose constructor walks the
 * widget tree with each parent before its parts, storing per control its explicit hiding, its own
 * disabling, its style sheet and a closure from valuesOf that puts its values back.
 * restoreDesignState replays that list in the same order with each control's signals blocked, and
 * does nothing while the window is open. Controls deleted since are skipped through QPointer
 * before their closure, which holds raw pointers, is run.
 */
#include "app/DesignState.h"

#include "app/InnerWindows.h"
#include "app/shared/GridEntry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_LOGGING_CATEGORY(lcDesignState, "inventory.windows")

namespace app {

namespace {

// The holder's object name; of() looks only among the window's direct children, so takeDesignState
// keeps one holder per window.
const QString HolderName = QStringLiteral("designState");

// Owns the clones of the items a list or table held when made.
template <class Item> struct Clones {
    // Held through shared_ptr by the closures, since std::function must be copyable; restore hands
    // out clones of these, so they serve every later opening.
    std::vector<std::unique_ptr<Item>> items;
};

// The state of one control and how to put it back.
struct Control {
    QPointer<QWidget> widget;
    bool hidden = false;
    bool disabled = false;
    // A page of a stack or of tabs: the stack decides which page shows.
    bool pageOfStack = false;
    QString styleSheet;
    // The control's own values; run only while the control is there.
    std::function<void()> putBack;
};

bool explicitlyHidden(const QWidget* w)
{
    // True only after an explicit hide or setVisible(false); a widget never shown or hidden with
    // its parent counts as not hidden.
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

// Checks or unchecks the button whatever group it belongs to: an exclusive
// group would refuse to leave all its buttons unchecked.
void setChecked(QAbstractButton* b, bool checked)
{
    // Nothing to do when the state already matches, so group exclusivity is not touched.
    if (b->isChecked() == checked)
        return;
    QButtonGroup* group = b->group();
    const bool exclusiveGroup = group && group->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (exclusiveGroup)
        group->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(checked);
    // The button's own auto-exclusive flag and then the group's exclusivity return to what they
    // were.
    b->setAutoExclusive(autoExclusive);
    if (exclusiveGroup)
        group->setExclusive(true);
}

std::function<void()> comboState(QComboBox* c)
{
    struct Item {
        QString text;
        QVariant data;
    };
    // Items put in when made (fixed choices) come back; items a load step
    // or a choice added go. A combo over a model of its own keeps its rows.
    std::optional<QList<Item>> items;
    // Only a combo on a QStandardItemModel records its items; otherwise items stays empty and
    // restore leaves the list alone.
    if (qobject_cast<QStandardItemModel*>(c->model())) {
        items.emplace();
        for (int i = 0; i < c->count(); ++i)
            items->append({c->itemText(i), c->itemData(i)});
    }
    const int index = c->currentIndex();
    const QString editText = c->currentText();
    return [c, items, index, editText] {
        if (items) {
            bool same = c->count() == items->size();
            for (int i = 0; same && i < c->count(); ++i)
                same = c->itemText(i) == (*items)[i].text && c->itemData(i) == (*items)[i].data;
            // Rebuilt only when text or data differ anywhere, so an unchanged list is not cleared.
            if (!same) {
                c->clear();
                for (const Item& item : *items)
                    c->addItem(item.text, item.data);
            }
        }
        // A saved index past the current list, e.g. 5 with 3 items, becomes -1, no choice.
        c->setCurrentIndex(index < c->count() ? index : -1);
        if (c->isEditable())
            c->setEditText(editText);
    };
}

std::function<void()> spinState(QAbstractSpinBox* box)
{
    const bool readOnly = box->isReadOnly();
    const QString special = box->specialValueText();
    // Other spin boxes get back only their read-only state and special text.
    std::function<void()> value = [] {};
    if (auto* d = qobject_cast<QDateTimeEdit*>(box)) {
        const QDateTime min = d->minimumDateTime(), max = d->maximumDateTime(), at = d->dateTime();
        value = [d, min, max, at] {
            // The range goes back before the value, so a range a load step narrowed to 1..10
            // cannot clamp a saved 50 from 0..99.
            d->setDateTimeRange(min, max);
            d->setDateTime(at);
        };
    } else if (auto* s = qobject_cast<QSpinBox*>(box)) {
        const int min = s->minimum(), max = s->maximum(), at = s->value();
        value = [s, min, max, at] {
            s->setRange(min, max);
            s->setValue(at);
        };
    } else if (auto* s = qobject_cast<QDoubleSpinBox*>(box)) {
        const double min = s->minimum(), max = s->maximum(), at = s->value();
        value = [s, min, max, at] {
            s->setRange(min, max);
            s->setValue(at);
        };
    }
    return [box, readOnly, special, value] {
        box->setReadOnly(readOnly);
        box->setSpecialValueText(special);
        value();
    };
}

// A grid's rows as made: most grids are made empty, and an emptied grid is
// what a load step expects to fill.
std::function<void()> viewState(QAbstractItemView* view)
{
    if (auto* table = qobject_cast<QTableWidget*>(view)) {
        auto made = std::make_shared<Clones<QTableWidgetItem>>();
        const int rows = table->rowCount();
        QList<std::tuple<int, int, QTableWidgetItem*>> cells;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c)) {
                    made->items.emplace_back(item->clone());
                    cells.append({r, c, made->items.back().get()});
                }
        return [table, rows, cells, made] {
            const QSignalBlocker quiet(table->selectionModel());
            // Emptying first drops every cell; cells are then put back as fresh clones, skipping
            // any whose column no longer exists.
            table->setRowCount(0);
            table->setRowCount(rows);
            for (const auto& [r, c, item] : cells)
                if (c < table->columnCount())
                    table->setItem(r, c, item->clone());
        };
    }
    if (auto* list = qobject_cast<QListWidget*>(view)) {
        auto made = std::make_shared<Clones<QListWidgetItem>>();
        for (int i = 0; i < list->count(); ++i)
            made->items.emplace_back(list->item(i)->clone());
        return [list, made] {
            const QSignalBlocker quiet(list->selectionModel());
            list->clear();
            for (const auto& item : made->items)
                list->addItem(item->clone());
        };
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
        auto made = std::make_shared<Clones<QTreeWidgetItem>>();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            made->items.emplace_back(tree->topLevelItem(i)->clone());
        return [tree, made] {
            const QSignalBlocker quiet(tree->selectionModel());
            tree->clear();
            for (const auto& item : made->items)
                tree->addTopLevelItem(item->clone());
        };
    }
    const QAbstractItemModel* model = view->model();
    // A model that already had rows when recorded keeps whatever it holds later.
    if (model && model->rowCount() > 0)
        return [] {}; // rows of its own from the start: its window keeps them
    return [view] {
        QAbstractItemModel* rows = view->model();
        if (!rows || rows->rowCount() == 0)
            return;
        const QSignalBlocker quiet(view->selectionModel());
        // removeRows reports false when the model does not support removal; the rows stay and a
        // warning is logged.
        if (!rows->removeRows(0, rows->rowCount()))
            qCWarning(lcDesignState) << view->objectName() << "keeps the rows of its last opening: its model"
                                     << rows->metaObject()->className() << "cannot remove rows";
    };
}

std::function<void()> gridEntryState(GridEntry* grid)
{
    const int rows = grid->rows(), cols = grid->cols();
    QList<std::tuple<int, int, QString>> texts;
    // Only non-empty cells are kept; the clear below blanks the others.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (QString text = grid->cellText(r, c); !text.isEmpty())
                texts.append({r, c, std::move(text)});
    return [grid, rows, cols, texts] {
        grid->clear();
        grid->setCols(cols);
        grid->setRows(rows);
        for (const auto& [r, c, text] : texts)
            grid->setCellText(r, c, text);
    };
}

// A box's text and whether it may be typed into.
template <class Box>
std::function<void()> textState(Box* box, QString (Box::*get)() const, void (Box::*set)(const QString&))
{
    const QString text = (box->*get)();
    const bool readOnly = box->isReadOnly();
    return [box, set, text, readOnly] {
        (box->*set)(text);
        box->setReadOnly(readOnly);
    };
}

// The values of one control; none for a control that holds nothing.
std::function<void()> valuesOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return textState(e, &QLineEdit::text, &QLineEdit::setText); // and no undo of what was typed
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return textState(e, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText);
    // Read and written as HTML so formatting also comes back.
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return textState(e, &QTextEdit::toHtml, &QTextEdit::setHtml);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return comboState(c);
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return spinState(s);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString text = b->text();
        const bool checked = b->isChecked();
        return [b, text, checked] {
            b->setText(text);
            setChecked(b, checked);
        };
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label showing a pixmap or movie gets no closure; at restore, one that has since got a
        // pixmap is left as it is.
        if (!l->pixmap().isNull() || l->movie())
            return {};
        const QString text = l->text();
        return [l, text] {
            if (l->pixmap().isNull() && l->text() != text)
                l->setText(text);
        };
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QString title = g->title();
        const bool checked = g->isChecked();
        return [g, title, checked] {
            g->setTitle(title);
            g->setChecked(checked);
        };
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
        const int index = t->currentIndex();
        QList<std::pair<bool, bool>> tabs; // enabled, shown
        for (int i = 0; i < t->count(); ++i)
            tabs.append({t->isTabEnabled(i), t->isTabVisible(i)});
        return [t, index, tabs] {
            // Only tabs present both then and now are set.
            for (int i = 0; i < t->count() && i < tabs.size(); ++i) {
                t->setTabEnabled(i, tabs[i].first);
                t->setTabVisible(i, tabs[i].second);
            }
            t->setCurrentIndex(index);
        };
    }
    if (auto* s = qobject_cast<QStackedWidget*>(w)) {
        const int index = s->currentIndex();
        return [s, index] { s->setCurrentIndex(index); };
    }
    if (auto* p = qobject_cast<QProgressBar*>(w)) {
        const int min = p->minimum(), max = p->maximum(), value = p->value();
        return [p, min, max, value] {
            p->setRange(min, max);
            p->setValue(value);
        };
    }
    if (auto* g = qobject_cast<GridEntry*>(w))
        return gridEntryState(g);
    if (auto* v = qobject_cast<QAbstractItemView*>(w))
        return viewState(v);
    return {};
}

// The controls whose insides are their own: nothing below them is taken
// apart from them.
bool isWhole(const QWidget* w)
{
    // Item views count as whole, but a QScrollArea is walked through to the widget it shows.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLabel*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const GridEntry*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// The widgets directly below `w` that belong to its window, as made.
QList<QWidget*> partsOf(QWidget* w)
{
    QList<QWidget*> parts;
    // Pages are taken through widget(i), leaving out the tab bar and the inner stack.
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            parts << tabs->widget(i);
        return parts;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            parts << stack->widget(i);
        return parts;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget())
            parts << scroll->widget();
        return parts;
    }
    // Other children, leaving out separate windows parented here and splitter handles.
    for (QObject* child : w->children())
        if (auto* part = qobject_cast<QWidget*>(child);
            part && !part->isWindow() && !qobject_cast<QSplitterHandle*>(part))
            parts << part;
    return parts;
}

class DesignState : public QObject {
public:
    explicit DesignState(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(HolderName);
        // The window itself is not recorded, only what lies below it.
        take(window, false);
    }

    static DesignState* of(QWidget* window)
    {
        return window->findChild<DesignState*>(HolderName, Qt::FindDirectChildrenOnly);
    }

    void restore() const
    {
        // Parents first, so a control enabled again inside a frame disabled
        // when made stays disabled with it.
        for (const Control& c : controls_) {
            QWidget* w = c.widget;
            // QPointer reads null once the widget is deleted.
            if (!w)
                continue; // made again since (a page rebuilt by its window)
            const QSignalBlocker quiet(w);
            if (c.putBack)
                c.putBack();
            // WA_ForceDisabled is the widget's own disabling, not one inherited from a disabled
            // parent.
            if (w->testAttribute(Qt::WA_ForceDisabled) != c.disabled)
                w->setEnabled(!c.disabled);
            // Pages of a stack or tabs are left to the stack's current index, which the stack's
            // own closure sets.
            if (!c.pageOfStack && explicitlyHidden(w) != c.hidden)
                w->setVisible(!c.hidden);
            if (w->styleSheet() != c.styleSheet)
                w->setStyleSheet(c.styleSheet);
        }
    }

private:
    void take(QWidget* w, bool pageOfStack)
    {
        // Pushed before its parts, giving restore its parents-first order.
        if (w != window_)
            controls_.push_back({w, explicitlyHidden(w), w->testAttribute(Qt::WA_ForceDisabled), pageOfStack,
                                 w->styleSheet(), valuesOf(w)});
        if (isWhole(w))
            return;
        const bool stack = qobject_cast<QTabWidget*>(w) || qobject_cast<QStackedWidget*>(w);
        for (QWidget* part : partsOf(w))
            take(part, stack);
    }

    QWidget* window_;
    std::vector<Control> controls_;
};

} // namespace

void takeDesignState(QWidget* window)
{
    // A second call keeps the first record.
    if (!DesignState::of(window))
        new DesignState(window);
}

void restoreDesignState(QWidget* window)
{
    // While the window is open, as isOpen reports, nothing is put back.
    if (isOpen(window))
        return;
    if (const DesignState* state = DesignState::of(window))
        state->restore();
}

} // namespace app
