/*
 * Loads and writes the rows of six small code tables through one template, CodeRecord, whose code
 * is either text or an int. Each concrete class hands CodeRecord a static CodeTable naming its
 * table and columns, and keeps a pointer to it. loadCode reads one row by code, and Update
 * rewrites that row or inserts a new one. The overload pairs in the anonymous namespace let one
 * template body serve both code types: text codes are rounded to whole numbers and bound back as
 * text, while int codes pass through.
 */
#include "model/CodeTables.h"

#include "app/Lookup.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace model {

namespace {

// These tables are namespace-scope constants, so they outlive every CodeRecord that points at them
// through table_.
const CodeTable CategoryTable{"clsCategory", "tbInvCategory", "CategoryID", "Category", "Active", "category"};
const CodeTable SubClassTable{"clsSubClass", "tbInvSubClass", "SubClassID", "SubClassDesc", "Status",
                              "sub classification"};
const CodeTable GroupTypeTable{"clsGroupType", "tbInvGroupType", "GroupCode", "GroupDescription", "Status",
                               "group type"};
const CodeTable AntibioticTable{"clsAntibioticClass", "tbInvAntibioticClass", "AntibioticClassID", "AntibioticClass",
                                "Status", "antibiotic class"};
const CodeTable KitTable{"clsKit", "tbInvKit", "KitID", "Kit", "Active", "kit"};
const CodeTable PrescriptionTable{"clsPrescription", "tbInvPrescriptionInMaster", "PrescriptionID", "Prescription",
                                  "Status", "prescription type"};

// A text code as a whole number: digits with blanks around, a sign or a
// decimal point are a number; "" and "A1" are not.
qint64 codeNumber(const QString& code)
{
    bool ok = false;
    const double value = code.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw db::Error(QStringLiteral("The code \"%1\" is not a number.").arg(code));
    return qint64(std::llround(value));
}

// Overload resolution on the type of Code picks each helper below, so the template body needs no
// branching for these steps.
qint64 keyValue(const QString& code) { return codeNumber(code); }
qint64 keyValue(int code) { return code; }
// A text code is bound as the text of its rounded number: "007" binds "7".
QVariant keyBinding(const QString&, qint64 value) { return QString::number(value); }
QVariant keyBinding(int, qint64 value) { return value; }
void holdCode(QString& held, const db::Row& row, const QString& column) { held = row.text(column); }
void holdCode(int& held, const db::Row& row, const QString& column) { held = int(row.integer(column)); }
void holdNew(QString& held, qint64 code) { held = QString::number(code); }
void holdNew(int& held, qint64 code) { held = int(code); }

} // namespace

template <class CodeT>
void CodeRecord<CodeT>::reset()
{
    Code = CodeT{};
    Description.clear();
    Status.clear();
    RowVersion.reset();
}

template <class CodeT>
bool CodeRecord<CodeT>::loadCode(const char* member, const CodeT& code)
{
    // Exact equality only: for a text code, "7" against a held "007" still reads the table.
    if (code == Code)
        return true;
    const qint64 value = trapped(member, [&] { return keyValue(code); });
    // Any code that rounds to 0, such as "0" or "0.3", empties the object instead of reading a
    // row.
    if (value == 0) {
        reset();
        return true;
    }
    const QString key = QLatin1String(table_->keyColumn);
    return readRecord(member,
                      {[&](db::Database& db) {
                           // The code is bound exactly as passed, not as its rounded value.
                           return db.selectOne(QStringLiteral("SELECT %1, %2, %3, RowVersion FROM %4 WHERE %1 = ?")
                                                   .arg(key, QLatin1String(table_->nameColumn),
                                                        QLatin1String(table_->statusColumn), QLatin1String(table_->table)),
                                               {code});
                       },
                       [&](const db::Row& row) {
                           // Code takes the key as the row stores it, so a second loadCode with
                           // that same value answers at once.
                           holdCode(Code, row, key);
                           Description = row.text(QLatin1String(table_->nameColumn));
                           Status = row.text(QLatin1String(table_->statusColumn));
                       },
                       [this] { reset(); }, [this] { reset(); }});
}

template <class CodeT>
bool CodeRecord<CodeT>::Update()
{
    // The database's own words reach the user (the window tells them
    // once the transaction has rolled back), not only the class error.
    trappedWithCause("Update", [this] {
        const QString table = QLatin1String(table_->table);
        const QString key = QLatin1String(table_->keyColumn);
        // "007" and " 7" both name the row 7, unless a row is stored under
        // the code exactly as held: then that row is the one to update, never
        // a second record under the bare number.
        QVariant keyText = keyBinding(Code, keyValue(Code));
        // Example: Code "007" gives keyText "7"; if a row stored as "007" exists, keyText becomes
        // "007" so that row is rewritten.
        if constexpr (std::is_same_v<CodeT, QString>) {
            const QString held = Code.trimmed();
            if (!held.isEmpty() && held != keyText.toString()
                && connection().selectOne(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                                      .arg(QLatin1String(table_->keyColumn), QLatin1String(table_->table)),
                                  {held}))
                keyText = held;
        }
        constexpr bool textKey = std::is_same_v<CodeT, QString>;
        // The upper bound is 18 nines for text keys and the int32 maximum for int keys, matching
        // what holdNew can store back into Code.
        const CodeRule rule{table_->table, table_->keyColumn, !textKey, false,
                            textKey ? 999999999999999999LL : std::numeric_limits<qint32>::max(), table_->what};
        const Columns values{{QLatin1String(table_->nameColumn), nullIfEmpty(Description)},
                             {QLatin1String(table_->statusColumn), nullIfEmpty(Status)}};
        // The first lambda decides whether a row exists under keyText. If one does, that row is
        // rewritten; otherwise the insert lambda receives the new code chosen under `rule`.
        const auto added = saveRecord(
            [&](db::Database& db) {
                return db.selectOne(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(key, table), {keyText})
                    .has_value();
            },
            [&](db::Database& db) { rewriteRow(db, table, values, {{key, keyText}}); },
            rule,
            [&](db::Database& db, qint64 code) { insertRow(db, table, keyed(key, keyBinding(Code, code), values)); });
        // Code changes only when a row was inserted; a rewrite keeps the code held.
        if (added)
            holdNew(Code, *added);
    });
    return true;
}

// These explicit instantiations match the extern declarations in the header, so the template
// bodies are compiled only in this file.
template class CodeRecord<QString>;
template class CodeRecord<int>;

clsCategory::clsCategory() : CodeRecord(CategoryTable) {}
clsSubClass::clsSubClass() : CodeRecord(SubClassTable) {}
clsGroupType::clsGroupType() : CodeRecord(GroupTypeTable) {}
clsAntibioticClass::clsAntibioticClass() : CodeRecord(AntibioticTable) {}
clsKit::clsKit() : CodeRecord(KitTable) {}
clsPrescription::clsPrescription() : CodeRecord(PrescriptionTable) {}

bool clsGroupType::SearchUOM(const QString& UOMID)
{
    // The code picked in the lookup is cut to its leading number and loaded as an int through
    // LoadUOM.
    return loadPicked(app::runLookup(app::LookupGroupType, UOMID),
                      [this](const QString& code) { return LoadUOM(leadingNumber(code)); });
}

} // namespace model
