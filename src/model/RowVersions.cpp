/*
 * Implements the version check behind every save of a loaded row. Each UPDATE carries the expected
 * RowVersion, and for documents their open-to-editing condition, in its WHERE clause. When no row
 * answers, the row is read again to say why. Expected holds what a save assumes about its row:
 * whyNot checks it by reading, rewrite checks it by writing, and expectedHeader builds it for
 * document headers. carriesVersion lists the tables that keep RowVersion.
 */
#include "model/RowVersions.h"

#include "app/ErrorHandling.h"

#include <QSet>
#include <QStringList>
#include <optional>

namespace model {

namespace {

const QString Version = QStringLiteral("RowVersion");

// A row a save expects as it was read: where it is, the version it had,
// and for a document what tells that it is still open to editing.
struct Expected {
    QString table;
    Columns keys;
    qint64 version = 0;
    RowKind kind = RowKind::Record;
    // An empty pending condition skips the open-to-editing check, as it does for records.
    QString pending = {};       // documents only
    QString postedMessage = {}; // documents only
    QString savedBy = {};
};

// The key values are appended to `values` after anything already there, so callers must add the
// values of earlier marks first.
QString keyCondition(const Columns& keys, db::Params& values)
{
    QStringList conditions;
    for (const auto& [name, value] : keys) {
        conditions << name + QStringLiteral(" = ?");
        values << value;
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString kindWord(RowKind kind)
{
    return kind == RowKind::Record ? QStringLiteral("record") : QStringLiteral("document");
}

// What keeps the save from going through; none when the row is stored as
// expected.
std::optional<QString> whyNot(db::Database& db, const Expected& e)
{
    // The checks run in a fixed order: a missing row reports a delete, then a header no longer
    // pending reports posted, and only then a version mismatch reports a change.
    db::Params values;
    QStringList columns{Version};
    if (!e.pending.isEmpty())
        columns << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS Pending").arg(e.pending);
    if (!e.savedBy.isEmpty())
        columns << e.savedBy + QStringLiteral(" AS SavedBy");
    const QString where = keyCondition(e.keys, values);
    const std::optional<db::Row> row = db.selectOne(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QStringLiteral(", ")), e.table, where), values);
    if (!row)
        return deletedElsewhereMessage(e.kind);
    if (!e.pending.isEmpty() && !row->flag(QStringLiteral("Pending")))
        return e.postedMessage;
    if (row->integer(Version) != e.version)
        return changedElsewhereMessage(e.kind, e.savedBy.isEmpty() ? QString()
                                                                   : row->text(QStringLiteral("SavedBy")).trimmed());
    // No reason is found when the row again matches what was expected; rewrite then falls back to
    // the plain changed message.
    return std::nullopt;
}

// Rewrites the expected row with a raised version, or refuses saying why
// not. Returns the new version.
qint64 rewrite(db::Database& db, const Expected& e, const Columns& columns, const QString& source)
{
    QStringList sets;
    db::Params values;
    for (const auto& [name, value] : columns) {
        sets << name + QStringLiteral(" = ?");
        values << value;
    }
    sets << QLatin1String(RaiseVersion);
    // Values follow the marks: SET columns first, then keys, then the version. The pending
    // condition is fixed text with no marks.
    QString where = keyCondition(e.keys, values) + QStringLiteral(" AND RowVersion = ?");
    values << e.version;
    if (!e.pending.isEmpty())
        where += QStringLiteral(" AND ") + e.pending;
    const int changed =
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(e.table, sets.join(QStringLiteral(", ")), where), values);
    // Exactly one row must change. Example: a row loaded at version 4 is now 5.
    if (changed == 1)
        return e.version + 1;
    // Another workstation got there first: say what it did.
    throw app::Refusal(source, whyNot(db, e).value_or(changedElsewhereMessage(e.kind)));
}

Expected expectedHeader(const DocumentTable& t, const OpenedDocument& d)
{
    // Document headers are keyed by RecordNumber alone.
    return {t.table, {{QStringLiteral("RecordNumber"), d.recordNumber}}, d.version, RowKind::Document, t.pending,
            t.postedMessage, t.savedBy};
}

} // namespace

bool carriesVersion(const QString& table)
{
    // The set is built once, on the first call, in lower case, so "TBINVKIT" finds tbInvKit.
    static const QSet<QString> versioned = [] {
        QSet<QString> names;
        for (const char* name :
             {"tbInvRRHeader", "tbInvWithdrawHeader", "tbInvPOHeader", "tbInvReqPaymentHeader", "tbInvRIVHeader",
              "tbInvMaster", "tbInvent", "tbInvSupplier", "tbInvLocation", "tbInvTerms", "tbInvUnitOfMeasure",
              "tbInvClassification", "tbforGeneric", "tbInvKit", "tbInvCategory", "tbInvSubClass", "tbInvGroupType",
              "tbInvAntibioticClass", "tbInvPrescriptionInMaster", "tbInvLocationType", "tbInvBusinessType",
              "tbInvDivision", "tbPharmaCardType"})
            names.insert(QString::fromLatin1(name).toLower());
        return names;
    }();
    return versioned.contains(table.toLower());
}

QString changedElsewhereMessage(RowKind kind, const QString& by)
{
    const QString who = by.isEmpty() ? QString() : QStringLiteral(" by ") + by;
    return QStringLiteral("This %1 was changed at another workstation%2 after you opened it. Nothing was saved: "
                          "close it and open it again to see the change.")
        .arg(kindWord(kind), who);
}

QString deletedElsewhereMessage(RowKind kind)
{
    return QStringLiteral("This %1 was deleted at another workstation after you opened it. Nothing was saved: "
                          "close it and open it again to see the change.")
        .arg(kindWord(kind));
}

qint64 rewriteLoadedRow(db::Database& db, const QString& table, const Columns& columns, const Columns& keys,
                        qint64 version, const QString& source)
{
    // A record has no pending condition and no saved-by column, so only a delete or a version
    // change refuses it.
    return rewrite(db, {table, keys, version}, columns, source);
}

void checkOpenedDocument(db::Database& db, const DocumentTable& table, const OpenedDocument& document,
                         const QString& source)
{
    // A new document has no stored header to check.
    if (document.isNew())
        return;
    if (const std::optional<QString> why = whyNot(db, expectedHeader(table, document)))
        throw app::Refusal(source, *why);
}

qint64 claimOpenedDocument(db::Database& db, const DocumentTable& table, const OpenedDocument& document,
                           const QString& source, const Columns& header)
{
    if (document.isNew())
        return 0;
    return rewrite(db, expectedHeader(table, document), header, source);
}

bool claimForPosting(db::Database& db, const DocumentTable& table, qint64 recordNumber)
{
    // The pending condition in the WHERE clause makes a second posting change no rows, so it
    // answers false.
    return db.exec(QStringLiteral("UPDATE %1 SET Status = ?, %2 WHERE RecordNumber = ? AND %3")
                       .arg(table.table, QLatin1String(RaiseVersion), table.pending),
                   {QStringLiteral("P"), recordNumber})
           == 1;
}

} // namespace model
