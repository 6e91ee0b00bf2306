/*
 * Reads one generic by its code together with the name of its classification. The LEFT OUTER JOIN
 * keeps a generic that has no classification row, and such a generic loads with an empty
 * classification.
 */
#include "model/clsGeneric.h"

namespace model {

bool clsGeneric::LoadGeneric(const QString& GenericID)
{
    return readRecord(
        "LoadGeneric",
        {[&](db::Database& db) {
             return db.selectOne(QStringLiteral("SELECT C.GenericID, C.GenericName, D.ClassificationName "
                                                "FROM tbforGeneric C LEFT OUTER JOIN tbforClassification D "
                                                "ON C.ClassificationID = D.ClassificationID WHERE C.GenericID = ?"),
                                 {GenericID});
         },
         [this](const db::Row& row) {
             // Only the two names are copied out; GenericID is selected but never stored.
             genericName_ = row.text(QStringLiteral("GenericName"));
             classification_ = row.text(QStringLiteral("ClassificationName"));
         },
         [this] { makeFresh(*this); }, [this] { makeFresh(*this); }});
}

} // namespace model
