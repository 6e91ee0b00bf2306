#pragma once

#include "app/ErrorHandling.h"
#include "db/Database.h"
#include "model/CodeAllocation.h"
#include "model/RowVersions.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

// The one shape of the master-record objects: a connection, the class error
// with the member's source text, the load of one row, the save in one
// transaction and related records loaded on first use.
namespace model {

// A save that the object refuses on purpose (no code left, a stale cost, an
// invalid code, a value out of range) is the program's refusal.
using app::Refusal;
// The class error that carries the database's own text, and the handler
// wrapper that tells it first, belong to the program's error convention.
using app::ClassErrorWithCause;
using app::tellCauseFirst;

// NULL for an empty optional value, so nothing stores "" or 0 for "none".
QVariant nullIfEmpty(const QString& text);
QVariant nullIfZero(qint64 value);
// The key column and its value, followed by the other columns of a row.
Columns keyed(const QString& keyColumn, const QVariant& key, const Columns& values);
// The whole number at the start of a lookup's code ("12" gives 12); 0 when
// the text does not start with one.
int leadingNumber(const QString& text);
// Rounds to a fixed number of decimals, half away from zero.
double roundTo(double value, int decimals);
// Whether the session's site code is exactly `site` (letter case counts).
bool atSite(const char* site);

class BusinessObject {
public:
    // The connection for every statement; the session's when not set.
    db::Database* ActiveConnection = nullptr;
    // The version of the record's row as the last load read it, followed by
    // the object's own saves; none for a record not read from its row. A
    // save of a record read from its row rewrites the row only while it
    // still has this version (model/RowVersions.h). A window that saves
    // through a fresh object hands it the version of the record it showed.
    std::optional<qint64> RowVersion;

    // Statements assembled from fixed column names with bound values. Every
    // value is checked first (checkColumns): what its column cannot hold
    // exactly is refused, naming the field. An update of a table whose rows
    // carry a version raises it.
    static void insertRow(db::Database& db, const QString& table, const Columns& columns);
    static void updateRow(db::Database& db, const QString& table, const Columns& columns, const QString& keyColumn,
                          const QVariant& key);
    // The row whose key columns all have their values (LocationID and ItemID).
    static void updateRow(db::Database& db, const QString& table, const Columns& columns, const Columns& keys);
    // The row as loaded at `version`: rewritten while it still has that
    // version, or refused (app::Refusal with `source`) saying it was changed
    // or deleted meanwhile. Returns the row's new version.
    static qint64 updateLoadedRow(db::Database& db, const QString& table, const Columns& columns, const Columns& keys,
                                  qint64 version, const QString& source);

protected:
    explicit BusinessObject(const char* className) : className_(className) {}

    db::Database& connection() const;
    // Whether a transaction is open on the connection (false without one).
    bool transactionOpen() const noexcept;
    // "clsSupplier:LoadSupplier Method", "clsItemMaster:ItemClass Property Get".
    QString source(const char* member, const char* kind = "Method") const;

    // Runs `body`; any failure but a refusal is logged and becomes the class
    // error of the member. A class error that already carries its cause for
    // the user (from a save the body ran) passes unchanged.
    template <class Body>
    decltype(auto) trapped(const char* member, Body&& body, const char* kind = "Method") const
    {
        try {
            return body();
        } catch (const Refusal&) {
            throw;
        } catch (const ClassErrorWithCause&) {
            throw;
        } catch (...) {
            raiseFor(std::current_exception(), member, kind);
        }
    }
    // As trapped(), but the class error carries the failure's own
    // description as its cause, for the window to tell the user first; with
    // `appendDescription` the description also follows the source text.
    void trappedWithCause(const char* member, const std::function<void()>& body, bool appendDescription = false) const;
    [[noreturn]] void raiseFor(std::exception_ptr error, const char* member, const char* kind = "Method") const;
    [[noreturn]] void refuse(const char* member, const QString& message) const;

