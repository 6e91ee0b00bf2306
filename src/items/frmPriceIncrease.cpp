/*
 * Builds the modal price-increase question: twelve read-only, right-aligned figure boxes in two
 * group boxes, an explanation, and three answer buttons. The caller calls prepare() to reset the
 * answer and empty the boxes, fills boxes with setFigure(), then runs the dialog. Each button goes
 * through answer(), which records OptionSave and closes the dialog, Accepted for the two save
 * answers and Rejected for Cancel, so closing by the title bar leaves the Cancel that prepare()
 * set.
 */
#include "items/frmPriceIncrease.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace items {

namespace {
// Captions by box index, in the order of the Box enum, so kCaptions[i] labels txtPrice[i].
const char* const kCaptions[12] = {"Old List Cost", "Old I.P. Mark-up", "Old O.P. Mark-up", "New List Cost",
                                   "New I.P. Mark-up", "New O.P. Mark-up", "Old I.P. Price", "Old O.P. Price",
                                   "New I.P. Price", "New O.P. Price", "Old Packing", "New Packing"};

// The buttons are not auto-default, so a focused answer button does not become the dialog's
// default for Enter.
QPushButton* button(const char* name, const char* caption)
{
    auto* b = new QPushButton(QLatin1String(caption));
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

frmPriceIncrease::frmPriceIncrease(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPriceIncrease"));
    setWindowTitle(QStringLiteral("Price Increase Verification"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Each box is named with its index, e.g. "txtPrice(4)" for NewMarkupIn, and is read-only
    // because it only shows figures the caller sets.
    for (int i = 0; i < 12; ++i) {
        txtPrice[i] = new QLineEdit;
        txtPrice[i]->setObjectName(QStringLiteral("txtPrice(%1)").arg(i));
        txtPrice[i]->setReadOnly(true);
        txtPrice[i]->setAlignment(Qt::AlignRight);
    }
    // Puts the caption of box index at grid column 2*column and the box just right of it; e.g.
    // column 1 puts the label in grid column 2 and the box in column 3.
    const auto place = [this](QGridLayout* grid, int index, int row, int column) {
        auto* label = new QLabel(QLatin1String(kCaptions[index]));
        label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
        grid->addWidget(label, row, column * 2);
        grid->addWidget(txtPrice[index], row, column * 2 + 1);
    };
    auto* costs = new QGroupBox;
    auto* upper = new QGridLayout(costs);
    // Each upper row pairs an old figure with its new one: list cost 0 with 3, in-patient markup 1
    // with 4, out-patient markup 2 with 5, packing 10 with 11.
    const int upperRows[4][2] = {{0, 3}, {1, 4}, {2, 5}, {10, 11}};
    for (int r = 0; r < 4; ++r) {
        place(upper, upperRows[r][0], r, 0);
        place(upper, upperRows[r][1], r, 1);
    }
    auto* prices = new QGroupBox;
    auto* lower = new QGridLayout(prices);
    // The lower box pairs the old and new in-patient prices (6 with 8) and out-patient prices (7
    // with 9).
    const int lowerRows[2][2] = {{6, 8}, {7, 9}};
    for (int r = 0; r < 2; ++r) {
        place(lower, lowerRows[r][0], r, 0);
        place(lower, lowerRows[r][1], r, 1);
    }

    auto* intro = new QLabel(QStringLiteral(
        "Since you made changes in List Cost, I.P. Markup or O.P Markup, I need you to verify if prices of selected "
        "locations should also be updated.  Please check the items below."));
    intro->setWordWrap(true);
    cmdSaveWithUpdate = button("cmdSaveWithUpdate", "Update Locations");
    cmdSave = button("cmdSave", "Don't Update Locations");
    cmdCancel = button("cmdCancel", "Cancel");
    connect(cmdSaveWithUpdate, &QPushButton::clicked, this, [this] { answer(UpdateLocations); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { answer(DontUpdateLocations); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { answer(Cancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSaveWithUpdate, cmdSave, cmdCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(costs);
    layout->addWidget(prices);
    layout->addWidget(new QLabel(QStringLiteral("What do you want to do?")));
    layout->addLayout(buttons);
}

void frmPriceIncrease::prepare()
{
    OptionSave = Cancel;
    DrugCode.clear();
    for (QLineEdit* box : txtPrice)
        box->clear();
}

void frmPriceIncrease::setFigure(Box box, const QString& text)
{
    // The Box value is used directly as the array index, so it must be one of the twelve
    // enumerators.
    txtPrice[box]->setText(text);
}

void frmPriceIncrease::answer(int option)
{
    // OptionSave is set before done() so it already holds the answer when the caller's exec()
    // returns.
    OptionSave = option;
    done(option == Cancel ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace items
