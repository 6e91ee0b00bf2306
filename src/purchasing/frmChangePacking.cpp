/*
 * Shows a document line's packing, quantity and unit cost beside new values, and converts the
 * quantity and unit cost whenever a valid new packing is taken. The opener fills the public
 * strings and calls loadWindow, which copies them into both the old and new boxes. Enter in the
 * packing box, leaving it, or Apply runs convert, which always computes from the old boxes through
 * convertPacking. Only a successful Apply copies the new texts back into the public fields and
 * clears isCanceled. fractionTold_ is reset by loadWindow and by every typed edit, so the
 * whole-number message shows once per piece of typing.
 */
#include "purchasing/frmChangePacking.h"

#include "app/Prompt.h"
#include "app/checks/InputChecks.h"
#include "app/forms/form_helpers.h"
#include "app/shared/number_text.h"
#include "purchasing/po_line_math.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace purchasing {

frmChangePacking::frmChangePacking(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangePacking"));
    // A borderless box without a title bar: only Apply or Cancel leave it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Twips divided by 15 give pixels: 5040/15 = 336 by 2820/15 = 188.
    setFixedSize(5040 / 15, 2820 / 15);
    auto* title = new QLabel(QStringLiteral(" Change Packing"));
    title->setStyleSheet(QStringLiteral("background-color: navy; color: white; font-weight: bold;"));
    txtOldPacking = forms::newBox(QStringLiteral("txtOldPacking"), 0, true);
    txtOldQuantity = forms::newBox(QStringLiteral("txtOldQuantity"), 0, true);
    txtOldUnitCost = forms::newBox(QStringLiteral("txtOldUnitCost"), 0, true);
    txtPacking = forms::newBox(QStringLiteral("txtPacking"));
    // The new quantity and unit cost are written only by loadWindow and convert; the packing box
    // is the input.
    txtQuantity = forms::newBox(QStringLiteral("txtQuantity"), 0, true);
    txtUnitCost = forms::newBox(QStringLiteral("txtUnitCost"), 0, true);
    cmdApply = forms::newButton(QStringLiteral("cmdApply"), QStringLiteral("&Apply"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Old")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New")), 0, 2);
    // Each row is a caption, an old box and a new box; row 0 holds the Old/New headers, so these
    // rows start at 1.
    const QList<std::tuple<const char*, QLineEdit*, QLineEdit*>> rows{
        {"Packing", txtOldPacking, txtPacking},
        {"Quantity", txtOldQuantity, txtQuantity},
        {"Unit Cost", txtOldUnitCost, txtUnitCost}};
    int r = 1;
    for (const auto& [caption, oldBox, newBox] : rows) {
        grid->addWidget(new QLabel(QLatin1String(caption)), r, 0);
        grid->addWidget(oldBox, r, 1);
        grid->addWidget(newBox, r, 2);
        ++r;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 6);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Through eventFilter, Enter and focus loss in the packing box run the conversion.
    txtPacking->installEventFilter(this);
    // textEdited fires only for user typing, so the setText calls in loadWindow do not re-arm the
    // message.
    connect(txtPacking, &QLineEdit::textEdited, this, [this] { fractionTold_ = false; });
    connect(cmdApply, &QPushButton::clicked, this, [this] { apply(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

void frmChangePacking::loadWindow()
{
    // Any way of closing other than a successful Apply reports a cancel.
    isCanceled = true;
    fractionTold_ = false;
    // The old boxes keep the line's values as the fixed base that convert reads on every run.
    for (const auto& [oldBox, newBox, value] : {std::tuple{txtOldPacking, txtPacking, Packing},
                                                 std::tuple{txtOldQuantity, txtQuantity, Quantity},
                                                 std::tuple{txtOldUnitCost, txtUnitCost, UnitCost}}) {
        oldBox->setText(value);
        newBox->setText(value);
    }
    txtPacking->selectAll();
    txtPacking->setFocus();
}

bool frmChangePacking::convert()
{
    // The packing is handed back as typed: it must read whole ("5X" is no
    // packing of 5), and be one a line stores as it is. Pieces come in
    // whole packs: 2.5 would be stored as 2.
    const double packing = app::textValue(txtPacking->text());
    if (!app::isNumeric(txtPacking->text()) || !app::isWholePacking(packing))
        return false;
    // Converting from the old boxes each time keeps repeated conversions from building on one
    // another.
    const PackingChange c = convertPacking(app::textValue(txtOldPacking->text()),
                                           app::textValue(txtOldQuantity->text()),
                                           app::textValue(txtOldUnitCost->text()), packing);
    txtQuantity->setText(QString::number(c.quantity));
    txtUnitCost->setText(app::generalNumber(c.unitCost));
    return true;
}

void frmChangePacking::tellFraction()
{
    const double packing = app::textValue(txtPacking->text());
    // Only a positive fraction is told; for example, 2.5 has floor 2, which differs, so it is
    // told, while 0, a negative or a whole value such as 3 returns silently.
    if (fractionTold_ || packing <= 0 || packing == std::floor(packing))
        return;
    // The flag is set before the message box opens, so an Enter or focus loss while it shows does
    // not repeat it.
    fractionTold_ = true;
    app::Prompt::info(QStringLiteral("Packing must be a whole number..."), QStringLiteral("MESSAGE"), this);
}

void frmChangePacking::apply()
{
    // On failure nothing is copied back and the dialog stays open with the focus on the packing.
    if (!convert()) {
        tellFraction();
        txtPacking->setFocus();
        return;
    }
    // The public fields change only after convert succeeds, so they always hold converted texts.
    isCanceled = false;
    Packing = txtPacking->text();
    Quantity = txtQuantity->text();
    UnitCost = txtUnitCost->text();
    accept();
}

void frmChangePacking::cancel()
{
    // Leaving changes nothing, whatever the box holds.
    isCanceled = true;
    reject();
}

void frmChangePacking::keyPressEvent(QKeyEvent* event)
{
    // Accepting the event here keeps QDialog::keyPressEvent from rejecting the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmChangePacking::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPacking) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (convert())
                    cmdApply->setFocus();
                else
                    tellFraction();
                // The Enter is consumed either way, so QDialog's default-button handling never
                // sees it.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Cancel may always take the focus; elsewhere it comes back
            // until a packing above 0 is typed.
            if (!convert() && QApplication::focusWidget() != cmdCancel)
                QTimer::singleShot(0, txtPacking, [this] {
                    // This is checked again after the focus change has finished, because during
                    // FocusOut the new focus widget may not yet be set.
                    if (QApplication::focusWidget() == cmdCancel)
                        return;
                    tellFraction();
                    txtPacking->setFocus();
                });
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace purchasing
