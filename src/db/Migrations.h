#pragma once

#include <QString>
#include <limits>
#include <vector>

namespace db {

class Database;

struct Migration {
    int version;
    QString name;
    QString sql; // with the type tokens of src/db/schema/README.md
};

// The migrations compiled into the program, in version order.
const std::vector<Migration>& migrations();
int latestSchemaVersion();

// The version recorded in the database; 0 for an empty database. Only
// reads, so a role without the right to create tables may ask.
int schemaVersion(Database& db);
// Applies every migration newer than the recorded version, up to
// `upToVersion`, each in its own transaction together with the new version
// number. Returns how many ran. Refuses a database whose version is newer
// than this program knows.
int migrate(Database& db, int upToVersion = std::numeric_limits<int>::max());

// The statements of one migration with the tokens replaced for the engine.
std::vector<QString> statementsFor(const Migration& m, const Database& db);

} // namespace db
