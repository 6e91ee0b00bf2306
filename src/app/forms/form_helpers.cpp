#include "app/forms/form_helpers.h"

#include "app/checks/InputChecks.h"
#include "app/shared/key_filters.h"
#include "app/shared/number_text.h"
#include "db/TextRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTableView>

#include <algorithm>

namespace forms {

QTableView* newGrid(const QString& name, QAbstractItemModel* model)
{
    auto* grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

QLineEdit* newBox(const QString& name, int maxLength, bool locked)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    if (maxLength > 0 && !locked)
        box->setMaxLength(maxLength);
    box->setReadOnly(locked);
    return box;
}

void limitToColumn(QLineEdit* box, const QString& table, const QString& column)
{
    const int width = db::textWidth(table, column);
    // The widths are compiled in with the schema: a name that has none is a
    // slip in the window's code, shown the first time the window is built.
    if (width <= 0)
        qFatal("limitToColumn: %s.%s is not a sized text column", qPrintable(table), qPrintable(column));
    if (width < box->maxLength())
        box->setMaxLength(width);
}

void limitToColumns(const QString& table, const QList<QPair<QLineEdit*, QString>>& boxes)
{
    for (const auto& [box, column] : boxes)
        limitToColumn(box, table, column);
}

bool putFigure(QLineEdit* box, const QString& text)
{
    QString figure = text.trimmed();
    figure.remove(QLatin1Char(','));
    bool ok = false;
    const double value = QLocale::c().toDouble(figure, &ok);
    if (!ok || !app::isStorableFigure(value) || text.size() > box->maxLength())
        return false;
    box->setText(text);
    return true;
}

std::optional<double> putQuantity(QLineEdit* box, const QString& mask)
{
    const QString typed = box->text().trimmed();
    if (!app::isNumeric(typed))
        return std::nullopt;
    const double value = QLocale::c().toDouble(typed);
    const QString written = mask.isEmpty() ? app::plainDecimal(value) : app::formatMask(value, mask);
    if (!putFigure(box, written))
        return std::nullopt;
    return QLocale::c().toDouble(QString(written).remove(QLatin1Char(',')));
}

namespace {
// What showWhole keeps on a box: its own limit, and the limit it raised the
// box to for a longer text (0 while the box is at its own).
const char* const kOwnLimit = "ownMaxLength";
const char* const kRaisedLimit = "raisedMaxLength";
const char* const kFollowed = "limitFollowsText";
constexpr int kNoLimit = 32767; // QLineEdit's own

int ownLimit(const QLineEdit* box)
{
    const int raised = box->property(kRaisedLimit).toInt();
    return raised > 0 && box->maxLength() == raised ? box->property(kOwnLimit).toInt() : box->maxLength();
}

// The box's limit becomes its own, or the text's length when that is
// longer. While it is longer, the limit follows the text down as the user
// shortens it.
void setLimit(QLineEdit* box, int own, qsizetype length)
{
    const int limit = std::max(own, int(std::min<qsizetype>(length, kNoLimit)));
    box->setProperty(kOwnLimit, own);
    box->setProperty(kRaisedLimit, limit > own ? limit : 0);
    if (limit > own && !box->property(kFollowed).toBool()) {
        box->setProperty(kFollowed, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
            if (box->property(kRaisedLimit).toInt() == box->maxLength())
                setLimit(box, ownLimit(box), text.size());
        });
    }
    if (box->maxLength() == limit)
        return;
    // QLineEdit puts its text in again when its limit changes, which moves
    // the cursor to the end: the user's place stays.
    const int cursor = box->cursorPosition();
    box->setMaxLength(limit);
    box->setCursorPosition(cursor);
}
} // namespace

void showWhole(QLineEdit* box, const QString& text)
{
    const int own = ownLimit(box);
    setLimit(box, own, std::max(text.size(), box->text().size())); // neither text is cut on the way
    box->setText(text);
    setLimit(box, own, text.size());
}

void setTypingLimit(QLineEdit* box, int length)
{
    setLimit(box, length > 0 ? length : kNoLimit, box->text().size());
}

QCheckBox* newCheck(const QString& name, const QString& caption)
{
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    return check;
}

