/*
 * Converts a quantity of one item into its transfer-code item at one location, as one withdrawal
 * and receipt written by a stored procedure. Leaving the source code fills the source facts and
 * puts the item's TransCode into the receiving code, whose own check fills the receiving facts and
 * packing. Typing a quantity or packing works out Receive again through quantityReceived. Save
 * checks both figures again, refuses fractions and locations the user may not change, then
 * SaveStock writes the movement. The two average costs and the receiving packing are cached
 * between checks, and loadWindow must run first to set the date limit, the default direction and
 * the location list.
 */
#include "transfers/frmTransferItem.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/form_helpers.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "app/shell/WindowOpener.h"
#include "model/clsItem.h"
#include "transfers/transfer_rules.h"
#include "transfers/transfers_procedures.h"
#include "transfers/window_helpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace transfers {

namespace {

using app::Prompt;
using app::shell::twips;

// A plain unparented label; the layout that receives it takes ownership.
QLabel* caption(const QString& text)
{
    return new QLabel(text);
}

} // namespace

frmTransferItem::frmTransferItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTransferItem"));
    setWindowTitle(QStringLiteral("Item to Item Withdrawal"));
    // A titled window with a close button and no other frame buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(22);
    txtTransDate = forms::newDateTimeBox(QStringLiteral("txtTransDate"), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    txtDocNum = forms::newBox(QStringLiteral("txtDocNum"), 10);
    txtProdCode = forms::newBox(QStringLiteral("txtProdCode"), 20);
    txtProdName = forms::newBox(QStringLiteral("txtProdName"), 0, true);
    txtProdDesc = forms::newBox(QStringLiteral("txtProdDesc"), 0, true);
    txtOnHand = forms::newBox(QStringLiteral("txtOnHand"), 0, true);
    txtPacking = forms::newBox(QStringLiteral("txtPacking"), 0, true);
    txtQuantity = forms::newBox(QStringLiteral("txtQuantity"), 15);
    txtItemID = forms::newBox(QStringLiteral("txtItemID"), 0, true);
    txtItemName = forms::newBox(QStringLiteral("txtItemName"), 0, true);
    txtOnhand2 = forms::newBox(QStringLiteral("txtOnhand2"), 0, true);
    txtPacking2 = forms::newBox(QStringLiteral("txtPacking2"), 15);
    txtReceive = forms::newBox(QStringLiteral("txtReceive"), 0, true);
    optPcs2Bulk = new QRadioButton(QStringLiteral("Individual -> Bulk"));
    optPcs2Bulk->setObjectName(QStringLiteral("optPcs2Bulk"));
    optBulk2Pcs = new QRadioButton(QStringLiteral("Bulk -> Individual"));
    optBulk2Pcs->setObjectName(QStringLiteral("optBulk2Pcs"));
    // The group keeps the two directions mutually exclusive.
    auto* directions = new QButtonGroup(this);
    directions->addButton(optPcs2Bulk);
    directions->addButton(optBulk2Pcs);
    // cmdOption holds Save, Exit and Ignore at indexes 0, 1 and 2, named cmdOption(0) to
    // cmdOption(2).
    const char* captions[] = {"&Save", "E&xit", "&Ignore"};
    for (int i = 0; i < 3; ++i)
        cmdOption[i] = forms::newButton(QStringLiteral("cmdOption(%1)").arg(i), QLatin1String(captions[i]));

    auto* source = new QGridLayout;
    source->addWidget(caption(QStringLiteral("Location")), 0, 0);
    source->addWidget(cboLocation, 0, 1, 1, 3);
    source->addWidget(caption(QStringLiteral("Transaction Date")), 1, 0);
    source->addWidget(txtTransDate, 1, 1);
    source->addWidget(caption(QStringLiteral("Document No.")), 1, 2);
    source->addWidget(txtDocNum, 1, 3);
    source->addWidget(caption(QStringLiteral("Product Code")), 2, 0);
    source->addWidget(txtProdCode, 2, 1);
    source->addWidget(caption(QStringLiteral("Product Name")), 3, 0);
    source->addWidget(txtProdName, 3, 1, 1, 3);
    source->addWidget(caption(QStringLiteral("Description")), 4, 0);
    source->addWidget(txtProdDesc, 4, 1, 1, 3);
    source->addWidget(caption(QStringLiteral("On Hand")), 5, 0);
    source->addWidget(txtOnHand, 5, 1);
    source->addWidget(caption(QStringLiteral("Packing")), 5, 2);
    source->addWidget(txtPacking, 5, 3);
    source->addWidget(caption(QStringLiteral("Qty to Transfer")), 6, 0);
    source->addWidget(txtQuantity, 6, 1);

    auto* fraTo = new QGroupBox(QStringLiteral("Transfered to"));
    fraTo->setObjectName(QStringLiteral("fraTransferedTo"));
    auto* to = new QGridLayout(fraTo);
    to->addWidget(caption(QStringLiteral("Product Code")), 0, 0);
    to->addWidget(txtItemID, 0, 1);
    to->addWidget(caption(QStringLiteral("Product Name")), 1, 0);
    to->addWidget(txtItemName, 1, 1, 1, 3);
    to->addWidget(caption(QStringLiteral("On Hand")), 2, 0);
    to->addWidget(txtOnhand2, 2, 1);
    to->addWidget(caption(QStringLiteral("Packing")), 2, 2);
    to->addWidget(txtPacking2, 2, 3);
    to->addWidget(caption(QStringLiteral("Receive")), 3, 0);
    to->addWidget(txtReceive, 3, 1);

    auto* fraType = new QGroupBox(QStringLiteral("Conversion Type"));
    fraType->setObjectName(QStringLiteral("fraConversionType"));
    auto* type = new QVBoxLayout(fraType);
    type->addWidget(optPcs2Bulk);
    type->addWidget(optBulk2Pcs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : cmdOption)
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addWidget(fraTo);
    layout->addWidget(fraType);
    layout->addWidget(caption(QStringLiteral("Example:\nINDIVIDUAL -> BULK = 1 VIAL of Ampicin to be converted into "
                                             "per CC or 1 ROLL of cotton to be converted into BALLS.")));
    layout->addWidget(caption(QStringLiteral("BULK -> INDIVIDUAL = 1 BOX (100 Tablets) of Biogesic to be converted "
                                             "into per PIECE")));
    layout->addLayout(buttons);
    // Fixed size, at least 8500 twips wide.
    setFixedSize(sizeHint().expandedTo(QSize(twips(8500), 0)));

    // Exit and Ignore are exempt, so the user can close or clear the window without first
    // correcting the box being left.
    const QList<QWidget*> exempt{cmdOption[1], cmdOption[2]};
    forms::ValidateOnLeave::installOn(cboLocation, [this] { return locationCheck(); }, exempt);
    forms::ValidateOnLeave::installOn(txtProdCode, [this] { return sourceCheck(); }, exempt)->loadsWhatItNames();
    forms::ValidateOnLeave::installOn(txtItemID, [this] { return receivingCheck(); }, exempt)->loadsWhatItNames();
    forms::ValidateOnLeave::installOn(txtQuantity, [this] { return figureCheck(txtQuantity); }, exempt);
    forms::ValidateOnLeave::installOn(txtPacking2, [this] { return figureCheck(txtPacking2); }, exempt);
    // Both the quantity and the typed packing recompute Receive on each keystroke.
    connect(txtQuantity, &QLineEdit::textChanged, this, [this] { quantityChanged(); });
    connect(txtPacking2, &QLineEdit::textChanged, this, [this] { quantityChanged(); });
    for (QRadioButton* o : {optPcs2Bulk, optBulk2Pcs})
        connect(o, &QRadioButton::clicked, this, [this] { directionChosen(); });
    forms::ValidateOnLeave::onClicked(this, cmdOption[0], [this] { save(); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { forms::closeWindow(this); });
    connect(cmdOption[2], &QPushButton::clicked, this, [this] { ignore(); });
    installEntryKeys(this);
}

void frmTransferItem::loadWindow()
{
    app::placeFrameWhenShown(this, QPoint(twips(120), twips(120)));
    app::GetServerDate();
    const app::Session& s = app::session();
    // The local clock is used when no server date is valid. The date is capped at the end of that
    // day and starts at its time to the second.
    const QDateTime server = s.ServerDate.isValid() ? s.ServerDate : QDateTime::currentDateTime();
    txtTransDate->setMaximumDateTime(QDateTime(server.date(), QTime(23, 59, 59)));
    txtTransDate->setDateTime(QDateTime(server.date(), QTime(server.time().hour(), server.time().minute(),
                                                             server.time().second())));
    // Individual -> Bulk is the default direction, and ignore() then leaves every box empty except
    // On Hand, which shows 0.
    optPcs2Bulk->setChecked(true);
    app::LoadLocation(cboLocation, false, true, false, false, true);
    ignore();
}

void frmTransferItem::ClearEntry()
{
    // Clears only the source product; On Hand shows 0 rather than staying empty.
    for (QLineEdit* box : {txtProdCode, txtProdName, txtProdDesc})
        box->clear();
    txtOnHand->setText(QStringLiteral("0"));
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
}

void frmTransferItem::ignore()
{
    for (QLineEdit* box : {txtDocNum, txtProdCode, txtItemID, txtItemName, txtProdDesc, txtProdName, txtOnHand,
                           txtOnhand2, txtPacking, txtPacking2, txtQuantity, txtReceive})
        box->clear();
    // The cached averages and receiving packing are zeroed so that quantityChanged and save never
    // reuse the last item's figures.
    sourceAverage_ = receivingAverage_ = 0;
    receivingPacking_ = 0;
    ClearEntry();
}

bool frmTransferItem::locationCheck()
{
    bool stockLocation = false;
    return app::ValidateLocation(cboLocation, stockLocation, true);
}

bool frmTransferItem::sourceCheck()
{
    app::Session& s = app::session();
    const auto done = [&](bool accepted) {
        s.LookupRequested = false;
        return accepted;
    };
    const QString typed = txtProdCode->text().trimmed();
    // An empty code with no lookup request clears the source name and the receiving item's code,
    // name and stock along with both averages, and is accepted.
    if (typed.isEmpty() && !s.LookupRequested) {
        for (QLineEdit* box : {txtProdName, txtItemID, txtItemName, txtOnhand2})
            box->clear();
        sourceAverage_ = receivingAverage_ = 0;
        return done(true);
    }
    bool accepted = false;
    // Errors inside are handled by app::guarded, and the acceptance stays as it stood when the
    // error struck.
    app::guarded(
        [&] {
            const QString code = app::BarcodeToItemID(s.database(), typed);
            model::clsItem item;
            if (!item.SearchItem(s.LookupRequested ? QString() : code, cboLocation->currentText(),
                                 app::comboCode(cboLocation)))
                return;
            const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
            forms::showWhole(txtProdCode, item.ItemID());
            txtProdName->setText(master ? master->ItemName : QString());
            txtProdDesc->setText(master ? master->ItemDesc : QString());
            txtOnHand->setText(app::plainDecimal(item.OnHand()));
            txtPacking->setText(QString::number(master ? master->Packing : 0));
            sourceAverage_ = item.AverageCost().toDouble();
            // The source item's TransCode becomes the receiving code; when it is empty the message
            // shows, but the source is still accepted.
            txtItemID->setText(item.TransCode());
            accepted = true;
            if (item.TransCode().trimmed().isEmpty()) {
                Prompt::message(QStringLiteral("No receiving item to transfer."), QStringLiteral("Message"),
                                Prompt::Icon::Information, Prompt::Buttons::Ok, this);
                return;
            }
            // The lookup request is cleared before the receiving check so that check searches the
            // transfer code instead of asking for a lookup; its result becomes this check's
            // result.
            s.LookupRequested = false;
            accepted = receivingCheck();
        },
        {}, this);
    return done(accepted);
}

// Searches the receiving code at the same location and takes its stock, average cost and packing;
// the packing goes both into receivingPacking_ and into the editable packing box, which
// quantityChanged reads separately.
bool frmTransferItem::receivingCheck()
{
    app::Session& s = app::session();
    const QString code = txtItemID->text().trimmed();
    if (code.isEmpty() && !s.LookupRequested) {
        txtItemName->clear();
        return true;
    }
    bool accepted = false;
    app::guarded(
        [&] {
            model::clsItem item;
            if (!item.SearchItem(s.LookupRequested ? QString() : code, cboLocation->currentText(),
                                 app::comboCode(cboLocation)))
                return;
            const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
            txtItemID->setText(item.ItemID());
            txtItemName->setText(master ? master->ItemName + QLatin1Char('(') + master->ItemDesc + QLatin1Char(')')
                                        : QString());
            txtOnhand2->setText(app::plainDecimal(item.OnHand()));
            receivingPacking_ = master ? master->Packing : 0;
            forms::showWhole(txtPacking2, QString::number(receivingPacking_));
            receivingAverage_ = item.AverageCost().toDouble();
            accepted = true;
        },
        {}, this);
    // Cleared after the search whether it was accepted or not.
    s.LookupRequested = false;
    return accepted;
}

bool frmTransferItem::figureCheck(QLineEdit* box)
{
    // Read as the other quantity boxes read theirs: "1,000" is no 1, and a
    // figure the box cannot show whole or the database cannot store is
    // refused. A fraction stays as typed, for Save to refuse, never rounded
    // away.
    if (box->text().trimmed().isEmpty() || forms::putQuantity(box))
        return true;
    Prompt::message(QStringLiteral("Invalid entry..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
    return false;
}

void frmTransferItem::quantityChanged()
{
    // Receive shows what will arrive: the same pieces, in the receiving
    // item's stock unit.
    movements::WindowConversion request;
    // Direction, typed quantity, source packing, typed receiving packing and the receiving item's
    // stored packing all go to quantityReceived, together with IsCanConvert.
    request.direction =
        optBulk2Pcs->isChecked() ? ConversionDirection::BulkToIndividual : ConversionDirection::IndividualToBulk;
    request.quantity = app::textValue(txtQuantity->text());
    request.sourcePacking = app::textValue(txtPacking->text());
    request.typedPacking = app::textValue(txtPacking2->text());
    request.receivingPacking = receivingPacking_;
    // A quantity or packing that is no number shows nothing to receive,
    // never what its first digits would give.
    const auto readable = [](const QLineEdit* box) {
        return box->text().trimmed().isEmpty() || app::isNumeric(box->text());
    };
    // Empty boxes still count as readable; only text that is not a number blanks Receive.
    if (!readable(txtQuantity) || !readable(txtPacking2)) {
        txtReceive->clear();
        return;
    }
    txtReceive->setText(app::plainDecimal(quantityReceived(request, app::session().hospital.IsCanConvert)));
}

void frmTransferItem::directionChosen()
{
    // A new direction works R out again only for an item and a quantity.
    if (txtProdCode->text().trimmed().isEmpty() || app::wholeNumber(app::textValue(txtQuantity->text())) == 0
        || !(app::textValue(txtPacking->text()) > 0))
        return;
    quantityChanged();
}

void frmTransferItem::save()
{
    // A figure the program put in a box was never left by the user.
    for (QLineEdit* box : {txtQuantity, txtPacking2})
        if (!figureCheck(box)) {
            box->setFocus();
            return;
        }
    const double r = app::textValue(txtReceive->text());
    const double q = app::textValue(txtQuantity->text());
    // A Receive of zero or less, or no receiving code, ends Save silently.
    if (!(r > 0) || txtItemID->text().trimmed().isEmpty())
        return;
    // Quantities are whole: a fraction is refused, never rounded away.
    if (const QString refusal = conversionRefusal(q, r); !refusal.isEmpty()) {
        Prompt::message(refusal, QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    }
    // Only at a location the user may change stock at.
    if (!app::StockLocationAllowedAtSave(cboLocation))
        return;
    const app::Session& s = app::session();
    // Both quantities go as whole numbers, and the session's employee code is the user.
    if (!SaveStock(txtProdCode->text().trimmed(), txtItemID->text().trimmed(), app::comboCode(cboLocation),
                   txtDocNum->text().trimmed(), txtTransDate->dateTime(), app::wholeNumber(q), app::wholeNumber(r),
                   sourceAverage_, receivingAverage_, s.employeeCode())) {
        Prompt::message(QStringLiteral("Data Not Saved... ; ") + lastError_, {}, Prompt::Icon::None, Prompt::Buttons::Ok,
                        this);
        return;
    }
    Prompt::message(QStringLiteral("Data was saved...  "), QStringLiteral("Message"), Prompt::Icon::Information,
                    Prompt::Buttons::Ok, this);
    // After a save the window clears for the next conversion.
    ignore();
    txtProdCode->setFocus();
}

bool frmTransferItem::SaveStock(const QString& strItemID, const QString& strItemIDTR, const QString& strLocationID,
                                const QString& strDocNum, const QDateTime& transDate, qint64 dblQtyTrans,
                                qint64 dblQtyReceive, double, double, const QString& strUserID)
{
    // Cleared first so a successful save leaves no earlier message; any exception below becomes
    // false with its description here, which save appends to its failure message.
    lastError_.clear();
    try {
        // Seconds are kept and milliseconds dropped from the transaction date.
        const QDateTime moment(transDate.date(), QTime(transDate.time().hour(), transDate.time().minute(),
                                                       transDate.time().second()));
        sp_Inv_Update_ItemToItemWithdrawal(app::session().database(), strItemID, strItemIDTR, strLocationID, strDocNum,
                                           moment, double(dblQtyTrans), double(dblQtyReceive), strUserID);
        return true;
    } catch (...) {
        lastError_ = app::describeException(std::current_exception());
        return false;
    }
}

} // namespace transfers
