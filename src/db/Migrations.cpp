#include "db/Migrations.h"

#include "db/Database.h"
#include "db/Fold.h"

#include <QStringList>

namespace db {

// Defined in the generated schema_migrations.cpp.
extern const std::vector<Migration>& compiledMigrations();

const std::vector<Migration>& migrations()
{
    return compiledMigrations();
}

int latestSchemaVersion()
{
    const auto& all = migrations();
    return all.empty() ? 0 : all.back().version;
}

namespace {

void ensureVersionTable(Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS inv_schema_version ("
                           "Version INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(200) NOT NULL, "
                           "AppliedAt VARCHAR(19) NOT NULL)"));
}

// Two stored user codes that differ only in letter case or outer blanks
// would become one log-in: name them, so they can be renamed first.
void refuseUserCodesThatCollide(Database& db)
{
    const std::vector<Row> rows = db.select(QStringLiteral(
        "SELECT EmployeeId, UPPER(TRIM(EmployeeId)) AS Folded FROM tbPasswordMain "
        "WHERE UPPER(TRIM(EmployeeId)) IN (SELECT UPPER(TRIM(EmployeeId)) FROM tbPasswordMain "
        "  GROUP BY UPPER(TRIM(EmployeeId)) HAVING COUNT(*) > 1) "
        "ORDER BY UPPER(TRIM(EmployeeId)), EmployeeId"));
    if (rows.empty())
        return;
    QStringList groups;
    QString folded;
    for (const Row& r : rows) {
        const QString code = QLatin1Char('"') + r.text(QStringLiteral("EmployeeId")) + QLatin1Char('"');
        if (groups.isEmpty() || r.text(QStringLiteral("Folded")) != folded)
            groups << code;
        else
            groups.last() += QStringLiteral(" and ") + code;
        folded = r.text(QStringLiteral("Folded"));
    }
    throw Error(QStringLiteral("These user codes differ only in letter case or blanks and would log in as one "
                               "user: %1. Rename all but one of each before upgrading the database.")
                    .arg(groups.join(QStringLiteral("; "))));
}

// What the stored data must satisfy before a migration runs, by the
// migration's name without its number (numbers may change at a merge).
void checkBefore(const Migration& m, Database& db)
{
    const QString name = m.name.section(QLatin1Char('_'), 1);
    if (name == QLatin1String("user_codes_and_report_fill_times"))
        refuseUserCodesThatCollide(db);
}

} // namespace

int schemaVersion(Database& db)
{
    // Only read: a workstation's role may not create tables, and a log-in
    // refused for a database not set up leaves it as it was.
    const QString exists = db.dialect().isPostgreSQL()
                               ? QStringLiteral("SELECT to_regclass('inv_schema_version') IS NOT NULL")
                               : QStringLiteral("SELECT COUNT(*) > 0 FROM sqlite_master "
                                                "WHERE type = 'table' AND name = 'inv_schema_version'");
    if (!db.scalar(exists).toBool())
        return 0;
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(Version) FROM inv_schema_version"));
    return v.isNull() ? 0 : v.toInt();
}

std::vector<QString> statementsFor(const Migration& m, const Database& db)
{
    QString sql = m.sql;
    const Dialect& d = db.dialect();
    sql.replace(QStringLiteral("{DATETIME}"), d.dateTimeType());
    sql.replace(QStringLiteral("{ROWID}"), d.autoIdColumn());
    sql.replace(QStringLiteral("{BLOB}"), d.blobType());
    sql.replace(QStringLiteral("{COLLATE_C}"), d.codePointCollation());
    // SQLite's connections carry the function from the program itself.
    sql.replace(QStringLiteral("{FOLD_FUNCTION}"), d.isPostgreSQL() ? postgresFoldFunction() : QString());

    // Statements end with ";" at the end of a line; "--" comments are dropped.
    std::vector<QString> out;
    QString current;
    for (const QString& rawLine : sql.split(QLatin1Char('\n'))) {
        QString line = rawLine;
        const qsizetype comment = line.indexOf(QStringLiteral("--"));
        if (comment >= 0)
            line.truncate(comment);
        if (line.trimmed().isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            if (!stmt.trimmed().isEmpty()) // a token that is nothing on this engine
                out.push_back(stmt);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out.push_back(current.trimmed());
    return out;
}

int migrate(Database& db, int upToVersion)
{
    ensureVersionTable(db);
    const int current = schemaVersion(db);
    if (current > latestSchemaVersion())
        throw Error(QStringLiteral("The database is of schema version %1, newer than this program (%2). "
                                   "Please use a newer program.")
                        .arg(current)
                        .arg(latestSchemaVersion()));
    int applied = 0;
    for (const Migration& m : migrations()) {
        if (m.version <= current || m.version > upToVersion)
            continue;
        Transaction tx(db);
        checkBefore(m, db);
        for (const QString& stmt : statementsFor(m, db))
            db.exec(stmt);
        db.exec(QStringLiteral("INSERT INTO inv_schema_version (Version, Name, AppliedAt) VALUES (?, ?, ?)"),
                {m.version, m.name, toDbText(QDateTime::currentDateTime())});
        tx.commit();
        ++applied;
    }
    return applied;
}

} // namespace db
