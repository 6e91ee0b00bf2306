/*
 * Runs the purchase order's signatories dialog: five rows, each with an id box, a "..." lookup
 * button and a name label. loadWindow clears the rows and fills them from the header, keeping its
 * RowVersion. An id is looked up from the button, from Enter in its box, or when the box is left.
 * OK settles any pending lookup, saves all five ids against the loaded version and closes the
 * dialog only if the save succeeds.
 */
#include "purchasing/frmApproved.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/frmDispenser.h"
#include "model/RowVersions.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace purchasing {

namespace {

// Row i of the dialog and column i of the header share one index across all three arrays, so their
// order must stay aligned.
const char* const Captions[5] = {"Prepared By :", "Requested By :", "Checked By :", "Approved By :",
                                 "Recommended By:"};
const char* const IdColumns[5] = {"PreparedBy", "RequestedBy", "CheckedBy", "ApprovedBy", "RecommendedBy"};
const char* const NameColumns[5] = {"Prepared", "Requested", "Checked", "Approved", "Recommended"};

} // namespace

// Each name comes from a correlated subquery on tbInvEmployee, so an id with no employee gives a
// NULL name rather than dropping the row.
std::optional<db::Row> sp_Inv_GetDataSignedBy(db::Database& db, qint64 recordNumber)
{
    QString names;
    for (int i = 0; i < 5; ++i)
        names += QStringLiteral(", (SELECT e.EmployeeName FROM tbInvEmployee e WHERE e.EmployeeID = h.%1) AS %2")
                     .arg(QLatin1String(IdColumns[i]), QLatin1String(NameColumns[i]));
    return db.selectOne(QStringLiteral("SELECT h.PreparedBy, h.RequestedBy, h.CheckedBy, h.ApprovedBy, "
                                       "h.RecommendedBy%1, h.RowVersion FROM tbInvPOHeader h WHERE h.RecordNumber = ?")
                            .arg(names),
                        {recordNumber});
}

qint64 saveSignatories(db::Database& db, qint64 recordNumber, qint64 version, const QStringList& ids)
{
    // Signatories are named on an order whatever its status: one received
    // meanwhile keeps them. Only the header as loaded is rewritten; who
    // changed it is not named, since this save records no saver.
    static const model::DocumentTable SignedHeaders{QStringLiteral("tbInvPOHeader"), QString(), QString()};
    model::Columns columns;
    for (int i = 0; i < 5; ++i) {
        // A list shorter than five gives empty ids, and every empty id is stored as NULL.
        const QString id = ids.value(i);
        columns.emplace_back(QLatin1String(IdColumns[i]), id.isEmpty() ? QVariant() : QVariant(id));
    }
    return db::retrying(db, [&] {
        // Each attempt opens its own transaction and commits only after the claim has returned the
        // new version.
        db::Transaction tx(db);
        const qint64 saved = model::claimOpenedDocument(db, SignedHeaders, {recordNumber, version},
                                                        QStringLiteral("frmApproved:cmdOK"), columns);
        tx.commit();
        return saved;
    });
}

frmApproved::frmApproved(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmApproved"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QLatin1String(Captions[i])), i, 0);
        txtByID[i] = forms::newBox(QStringLiteral("txtByID(%1)").arg(i), 10);
        cmdBy[i] = forms::newButton(QStringLiteral("cmdBy(%1)").arg(i), QStringLiteral("..."));
        // With auto-default off, Enter in an id box triggers only that box's lookup and never a
        // button.
        cmdBy[i]->setAutoDefault(false);
        lblBy[i] = new QLabel;
        lblBy[i]->setObjectName(QStringLiteral("lblBy(%1)").arg(i));
        lblBy[i]->setFrameShape(QFrame::Panel);
        lblBy[i]->setFrameShadow(QFrame::Sunken);
        lblBy[i]->setMinimumWidth(260);
        grid->addWidget(txtByID[i], i, 1);
        grid->addWidget(cmdBy[i], i, 2);
        grid->addWidget(lblBy[i], i, 3);
        connect(cmdBy[i], &QPushButton::clicked, this,
                [this, i] { app::guarded([&] { cmdBy_Click(i); }, {}, this); });
        connect(txtByID[i], &QLineEdit::returnPressed, this,
                [this, i] { app::guarded([&] { cmdBy_Click(i); }, {}, this); });
        // A code typed and not looked up is looked up as the box is left,
        // and OK settles it first: no order is signed by a code nobody has.
        forms::ValidateOnLeave::installGuarded(
            this, txtByID[i], [this, i] { return app::checkEmployeeBox(app::sessionEmployee(), txtByID[i], lblBy[i], this); },
            {cmdBy[i]});
    }
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setAutoDefault(false);
    grid->addWidget(cmdOK, 5, 3, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, [this] { app::guarded([&] { cmdOK_Click(); }, {}, this); });
    // The dialog keeps the size its layout asks for.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmApproved::loadWindow()
{
    for (int i = 0; i < 5; ++i) {
        // Clearing first means an unknown order shows empty rows.
        txtByID[i]->clear();
        lblBy[i]->clear();
    }
    app::guarded([&] { Fill_Data(); }, {}, this);
}

void frmApproved::Fill_Data()
{
    // Reset so that an order that is not found keeps no version from an earlier load.
    loadedVersion_ = 0;
    const std::optional<db::Row> row = sp_Inv_GetDataSignedBy(app::session().database(), RecordNumber);
    if (!row)
        return;
    loadedVersion_ = row->integer(QStringLiteral("RowVersion"));
    for (int i = 0; i < 5; ++i) {
        forms::showWhole(txtByID[i], row->text(QLatin1String(IdColumns[i])));
        lblBy[i]->setText(row->text(QLatin1String(NameColumns[i])));
    }
}

void frmApproved::cmdBy_Click(int index)
{
    if (!app::lookUpEmployee(app::sessionEmployee(), txtByID[index], lblBy[index], this))
        return;
    // A successful lookup moves focus to the next row, and from the last row to OK.
    if (index < 4)
        txtByID[index + 1]->setFocus();
    else
        cmdOK->setFocus();
}

void frmApproved::cmdOK_Click()
{
    // A box whose code fails its lookup stops the save here.
    if (!forms::ValidateOnLeave::settle(this, cmdOK))
        return;
    QStringList ids;
    for (QLineEdit* box : txtByID)
        ids << box->text();
    // Refused when another workstation saved the order since it was loaded:
    // the message says so and the dialog stays as typed.
    loadedVersion_ = saveSignatories(app::session().database(), RecordNumber, loadedVersion_, ids);
    accept();
}

} // namespace purchasing
