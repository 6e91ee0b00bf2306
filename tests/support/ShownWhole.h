#pragma once

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <algorithm>

// What a window shows cut: the headings of its grids, the texts of their
// first rows (unless the cell's tool tip holds the whole text), and the
// texts of its boxes and lists, each measured with the font it is drawn in.
namespace testsupport {

// "grid name: text" for every text that does not fit where it is drawn.
inline QStringList cutTexts(const QWidget* window, int rowsLooked = 50)
{
    // The room a cell or a heading keeps for its margins and divider.
    constexpr int CellMargins = 6;
    constexpr int HeadingMargins = 8;
    QStringList cut;
    for (const QTableView* grid : window->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = grid->model();
        if (!model || !grid->isVisibleTo(window))
            continue;
        const QString name = grid->objectName() + QLatin1String(": ");
        for (int c = 0; c < model->columnCount(); ++c) {
            const int width = grid->columnWidth(c);
            if (grid->isColumnHidden(c) || width <= 0)
                continue;
            const QString heading = model->headerData(c, Qt::Horizontal).toString().trimmed();
            if (grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + HeadingMargins > width)
                cut << name + heading;
            for (int r = 0; r < std::min(model->rowCount(), rowsLooked); ++r) {
                const QModelIndex at = model->index(r, c);
                const QString text = at.data().toString();
                if (grid->isRowHidden(r) || text.isEmpty() || at.data(Qt::ToolTipRole).toString() == text)
                    continue;
                if (grid->fontMetrics().horizontalAdvance(text) + CellMargins > width)
                    cut << name + text;
            }
        }
    }
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || box->text().isEmpty() || qobject_cast<const QComboBox*>(box->parentWidget()))
            continue;
        const int frame = box->hasFrame() ? 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
        const int room = box->contentsRect().width() - frame - 4; // the box's two-pixel margins
        if (box->fontMetrics().horizontalAdvance(box->text()) > room)
            cut << box->objectName() + QLatin1String(": ") + box->text();
    }
    for (const QComboBox* list : window->findChildren<QComboBox*>()) {
        if (!list->isVisibleTo(window) || list->currentText().isEmpty())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        if (list->fontMetrics().horizontalAdvance(list->currentText()) > field.width())
            cut << list->objectName() + QLatin1String(": ") + list->currentText();
    }
    return cut;
}

} // namespace testsupport
