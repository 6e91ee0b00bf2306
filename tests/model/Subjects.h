#pragma once

#include "db/Database.h"
#include "model/BusinessObject.h"

#include <QString>
#include <functional>
#include <memory>

namespace modeltest {

// One master-record class seen through the same few operations, so that a
// table of cases can run over every class. Codes are passed as text; the
// integer-keyed classes read "" as 0.
struct Subject {
    Subject(QString table, QString keyColumn, QString nameColumn, bool integerKey = false)
        : table(std::move(table)), keyColumn(std::move(keyColumn)), nameColumn(std::move(nameColumn)),
          integerKey(integerKey)
    {
    }
    QString table, keyColumn, nameColumn;
    bool integerKey = false;
    std::function<bool(const QString&)> load;
    std::function<bool(const QString&)> search; // empty when the class has none
    std::function<bool()> update;               // empty when the class only reads
    std::function<QString()> code;
    std::function<QString()> name;
    std::function<void(const QString&)> setName;
    std::function<void()> markNew; // the code a window gives a new record
    std::shared_ptr<model::BusinessObject> object;
};

// The subject for a class name ("clsSupplier"...), on the given connection
// or the session's.
Subject subject(const QString& className, db::Database* connection = nullptr);

// Every class with a load, with a save, with a search.
QStringList loadingClasses();
QStringList savingClasses();
QStringList searchingClasses();

// Two rows, codes 1 and 2, named "ALPHA ONE" and "ALPHA TWO", plus what the
// class needs to find them (items are kept at location "19").
void seedTwoRows(db::Database& db, const Subject& s);
// Renames row 1 behind the object's back.
void renameRowOne(db::Database& db, const Subject& s, const QString& name);
// The stored name of a code; "" when there is no such row.
QString storedName(db::Database& db, const Subject& s, const QString& code);

} // namespace modeltest
