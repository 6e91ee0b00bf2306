/*
 * Keeps the terms of payment table: the window lists the rows, loads one by its numeric code into
 * the code, description, days and status boxes, checks the days and writes through saveTerms.
 * saveTerms runs each attempt inside db::retrying with its own transaction. A code of 0 takes a
 * fresh code from model::nextFreeCode, and any other code updates that row. loadRecord records the
 * row's RowVersion in ShownVersion, and writeRecord passes it on as loadedVersion, so an edit only
 * rewrites the row version it was loaded from.
 */
#include "reference/frmBuildTerms.h"

#include "app/ErrorHandling.h"
#include "model/BusinessObject.h"
#include "model/CodeAllocation.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <limits>

namespace reference {

namespace {

// New codes are taken from tbInvTerms.TermsID and capped at the largest qint32, so a code that
// passes the check always fits the int that saveTerms returns.
const model::CodeRule TermsCodes{"tbInvTerms", "TermsID", true, false, std::numeric_limits<qint32>::max(),
                                 "terms of payment"};

// The print button is visible, which is why this window overrides onPrint.
const forms::BuildFileWindow::Shape TermsShape{.caption = QStringLiteral("Build File (Terms of Payment)"),
                                        .widthTwips = 8535,
                                        .leftTwips = 150,
                                        .topTwips = 150,
                                        .print = forms::BuildFileWindow::PrintButton::Visible,
                                        .searchFocusesGrid = false,
                                        .descriptionTable = QStringLiteral("tbInvTerms"),
                                        .descriptionColumn = QStringLiteral("Terms")};

} // namespace

int saveTerms(db::Database& db, int code, const QString& name, double days, const QString& status,
              std::optional<qint64> loadedVersion)
{
    const QString table = QStringLiteral("tbInvTerms");
    const model::Columns values{{QStringLiteral("Terms"), name},
                                {QStringLiteral("NoDays"), days},
                                {QStringLiteral("Status"), status}};
    const QString source = QStringLiteral("frmBuildTerms:Save");
    // Each run starts from the code the caller gave: a run again after a
    // collision allocates afresh, never updates the code an aborted run took.
    return db::retrying(db, [&]() -> int {
        db::Transaction tx(db);
        int saved = code;
        if (saved == 0) {
            // If the largest code in use is 2147483647, next is 2147483648 and exceeds maxCode, so
            // the AppError is thrown before any insert and commit is never reached.
            const qint64 next = model::nextFreeCode(db, TermsCodes);
            if (next > TermsCodes.maxCode)
                throw app::AppError(app::ClassErrorNumber, source, model::codesExhaustedMessage(TermsCodes, next));
            saved = int(next);
            model::BusinessObject::insertRow(db, table, model::keyed(QStringLiteral("TermsID"), saved, values));
        } else if (loadedVersion) {
            model::BusinessObject::updateLoadedRow(db, table, values, {{QStringLiteral("TermsID"), saved}},
                                                   *loadedVersion, source);
        } else {
            model::BusinessObject::updateRow(db, table, values, QStringLiteral("TermsID"), saved);
        }
        // The commit comes before the return, so the code handed back is always one that was
        // written.
        tx.commit();
        return saved;
    });
}

frmBuildTerms::frmBuildTerms(QWidget* parent) : forms::BuildFileWindow(TermsShape, parent)
{
    setObjectName(QStringLiteral("frmBuildTerms"));
    txtNoDays = forms::newBox(QStringLiteral("txtNoDays"));
    // Four edit rows: code, description, number of days and status.
    layOutEdit({codeRow(), descriptionRow(), {editLabel(2, QStringLiteral("No. of Days")), {txtNoDays}}, statusRow()});
}

forms::Listing frmBuildTerms::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    // The Status column reads "Inactive" only for 'I'; any other value, NULL included, shows as
    // "Active".
    return forms::listingOf(dialect,
                     QStringLiteral("SELECT TermsID AS Code, Terms AS Description, NoDays AS Days, "
                                    "CASE WHEN Status = 'I' THEN 'Inactive' ELSE 'Active' END AS Status "
                                    "FROM tbInvTerms"),
                     QStringLiteral("Terms"), QStringLiteral("TermsID"), QStringLiteral("Status"), filter,
                     {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Days"),
                      QStringLiteral("Status")});
}

void frmBuildTerms::clearRecord()
{
    forms::BuildFileWindow::clearRecord();
    txtNoDays->clear();
}

void frmBuildTerms::showNewRecord()
{
    forms::BuildFileWindow::showNewRecord();
    // New terms start at 0 days, which already passes the NotNegative check in checkRecord.
    txtNoDays->setText(QStringLiteral("0"));
}

bool frmBuildTerms::loadRecord(const QString& key)
{
    bool ok = false;
    // A key that is not a number, such as "New" or an empty string, returns false without running
    // a query.
    const int code = key.trimmed().toInt(&ok);
    if (!ok)
        return false;
    const std::optional<db::Row> row = connection().selectOne(
        QStringLiteral("SELECT TermsID, Terms, NoDays, Status, RowVersion FROM tbInvTerms WHERE TermsID = ?"), {code});
    if (!row)
        return false;
    // ShownVersion is kept so that writeRecord can pass it to saveTerms as the loaded version.
    ShownVersion = row->integer(QStringLiteral("RowVersion"));
    txtCode->setText(QString::number(row->integer(QStringLiteral("TermsID"))));
    forms::showWhole(txtDescription, row->text(QStringLiteral("Terms")));
    txtNoDays->setText(forms::plainNumber(row->number(QStringLiteral("NoDays"))));
    showStatus(row->text(QStringLiteral("Status")));
    return true;
}

bool frmBuildTerms::checkRecord()
{
    // refuse is reached only when the days fail the check, and its return value becomes the
    // result.
    return forms::checkedNumber(txtNoDays->text(), forms::NumberRule::NotNegative).has_value()
           || refuse(txtNoDays, QStringLiteral("Invalid Number of Days..."));
}

void frmBuildTerms::writeRecord()
{
    // "New" in the code box marks an added record: code 0 makes saveTerms allocate one. The days
    // value is dereferenced unchecked, so writeRecord depends on checkRecord having accepted the
    // same text under the same rule.
    const bool added = txtCode->text() == QLatin1String("New");
    saveTerms(connection(), added ? 0 : txtCode->text().trimmed().toInt(), txtDescription->text().trimmed(),
              *forms::checkedNumber(txtNoDays->text(), forms::NumberRule::NotNegative), status(), ShownVersion);
}

void frmBuildTerms::onPrint()
{
    // Prints rptTerms.rpt under the title "Terms of Payment Table".
    printReport(QStringLiteral("rptTerms.rpt"), QStringLiteral("Terms of Payment Table"));
}

} // namespace reference
