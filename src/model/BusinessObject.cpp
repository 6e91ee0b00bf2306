/*
 * Implements the shared base of the master-record objects: small helpers for column values, the
 * load and save paths, and the translation of failures. A load runs loadRecord into readRecord,
 * which fills the object and holds the row's version; a save runs saveRecord, which updates or
 * inserts inside inTransaction and then advances RowVersion so the next rewriteRow compares
 * against what was stored. Failures from a member's body pass through raiseFor or
 * trappedWithCause, which turn database collisions and plain errors into refusals and log anything
 * else as the class error. insertRow and updateRow build statements with bound values that also
 * write each table's folded copies.
 */
#include "model/BusinessObject.h"

#include "app/Prompt.h"
#include "app/Session.h"
#include "model/SavedValues.h"
#include "db/Fold.h"

#include <QLoggingCategory>
#include <QStringList>
#include <cmath>

Q_LOGGING_CATEGORY(lcModel, "inventory.model")

namespace model {

QVariant nullIfEmpty(const QString& text)
{
    // A null QVariant that still has the QString type, so the bound parameter writes NULL as a
    // text value.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant nullIfZero(qint64 value)
{
    return value == 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(value);
}

Columns keyed(const QString& keyColumn, const QVariant& key, const Columns& values)
{
    // The key column comes first and the other columns follow in their given order.
    Columns row{{keyColumn, key}};
    row.insert(row.end(), values.begin(), values.end());
    return row;
}

int leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    // A sign with no digits, or a second point as in "1.2.3", fails the conversion and gives 0;
    // "12.6abc" reads "12.6", and lround turns it into 13.
    const double value = t.left(end).toDouble(&ok);
    return ok ? int(std::lround(value)) : 0;
}

double roundTo(double value, int decimals)
{
    // Example: 1.25 with 1 decimal scales to 12.5, which rounds to 13, giving 1.3; -1.25 gives
    // -1.3.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

bool atSite(const char* site)
{
    return app::session().hospital.ClientName == QLatin1String(site);
}

db::Database& BusinessObject::connection() const
{
    // An object given no connection of its own follows whichever database the session holds at the
    // moment of each call.
    return ActiveConnection ? *ActiveConnection : app::session().database();
}

bool BusinessObject::transactionOpen() const noexcept
{
    try {
        return connection().inTransaction();
    } catch (...) {
        return false;
    }
}

QString BusinessObject::source(const char* member, const char* kind) const
{
    return QStringLiteral("%1:%2 %3").arg(QLatin1String(className_), QLatin1String(member), QLatin1String(kind));
}

void BusinessObject::raiseFor(std::exception_ptr error, const char* member, const char* kind) const
{
    // Another workstation holding the rows, or a lost connection to the
    // server, is told as it is: trying again may help, nothing is wrong
    // with the record.
    try {
        // Rethrowing the stored exception lets each kind be matched by its type.
        std::rethrow_exception(error);
    } catch (const db::Collision& e) {
        // Inside a caller's transaction, the whole of it runs again.
        if (transactionOpen())
            throw;
        throw Refusal(source(member, kind), e.text());
    } catch (const db::PlainError& e) {
        throw Refusal(source(member, kind), e.text());
    } catch (...) {
    }
    // The caller sees only the class error; the original goes to the log.
    qCWarning(lcModel) << source(member, kind) << app::describeException(error);
    // Every failure that is neither a collision nor a plain error falls through the empty catch to
    // here, after that exception is no longer being handled.
    app::RaiseClassError(app::ClassErrorCode, source(member, kind));
}

void BusinessObject::refuse(const char* member, const QString& message) const
{
    throw Refusal(source(member), message);
}

void BusinessObject::trappedWithCause(const char* member, const std::function<void()>& body,
                                      bool appendDescription) const
{
    try {
        body();
    } catch (const Refusal&) {
        // A refusal or a class error that already carries its cause passes untouched, so the
        // innermost member's text is what reaches the window.
        throw;
    } catch (const ClassErrorWithCause&) {
        throw;
    } catch (const db::Collision& e) {
        // Inside a caller's transaction, the whole of it runs again.
        if (transactionOpen())
            throw;
        throw Refusal(source(member), e.text());
    } catch (const db::PlainError& e) {
        throw Refusal(source(member), e.text());
    } catch (...) {
        const QString description = app::describeException(std::current_exception());
        qCWarning(lcModel) << source(member) << description;
        // With appendDescription, the message is the source text followed directly by the
        // description, with no separator between them.
        throw ClassErrorWithCause(appendDescription ? source(member) + description : source(member), description);
    }
}

bool BusinessObject::readRecord(const char* member, const RecordReader& steps)
{
    try {
        const std::optional<db::Row> row = steps.read(connection());
        if (!row) {
            // A missing row is not a failure: the object is reset, and the version is dropped so a
            // later save does not treat it as a record read from its row.
            steps.reset();
            RowVersion.reset();
            return false;
        }
        steps.fill(*row);
        const QString version = QStringLiteral("RowVersion");
        // A row without a RowVersion column leaves the version empty, and rewriteRow then falls
        // back to updateRow.
        RowVersion = row->has(version) ? std::optional<qint64>(row->integer(version)) : std::nullopt;
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // clear must run before raiseFor, because raiseFor never returns.
        steps.clear();
        RowVersion.reset();
        raiseFor(error, member);
    }
}

bool BusinessObject::loadRecord(const char* member, bool heldCode, bool emptyCode, const RecordReader& steps)
{
    // Returning before dropRelated keeps the related records already loaded for the held code.
    if (heldCode)
        return true;
    if (steps.dropRelated)
        steps.dropRelated();
    // An empty code resets the object without running any query.
    if (emptyCode) {
        steps.reset();
        RowVersion.reset();
        return true;
    }
    return readRecord(member, steps);
}

bool BusinessObject::loadPicked(const QString& picked, const std::function<bool(const QString&)>& load)
{
    // An empty pick answers false without calling load, so the object keeps its record.
    return !picked.isEmpty() && load(picked);
}

void BusinessObject::inTransaction(const std::function<void(db::Database&)>& body) const
{
    db::Database& db = connection();
    // A run again after a collision repeats the whole lambda, opening a new Transaction each time;
    // only a body that finishes reaches commit.
    db::retrying(db, [&] {
        db::Transaction tx(db);
        body(db);
        tx.commit();
    });
}

qint64 BusinessObject::allocateCode(db::Database& db, const CodeRule& rule) const
{
    const qint64 next = nextFreeCode(db, rule);
    // Example: with maxCode 99999 and 99999 as the largest stored code, next is 100000, and the
    // save is refused under "Update".
    if (next > rule.maxCode)
        refuse("Update", codesExhaustedMessage(rule, next));
    return next;
}

std::optional<qint64> BusinessObject::saveRecord(const RowTest& exists, const RowWrite& update, const CodeRule& rule,
                                                 const RowInsert& insert)
{
    return saveRecord(exists, update, [&](db::Database& db) { return allocateCode(db, rule); }, insert);
}

std::optional<qint64> BusinessObject::saveRecord(const RowTest& exists, const RowWrite& update,
                                                 const std::function<qint64(db::Database&)>& newCode,
                                                 const RowInsert& insert)
{
    std::optional<qint64> added;
    inTransaction([&](db::Database& db) {
        added.reset(); // a run again after a collision starts afresh
        // A record read from its row is never saved again as a new one: a
        // row deleted meanwhile refuses the update.
        if (RowVersion || exists(db)) {
            update(db);
            return;
        }
        // Reached only when the record was neither loaded nor found; with the rule overload, the
        // code is taken in the same transaction as the insert, so it is read under the same lock.
        const qint64 code = newCode(db);
        insert(db, code);
        added = code;
    });
    // Committed: the next save of this object expects what it stored.
    if (added)
        RowVersion = 0;
    else if (RowVersion)
        RowVersion = *RowVersion + 1;
    // An update returns none, and the object keeps the code it already holds.
    return added;
}

void BusinessObject::rewriteRow(db::Database& db, const QString& table, const Columns& columns, const Columns& keys,
                                const char* member) const
{
    // Even without a loaded version, updateRow refuses when no row matches the keys.
    if (RowVersion)
        updateLoadedRow(db, table, columns, keys, *RowVersion, source(member));
    else
        updateRow(db, table, columns, keys);
}

namespace {

// The columns with the folded copies that their table keeps of them.
Columns withFoldedCopies(const QString& table, const Columns& columns)
{
    QStringList names;
    db::Params values;
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    // The loop below takes the entries past the original count as the added copies, so the given
    // columns keep their positions and values.
    db::addFoldedCopies(table, names, values);
    Columns all = columns;
    for (qsizetype i = qsizetype(columns.size()); i < names.size(); ++i)
        all.emplace_back(names.at(i), values.at(i));
    return all;
}

} // namespace

void BusinessObject::insertRow(db::Database& db, const QString& table, const Columns& columns)
{
    // Values are checked before anything is written, so a value the column cannot hold refuses the
    // whole statement.
    checkColumns(table, columns);
    QStringList names;
    QStringList marks;
    db::Params values;
    // Names, placeholders and values are built in one pass, so each ? binds the value of its own
    // column.
    for (const auto& [name, value] : withFoldedCopies(table, columns)) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

void BusinessObject::updateRow(db::Database& db, const QString& table, const Columns& columns,
                               const QString& keyColumn, const QVariant& key)
{
    updateRow(db, table, columns, Columns{{keyColumn, key}});
}

void BusinessObject::updateRow(db::Database& db, const QString& table, const Columns& columns, const Columns& keys)
{
    checkColumns(table, columns);
    // Each pair becomes "name = ?" with its value appended, keeping placeholders and values in
    // step.
    const auto assigned = [](const Columns& pairs, QStringList& texts, db::Params& values) {
        for (const auto& [name, value] : pairs) {
            texts << name + QStringLiteral(" = ?");
            values << value;
        }
    };
    QStringList sets;
    QStringList conditions;
    db::Params values;
    // The SET values are bound before the key values, matching the order of the placeholders in
    // the statement.
    assigned(withFoldedCopies(table, columns), sets, values);
    // RaiseVersion is added as a plain expression with no bound value, so the count of values is
    // unchanged.
    if (carriesVersion(table))
        sets << QLatin1String(RaiseVersion);
    assigned(keys, conditions, values);
    const int changed = db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(table, sets.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND "))),
                                values);
    // The row went between the caller's read and this write: nothing of the
    // save may be reported as stored. A header's or a line's row is a
    // document's.
    if (changed == 0) {
        // A table name ending in Header or Details, in any letter case, gets the document wording;
        // any other gets the record wording.
        const bool document = table.endsWith(QLatin1String("Header"), Qt::CaseInsensitive)
                              || table.endsWith(QLatin1String("Details"), Qt::CaseInsensitive);
        throw Refusal(table, deletedElsewhereMessage(document ? RowKind::Document : RowKind::Record));
    }
}

qint64 BusinessObject::updateLoadedRow(db::Database& db, const QString& table, const Columns& columns,
                                       const Columns& keys, qint64 version, const QString& source)
{
    // Only the caller's own columns are checked; the folded copies are added after the check.
    checkColumns(table, columns);
    return rewriteLoadedRow(db, table, withFoldedCopies(table, columns), keys, version, source);
}

} // namespace model
