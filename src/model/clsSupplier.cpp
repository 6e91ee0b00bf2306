/*
 * Loads, saves and looks up one supplier of tbInvSupplier and hands out its terms of payment on
 * demand. LoadSupplier goes through loadRecord, served by fill or reset, and drops the held terms
 * object so that Terms loads again from the TermsID read. Update takes the terms code from that
 * object when it was got, writes or inserts the row, and keeps termsCode_ in step with what was
 * written.
 */
#include "model/clsSupplier.h"

#include "app/Lookup.h"

namespace model {

const CodeRule clsSupplier::Codes{"tbInvSupplier", "SupplierID", false, false, 9999, "supplier"};

namespace {
const QString Table = QStringLiteral("tbInvSupplier");
const QString Key = QStringLiteral("SupplierID");
} // namespace

// Empties the name, type, addresses, phone and terms code; Status, the flags and the other numbers
// keep their values.
void clsSupplier::reset()
{
    SupplierID.clear();
    SupplierName.clear();
    SupplierType.clear();
    Address1.clear();
    Address2.clear();
    Address3.clear();
    termsCode_ = 0;
    TelNum.clear();
}

bool clsSupplier::LoadSupplier(const QString& SupplierID)
{
    // Asking for the code already held answers at once, and a code of blanks only, such as "   ",
    // resets the object.
    return loadRecord(
        "LoadSupplier", SupplierID == this->SupplierID, SupplierID.trimmed().isEmpty(),
        {[&](db::Database& db) {
             return db.selectOne(QStringLiteral("SELECT * FROM tbInvSupplier WHERE SupplierID = ?"), {SupplierID});
         },
         [this](const db::Row& row) { fill(row); }, [this] { reset(); }, [this] { makeFresh(*this); },
         [this] { terms_.drop(); }});
}

void clsSupplier::fill(const db::Row& row)
{
    SupplierID = row.text(Key);
    SupplierName = row.text(QStringLiteral("SupplierName"));
    Status = row.text(QStringLiteral("Status"));
    SupplierType = row.text(QStringLiteral("SupplierType"));
    Address1 = row.text(QStringLiteral("Address1"));
    Address2 = row.text(QStringLiteral("Address2"));
    Address3 = row.text(QStringLiteral("Address3"));
    FreeGoods = row.flag(QStringLiteral("FreeGoods"));
    // termsCode_ feeds Terms() on its first get, and feeds Update when the terms were never got.
    termsCode_ = int(row.integer(QStringLiteral("TermsID")));
    TelNum = row.text(QStringLiteral("TelNum"));
    VATSupplier = row.flag(QStringLiteral("isVAT"));
    ContactPerson = row.text(QStringLiteral("ContactPerson"));
    SSL = row.number(QStringLiteral("SSL"));
    DT = row.number(QStringLiteral("POMonthsToDeliver"));
    DOHSupplierCode = row.text(QStringLiteral("DOHSupplierCode"));
    // DTDay is read only at KOVA, matching the column Update writes there.
    if (atSite("KOVA"))
        DTDay = row.number(QStringLiteral("DTDay"));
}

std::shared_ptr<clsTerms> clsSupplier::Terms()
{
    // Loads by termsCode_ on the first get only; later gets return the same object, so a caller's
    // change to its Code reaches Update.
    return terms_.get(ActiveConnection, [this](clsTerms& terms) { terms.LoadTerms(termsCode_); });
}

bool clsSupplier::Update()
{
    // The terms object, once got, is where a caller changes the terms.
    const int termsCode = terms_.held() ? terms_.held()->Code : termsCode_;
    Columns values{{QStringLiteral("SupplierName"), nullIfEmpty(SupplierName)},
                   {QStringLiteral("Status"), nullIfEmpty(Status)},
                   {QStringLiteral("SupplierType"), nullIfEmpty(SupplierType)},
                   {QStringLiteral("Address1"), nullIfEmpty(Address1)},
                   {QStringLiteral("Address2"), nullIfEmpty(Address2)},
                   {QStringLiteral("Address3"), nullIfEmpty(Address3)},
                   {QStringLiteral("TermsID"), nullIfZero(termsCode)},
                   {QStringLiteral("TelNum"), nullIfEmpty(TelNum)},
                   {QStringLiteral("FreeGoods"), FreeGoods ? 1 : 0},
                   {QStringLiteral("isVAT"), VATSupplier ? 1 : 0},
                   {QStringLiteral("ContactPerson"), nullIfEmpty(ContactPerson)},
                   {QStringLiteral("SSL"), SSL},
                   {QStringLiteral("POMonthsToDeliver"), DT},
                   {QStringLiteral("DOHSupplierCode"), nullIfEmpty(DOHSupplierCode)}};
    if (atSite("KOVA"))
        values.emplace_back(QStringLiteral("DTDay"), DTDay);

    // Checks whether SupplierID has a row, then rewrites it, or inserts under a new code from
    // Codes, which the object then holds.
    const auto added = saveRecord(
        [this](db::Database& db) {
            return db.selectOne(QStringLiteral("SELECT SupplierID FROM tbInvSupplier WHERE SupplierID = ?"), {SupplierID})
                .has_value();
        },
        [&](db::Database& db) { rewriteRow(db, Table, values, {{Key, SupplierID}}); },
        Codes,
        [&](db::Database& db, qint64 code) { insertRow(db, Table, keyed(Key, QString::number(code), values)); });
    if (added)
        SupplierID = QString::number(*added);
    // Keeps the held code equal to the TermsID just written, so a later reload of the terms or
    // another save uses it.
    termsCode_ = termsCode;
    return true;
}

bool clsSupplier::SearchSupplier(const QString& SupplierID)
{
    // runLookup opens the supplier lookup starting from the given code, and loadPicked loads
    // whichever code the user picked.
    return loadPicked(app::runLookup(app::LookupSupplier, SupplierID),
                      [this](const QString& code) { return LoadSupplier(code); });
}

} // namespace model