namespace {
// A box whose earliest date stands for "no date" (shown as its special value
// text) is at "no date" as soon as the keys empty it: Qt's own box would
// hold the empty text as half typed, taking no digit into it and keeping
// Tab in it.
template <class Base> class DateBox : public Base {
public:
    using Base::Base;

protected:
    QValidator::State validate(QString& input, int& pos) const override
    {
        const QString none = this->specialValueText();
        if (!none.isEmpty() && input != none && input.trimmed().isEmpty()) {
            input = none;
            pos = 0;
        }
        return Base::validate(input, pos);
    }
    // At "no date" there are no sections to walk: Tab leaves the box.
    bool focusNextPrevChild(bool next) override
    {
        if (app::showsNoDate(this))
            return this->QWidget::focusNextPrevChild(next);
        return Base::focusNextPrevChild(next);
    }
};

template <class Box> Box* newTypedDateBox(const QString& name, const QString& format)
{
    auto* box = new DateBox<Box>;
    box->setObjectName(name);
    box->setDisplayFormat(format);
    box->setCalendarPopup(true);
    app::DateTyping::installOn(box);
    return box;
}
} // namespace

QDateEdit* newDateBox(const QString& name, const QString& format)
{
    return newTypedDateBox<QDateEdit>(name, format);
}

QDateTimeEdit* newDateTimeBox(const QString& name, const QString& format)
{
    return newTypedDateBox<QDateTimeEdit>(name, format);
}

QPushButton* newButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QPushButton* newLookupButton(const QString& name)
{
    QPushButton* button = newButton(name, QStringLiteral("..."));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

QLabel* newSwatch(const QColor& colour, int radius)
{
    auto* l = new QLabel;
    l->setFixedSize(radius > 0 ? 18 : 14, 14);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray; border-radius: %2px;")
                         .arg(colour.name())
                         .arg(radius));
    return l;
}

QLabel* newCaption(const QString& text, const QString& color, bool bold, bool italic)
{
    auto* label = new QLabel(text);
    QString style;
    if (!color.isEmpty())
        style += QStringLiteral("color: %1;").arg(color);
    if (bold)
        style += QStringLiteral("font-weight: bold;");
    if (italic)
        style += QStringLiteral("font-style: italic;");
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

QGroupBox* newOptionsFrame(const QList<QPair<int, QString>>& buttons, QPushButton** cmdOptions)
{
    auto* frame = new QGroupBox(QStringLiteral("Options"));
    frame->setObjectName(QStringLiteral("fraOptions"));
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: #000080; }"));
    auto* column = new QVBoxLayout(frame);
    for (const auto& [index, caption] : buttons) {
        cmdOptions[index] = newButton(QStringLiteral("cmdOptions(%1)").arg(index), caption);
        column->addWidget(cmdOptions[index]);
    }
    return frame;
}

QTabWidget* newTabs(QWidget* listPage, QWidget* editPage)
{
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabBuildFile"));
    tabs->addTab(listPage, QStringLiteral("&List"));
    tabs->addTab(editPage, QStringLiteral("&Edit/Add"));
    return tabs;
}

void layOutWindow(QWidget* window, const QList<QWidget*>& leftColumn, QTabWidget* tabs)
{
    auto* left = new QVBoxLayout;
    for (QWidget* w : leftColumn)
        left->addWidget(w);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(window);
    layout->addLayout(left);
    layout->addWidget(tabs, 1);
}

void newOptions(const QString& name, const QStringList& captions, QRadioButton** buttons, QButtonGroup* group)
{
    for (int i = 0; i < captions.size(); ++i) {
        buttons[i] = new QRadioButton(captions[i]);
        buttons[i]->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        group->addButton(buttons[i], i);
    }
}

void clearOptions(QButtonGroup* group)
{
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

void layOutForm(QWidget* frame, const QList<FormRow>& rows, const QList<QWidget*>& buttons)
{
    auto* grid = new QGridLayout(frame);
    int r = 0;
    for (const FormRow& row : rows) {
        if (row.label)
            grid->addWidget(row.label, r, 0);
        auto* fields = new QHBoxLayout;
        for (QWidget* w : row.fields)
            fields->addWidget(w);
        fields->addStretch(1);
        grid->addLayout(fields, r, 1);
        ++r;
    }
    grid->setRowStretch(r++, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (QWidget* b : buttons)
        bottom->addWidget(b);
    grid->addLayout(bottom, r, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

} // namespace forms
