#include "model/clsItemClass.h"

#include <QRegularExpression>

namespace model {

const CodeRule clsItemClass::Codes{"tbInvClassification", "ItemClassificationID", false, false, 9999999999LL,
                                   "item classification"};

namespace {
const QString Table = QStringLiteral("tbInvClassification");
const QString Key = QStringLiteral("ItemClassificationID");

bool isWholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}
} // namespace

bool clsItemClass::LoadItemClass(const QString& ItemClassificationID)
{
    return loadRecord(
        "LoadItemClass", ItemClassificationID == Code, ItemClassificationID.trimmed().isEmpty(),
        {[&](db::Database& db) {
             return db.selectOne(QStringLiteral("SELECT * FROM tbInvClassification WHERE ItemClassificationID = ?"),
                                 {ItemClassificationID});
         },
         [this](const db::Row& row) {
             Description = row.text(QStringLiteral("ItemClassificationName"));
             Code = row.text(Key);
             Status = row.isNull(QStringLiteral("Status")) ? QStringLiteral("A") : row.text(QStringLiteral("Status"));
             ClassType = row.isNull(QStringLiteral("ClassificationType")) ? QStringLiteral("N")
                                                                           : row.text(QStringLiteral("ClassificationType"));
             StockType = row.isNull(QStringLiteral("isFixedAsset")) || row.flag(QStringLiteral("isFixedAsset"));
         },
         [this] {
             Description.clear();
             Code.clear();
             Status.clear();
             StockType = false;
         },
         [this] { makeFresh(*this); }});
}

bool clsItemClass::Update()
{
    // The database's own words reach the user (the window tells them
    // once the transaction has rolled back), not only the class error.
    trappedWithCause("Update", [this] {
        const QString typed = Code.trimmed();
        const bool askedForNew = typed.isEmpty() || typed.compare(QLatin1String("new"), Qt::CaseInsensitive) == 0;
        // The row of the code as held ("007" loaded stays "007"); only a code
        // no row holds names its number ("007" and " 7" name the class 7).
        const QString number = isWholeNumber(typed) ? QString::number(typed.toLongLong()) : Code;
        const Columns values{{QStringLiteral("ItemClassificationName"), nullIfEmpty(Description)},
                             {QStringLiteral("Status"), nullIfEmpty(Status)},
                             {QStringLiteral("ClassificationType"), nullIfEmpty(ClassType)},
                             {QStringLiteral("isFixedAsset"), StockType ? 1 : 0}};
        const auto rowOf = [](db::Database& db, const QString& code) {
            return db
                .selectOne(QStringLiteral("SELECT ItemClassificationID FROM tbInvClassification "
                                          "WHERE ItemClassificationID = ?"),
                           {code})
                .has_value();
        };
        // The row to write, found afresh by every run from the code as held:
        // a class read from its row keeps that row; another takes the code
        // as held while a row holds it, else its number.
        const auto keyOf = [&](db::Database& db) {
            return RowVersion || (typed != number && rowOf(db, typed)) ? typed : number;
        };
        QString written; // the key of the last run, the one committed
        const auto added = saveRecord(
            [&](db::Database& db) { return !askedForNew && rowOf(db, keyOf(db)); },
            [&](db::Database& db) {
                written = keyOf(db);
                rewriteRow(db, Table, values, {{Key, written}});
            },
            [&](db::Database& db) -> qint64 {
                if (askedForNew)
                    return allocateCode(db, Codes);
                if (!isWholeNumber(typed) || number.size() > QString::number(Codes.maxCode).size())
                    refuse("Update", QStringLiteral("Invalid Code: an item classification code is a number of at most "
                                                    "%1 digits; leave it empty for a new classification...")
                                         .arg(QString::number(Codes.maxCode).size()));
                return number.toLongLong();
            },
            [&](db::Database& db, qint64 code) { insertRow(db, Table, keyed(Key, QString::number(code), values)); });
        Code = added ? QString::number(*added) : written;
    });
    return true;
}

} // namespace model
