/*
 * Reads one terms of payment from tbInvTerms by code, or by name as a second choice, and loads the
 * terms the user picks in the lookup.
 */
#include "model/clsTerms.h"

#include "app/Lookup.h"

namespace model {

bool clsTerms::LoadTerms(int TermsID, const QString& TermDesc)
{
    const QString name = TermDesc.trimmed();
    const auto reset = [this] {
        Code = 0;
        description_.clear();
    };
    return loadRecord(
        "LoadTerms", TermsID == Code, TermsID == 0,
        {[&](db::Database& db) {
             // Without a name only the code counts: an unnamed row must not
             // answer for every code.
             if (name.isEmpty())
                 return db.selectOne(QStringLiteral("SELECT TermsID, Terms FROM tbInvTerms WHERE TermsID = ?"), {TermsID});
             // With a name, a row matching either one may answer, but the ORDER BY puts a code
             // match first. For code 3 and name "30 days", row 3 wins; the row named "30 days"
             // answers only when code 3 has no row, and Code is then taken from that row.
             return db.selectOne(QStringLiteral("SELECT TermsID, Terms FROM tbInvTerms WHERE TermsID = ? OR Terms = ? "
                                                "ORDER BY CASE WHEN TermsID = ? THEN 0 ELSE 1 END LIMIT 1"),
                                 {TermsID, name, TermsID});
         },
         [this](const db::Row& row) {
             Code = int(row.integer(QStringLiteral("TermsID")));
             description_ = row.text(QStringLiteral("Terms"));
         },
         reset, [this] { makeFresh(*this); }});
}

bool clsTerms::SearchTerms(const QString& TermsID)
{
    // The lookup hands back text, and leadingNumber takes the number it starts with as the
    // TermsID.
    return loadPicked(app::runLookup(app::LookupTerms, TermsID),
                      [this](const QString& code) { return LoadTerms(leadingNumber(code)); });
}

} // namespace model
