// The code-table windows as data: one row per window, with the record object
// that reads and writes its records.
#include "reference/CodeTableWindow.h"

#include "model/CodeTables.h"
#include "model/clsUnitOfMeasure.h"
#include "reference/code_records.h"

namespace reference {

namespace {

using Print = forms::BuildFileWindow::PrintButton;

// Text codes are handed to the record object exactly as stored.
template <class Record>
bool loadByText(db::Database& db, const QString& key, CodeFields& out)
{
    Record record;
    record.ActiveConnection = &db;
    // A failed load leaves out untouched and reports false to the window.
    if (!record.Load(key))
        return false;
    out = {record.Code, record.Description, record.Status, record.RowVersion};
    return true;
}

// The loader is a template argument because numeric-key records name it differently, for example
// LoadUOM or LoadCardType.
template <class Record, bool (Record::*Load)(int)>
bool loadByNumber(db::Database& db, const QString& key, CodeFields& out)
{
    bool ok = false;
    // " 12 " parses to 12. Empty or non-numeric text, such as "12a", returns false without opening
    // a record.
    const int code = key.trimmed().toInt(&ok);
    if (!ok)
        return false;
    Record record;
    record.ActiveConnection = &db;
    if (!(record.*Load)(code))
        return false;
    // The code goes back as plain decimal text, so a stored 7 shows as "7".
    out = {QString::number(record.Code), record.Description, record.Status, record.RowVersion};
    return true;
}

// A new record goes to the record object under the code 0, which no row
// has: it then takes the table's next code.
template <class Record>
void saveByText(db::Database& db, const CodeFields& in)
{
    Record record;
    record.ActiveConnection = &db;
    record.Code = in.code.isEmpty() ? QStringLiteral("0") : in.code;
    record.RowVersion = in.version;
    record.Description = in.description;
    record.Status = in.status;
    record.Update();
}

template <class Record>
void saveByNumber(db::Database& db, const CodeFields& in)
{
    Record record;
    record.ActiveConnection = &db;
    // Empty text becomes 0, and so does text that toInt cannot read. Either way the record is
    // saved as new.
    record.Code = in.code.isEmpty() ? 0 : in.code.trimmed().toInt();
    record.RowVersion = in.version;
    record.Description = in.description;
    record.Status = in.status;
    record.Update();
}

// Text-key tables name their own status column ("Active" for categories and kits, "Status"
// elsewhere) and never show a print button.
template <class Record>
CodeTableSetup textTable(const char* window, const char* caption, const char* table, const char* code,
                        const char* name, const char* status, bool ownWindow)
{
    // Positional initialisation, so the order must follow CodeTableSetup's members. The loader and
    // saver are the template instances for this record type.
    return {QLatin1String(window), QLatin1String(caption), QLatin1String(table), QLatin1String(code),
            QLatin1String(name), QLatin1String(status), ownWindow, Print::Hidden, {}, {},
            loadByText<Record>, saveByText<Record>};
}

// Numeric-key tables always use a "Status" column, and each one chooses its print button.
template <class Record, bool (Record::*Load)(int)>
CodeTableSetup numberTable(const char* window, const char* caption, const char* table, const char* code,
                          const char* name, bool ownWindow, Print print)
{
    return {QLatin1String(window), QLatin1String(caption), QLatin1String(table), QLatin1String(code),
            QLatin1String(name), QStringLiteral("Status"), ownWindow, print, {}, {},
            loadByNumber<Record, Load>, saveByNumber<Record>};
}

std::vector<CodeTableSetup> buildSetups()
{
    // Units are built apart from the rest because only this row carries a report file and title.
    CodeTableSetup units = numberTable<model::clsUnitOfMeasure, &model::clsUnitOfMeasure::LoadUOM>(
        "frmBuildUnitOfMeasure", "Build File (Unit of Measure)", "tbInvUnitOfMeasure", "UnitOfMeasureID",
        "UnitOfMeasure", false, Print::Visible);
    units.reportFile = QStringLiteral("rptUnitOfMeasure.rpt");
    units.reportTitle = QStringLiteral("Unit of Measure Table");
    // This order is the order codeTableSetups returns. Lookup by window name takes the first
    // match.
    return {
        units,
        textTable<model::clsCategory>("frmBuildCategory", "Build File (Category)", "tbInvCategory", "CategoryID",
                                      "Category", "Active", false),
        textTable<model::clsSubClass>("frmBuildSubClass", "Build File (Sub Classification)", "tbInvSubClass",
                                      "SubClassID", "SubClassDesc", "Status", false),
        numberTable<model::clsGroupType, &model::clsGroupType::LoadUOM>("frmGroupType", "BUILD FILE (Group Type)",
                                                                        "tbInvGroupType", "GroupCode",
                                                                        "GroupDescription", true, Print::None),
        textTable<clsLocationType>("frmBuildLocationType", "Build File (Location Type)", "tbInvLocationType",
                                   "LocationTypeID", "LocationType", "Status", false),
        textTable<clsBusinessType>("frmBuildBusinessType", "Build File (Business Type)", "tbInvBusinessType",
                                   "BusinessTypeID", "BusinessType", "Status", false),
        textTable<model::clsAntibioticClass>("frmBuildAntibioticClassification",
                                             "Build File (Antibiotic Classification)", "tbInvAntibioticClass",
                                             "AntibioticClassID", "AntibioticClass", "Status", true),
        textTable<model::clsPrescription>("frmBuildPrescription", "Type Of Prescription",
                                          "tbInvPrescriptionInMaster", "PrescriptionID", "Prescription", "Status",
                                          true),
        numberTable<clsCardType, &clsCardType::LoadCardType>("frmCardType", "BUILD FILE (Card Type)",
                                                             "tbPharmaCardType", "CardTypeID", "CardTypeName", true,
                                                             Print::None),
        textTable<model::clsKit>("frmBuildKit", "Build File (Package)", "tbInvKit", "KitID", "Kit", "Active", true),
    };
}

} // namespace

// Built once, on the first call, as a function-local static. The returned reference and the
// pointers from codeTableSetup stay valid until the program ends.
const std::vector<CodeTableSetup>& codeTableSetups()
{
    static const std::vector<CodeTableSetup> setups = buildSetups();
    return setups;
}

// Linear search on the window's object name. It returns nullptr when no row matches, so callers
// must check.
const CodeTableSetup* codeTableSetup(const QString& window)
{
    for (const CodeTableSetup& setup : codeTableSetups())
        if (setup.window == window)
            return &setup;
    return nullptr;
}

} // namespace reference