    // The steps of one class's load.
    struct RecordReader {
        std::function<std::optional<db::Row>(db::Database&)> read;
        std::function<void(const db::Row&)> fill;
        std::function<void()> reset;         // the class's reset, for a missing or empty code
        std::function<void()> clear;         // back to a new object, after a failure
        std::function<void()> dropRelated{}; // empties the related-record slots
    };
    // Reads the row of a load. No row: reset and false. A row: fill, hold
    // its version and true. Any failure leaves the object as new (clear), so
    // nothing of two records is ever mixed, and raises the member's class
    // error.
    bool readRecord(const char* member, const RecordReader& steps);
    bool readRecord(const char* member, const std::function<std::optional<db::Row>(db::Database&)>& read,
                    const std::function<void(const db::Row&)>& fill, const std::function<void()>& reset,
                    const std::function<void()>& clear)
    {
        return readRecord(member, RecordReader{read, fill, reset, clear});
    }
    // The load by code: the code held answers true from memory, keeping
    // every field and related record; another code drops the related
    // records; an empty code resets and answers true; any other is read.
    bool loadRecord(const char* member, bool heldCode, bool emptyCode, const RecordReader& steps);

    // The search: the lookup dialogs hand back the code the user picked
    // (one exact match is taken without showing the dialog), which is
    // loaded; when nothing was picked the object stays as it was.
    static bool loadPicked(const QString& picked, const std::function<bool(const QString&)>& load);

    // Runs `body` in one transaction on the connection.
    void inTransaction(const std::function<void(db::Database&)>& body) const;
    // Inside the saving transaction: the table's next code, or the refusal of
    // `Update` when it no longer fits the code's width.
    qint64 allocateCode(db::Database& db, const CodeRule& rule) const;

    // The save of every writing object, as one transaction: a record read
    // from its row runs `update` (its row is there, or the save is refused);
    // another runs `update` when `exists` finds the row of the held code, and
    // otherwise inserts under `newCode` (by default the rule's next code).
    // `update` writes through rewriteRow. Returns the code of an inserted
    // row once committed, for the object to hold; RowVersion then follows
    // what was stored.
    using RowTest = std::function<bool(db::Database&)>;
    using RowWrite = std::function<void(db::Database&)>;
    using RowInsert = std::function<void(db::Database&, qint64 code)>;
    std::optional<qint64> saveRecord(const RowTest& exists, const RowWrite& update, const CodeRule& rule,
                                     const RowInsert& insert);
    std::optional<qint64> saveRecord(const RowTest& exists, const RowWrite& update,
                                     const std::function<qint64(db::Database&)>& newCode, const RowInsert& insert);
    // The update of a save: the record's row, as loaded when it was read
    // from its row (updateLoadedRow), else as it stands (updateRow).
    void rewriteRow(db::Database& db, const QString& table, const Columns& columns, const Columns& keys,
                    const char* member = "Update") const;

private:
    const char* className_;
};

// Back to the values of a new object, keeping the connection.
template <class T>
void makeFresh(T& object)
{
    db::Database* connection = object.ActiveConnection;
    object = T();
    object.ActiveConnection = connection;
}

// The slot of a related record: empty until the first get, which creates the
// object with the owner's connection and loads it by the held code. The
// object is shared, so a caller may keep using it after the owner drops it.
// A copy of the owner gets a copy of the object: what is changed through
// one record never changes the other.
template <class T>
class Related {
public:
    Related() = default;
    Related(const Related& other) : object_(copied(other.object_)) {}
    Related& operator=(const Related& other)
    {
        if (this != &other)
            object_ = copied(other.object_);
        return *this;
    }
    Related(Related&&) noexcept = default;
    Related& operator=(Related&&) noexcept = default;

    std::shared_ptr<T> get(db::Database* connection, const std::function<void(T&)>& load)
    {
        if (!object_) {
            object_ = std::make_shared<T>();
            object_->ActiveConnection = connection;
            load(*object_); // a record that is not there leaves the object empty
        }
        return object_;
    }
    T* held() const { return object_.get(); }
    void drop() { object_.reset(); }

private:
    static std::shared_ptr<T> copied(const std::shared_ptr<T>& object)
    {
        return object ? std::make_shared<T>(*object) : nullptr;
    }

    std::shared_ptr<T> object_;
};

} // namespace model
