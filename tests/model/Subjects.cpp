/*
 * Wraps each master-record class in a Subject whose closures (load, search, update, code, name,
 * setName, markNew) give a table-driven test one way to work every class. subjectOf picks the
 * wiring by class name, and plain, numbered and codeTable share it for classes whose fields follow
 * a common shape. Each closure captures the same shared_ptr that the Subject keeps in object, so
 * all of them act on one instance, and subject then sets that instance's connection. The seeding,
 * renaming and reading helpers go to the table directly through the Subject's table, key and name
 * columns, bypassing the class.
 */
#include "Subjects.h"

#include "model/CodeTables.h"
#include "model/clsGeneric.h"
#include "model/clsItem.h"
#include "model/clsItemClass.h"
#include "model/clsItemMaster.h"
#include "model/clsLocation.h"
#include "model/clsSupplier.h"
#include "model/clsTerms.h"
#include "model/clsUnitOfMeasure.h"
#include "support/Fixtures.h"

#include <QStringList>

using namespace model;

namespace modeltest {

namespace {

// Integer-keyed subjects bind the code as an int so it compares with an integer column; "" becomes
// 0 through toInt.
QVariant keyOf(const Subject& s, const QString& code)
{
    return s.integerKey ? QVariant(code.toInt()) : QVariant(code);
}

// The classes whose code and name are public fields of the same names.
template <class T, class Load>
Subject plain(const QString& table, const QString& key, const QString& name, Load load,
              QString T::*code, const QString& newCode)
{
    // The object is shared by the closures and by object, so a copied Subject still drives one
    // instance.
    auto o = std::make_shared<T>();
    Subject s{table, key, name};
    s.object = o;
    s.load = [o, load](const QString& c) { return load(*o, c); };
    // The code field arrives as a pointer to member, so one template serves any class with a
    // public QString code, e.g. &clsLocation::Code.
    s.code = [o, code] { return (*o).*code; };
    s.setName = [o](const QString& n) { o->Description = n; };
    s.name = [o] { return o->Description; };
    // markNew writes the marker for a new record: "New" for locations and item classes, "0" for
    // the code tables.
    s.markNew = [o, code, newCode] { (*o).*code = newCode; };
    return s;
}

template <class T>
Subject numbered(const QString& table, const QString& key, const QString& name, bool (T::*load)(int))
{
    auto o = std::make_shared<T>();
    // The true argument sets integerKey. The load closure converts text with toInt, so "" or
    // non-digits load code 0.
    Subject s{table, key, name, true};
    s.object = o;
    s.load = [o, load](const QString& c) { return ((*o).*load)(c.toInt()); };
    // Code 0 reads back as "", matching markNew, which sets 0.
    s.code = [o] { return o->Code == 0 ? QString() : QString::number(o->Code); };
    s.setName = [o](const QString& n) { o->Description = n; };
    s.name = [o] { return o->Description; };
    s.markNew = [o] { o->Code = 0; };
    s.update = [o] { return o->Update(); };
    return s;
}

template <class T>
Subject codeTable(const QString& table, const QString& key, const QString& name)
{
    // codeTable reuses plain with &T::Code and "0" as the new marker, then adds update, which
    // plain does not set.
    Subject s = plain<T>(table, key, name, [](T& o, const QString& c) { return o.Load(c); }, &T::Code,
                         QStringLiteral("0"));
    // The cast is valid because plain created a T; it recovers the concrete type from the
    // BusinessObject pointer.
    auto o = std::static_pointer_cast<T>(s.object);
    s.update = [o] { return o->Update(); };
    return s;
}

Subject subjectOf(const QString& c)
{
    // Terms sets no update, setName or markNew, so it only loads and searches, and savingClasses
    // does not list it.
    if (c == QLatin1String("clsTerms")) {
        auto o = std::make_shared<clsTerms>();
        Subject s{QStringLiteral("tbInvTerms"), QStringLiteral("TermsID"), QStringLiteral("Terms"), true};
        s.object = o;
        s.load = [o](const QString& code) { return o->LoadTerms(code.toInt()); };
        s.search = [o](const QString& text) { return o->SearchTerms(text); };
        s.code = [o] { return o->Code == 0 ? QString() : QString::number(o->Code); };
        s.name = [o] { return o->Description(); };
        return s;
    }
    if (c == QLatin1String("clsUnitOfMeasure")) {
        Subject s = numbered<clsUnitOfMeasure>(QStringLiteral("tbInvUnitOfMeasure"), QStringLiteral("UnitOfMeasureID"),
                                               QStringLiteral("UnitOfMeasure"), &clsUnitOfMeasure::LoadUOM);
        auto o = std::static_pointer_cast<clsUnitOfMeasure>(s.object);
        s.search = [o](const QString& text) { return o->SearchUOM(text); };
        return s;
    }
    if (c == QLatin1String("clsGroupType")) {
        // GroupType reuses the numbered wiring with the loader and searcher named LoadUOM and
        // SearchUOM, as the class has them.
        Subject s = numbered<clsGroupType>(QStringLiteral("tbInvGroupType"), QStringLiteral("GroupCode"),
                                           QStringLiteral("GroupDescription"), &clsGroupType::LoadUOM);
        auto o = std::static_pointer_cast<clsGroupType>(s.object);
        s.search = [o](const QString& text) { return o->SearchUOM(text); };
        return s;
    }
    if (c == QLatin1String("clsItemClass")) {
        Subject s = plain<clsItemClass>(
            QStringLiteral("tbInvClassification"), QStringLiteral("ItemClassificationID"),
            QStringLiteral("ItemClassificationName"), [](clsItemClass& o, const QString& code) { return o.LoadItemClass(code); },
            &clsItemClass::Code, QStringLiteral("New"));
        auto o = std::static_pointer_cast<clsItemClass>(s.object);
        s.update = [o] { return o->Update(); };
        return s;
    }
    if (c == QLatin1String("clsSupplier")) {
        auto o = std::make_shared<clsSupplier>();
        Subject s{QStringLiteral("tbInvSupplier"), QStringLiteral("SupplierID"), QStringLiteral("SupplierName")};
        s.object = o;
        s.load = [o](const QString& code) { return o->LoadSupplier(code); };
        s.search = [o](const QString& text) { return o->SearchSupplier(text); };
        s.update = [o] { return o->Update(); };
        s.code = [o] { return o->SupplierID; };
        s.name = [o] { return o->SupplierName; };
        s.setName = [o](const QString& n) { o->SupplierName = n; };
        s.markNew = [o] { o->SupplierID = QStringLiteral("New"); };
        return s;
    }
    if (c == QLatin1String("clsLocation")) {
        Subject s = plain<clsLocation>(
            QStringLiteral("tbInvLocation"), QStringLiteral("LocationID"), QStringLiteral("Location"),
            [](clsLocation& o, const QString& code) { return o.LoadLocation(code); }, &clsLocation::Code,
            QStringLiteral("New"));
        auto o = std::static_pointer_cast<clsLocation>(s.object);
        s.update = [o] { return o->Update(); };
        return s;
    }
    if (c == QLatin1String("clsGeneric")) {
        auto o = std::make_shared<clsGeneric>();
        Subject s{QStringLiteral("tbforGeneric"), QStringLiteral("GenericID"), QStringLiteral("GenericName")};
        s.object = o;
        s.load = [o](const QString& code) { return o->LoadGeneric(code); };
        // Generic only loads. Its code is always "" and its name comes from GenericName().
        s.code = [] { return QString(); }; // the generic holds no code
        s.name = [o] { return o->GenericName(); };
        return s;
    }
    if (c == QLatin1String("clsItemMaster")) {
        auto o = std::make_shared<clsItemMaster>();
        Subject s{QStringLiteral("tbInvMaster"), QStringLiteral("ItemID"), QStringLiteral("ItemName")};
        s.object = o;
        s.load = [o](const QString& code) { return o->LoadItem(code); };
        s.search = [o](const QString& text) { return o->SearchItem(text); };
        s.update = [o] { return o->Update(); };
        s.code = [o] { return o->ItemID; };
        s.name = [o] { return o->ItemName; };
        s.setName = [o](const QString& n) { o->ItemName = n; };
        s.markNew = [o] { o->ItemID = QStringLiteral("New"); };
        return s;
    }
    if (c == QLatin1String("clsItem")) {
        auto o = std::make_shared<clsItem>();
        // The item at location 19; its row's TransCode stands in for a name.
        Subject s{QStringLiteral("tbInvMaster"), QStringLiteral("ItemID"), QStringLiteral("ItemName")};
        s.object = o;
        // The location is fixed at "19", and the search also passes "MAIN". This matches
        // seedTwoRows, which puts each tbInvMaster row in tbInvent at location 19.
        s.load = [o](const QString& code) { return o->LoadItem(code, QStringLiteral("19")); };
        s.search = [o](const QString& text) { return o->SearchItem(text, QStringLiteral("MAIN"), QStringLiteral("19")); };
        s.code = [o] { return o->ItemID(); };
        s.name = [o] { return o->TransCode(); };
        return s;
    }
    if (c == QLatin1String("clsCategory"))
        return codeTable<clsCategory>(QStringLiteral("tbInvCategory"), QStringLiteral("CategoryID"), QStringLiteral("Category"));
    if (c == QLatin1String("clsSubClass"))
        return codeTable<clsSubClass>(QStringLiteral("tbInvSubClass"), QStringLiteral("SubClassID"), QStringLiteral("SubClassDesc"));
    if (c == QLatin1String("clsAntibioticClass"))
        return codeTable<clsAntibioticClass>(QStringLiteral("tbInvAntibioticClass"), QStringLiteral("AntibioticClassID"),
                                             QStringLiteral("AntibioticClass"));
    if (c == QLatin1String("clsKit"))
        return codeTable<clsKit>(QStringLiteral("tbInvKit"), QStringLiteral("KitID"), QStringLiteral("Kit"));
    if (c == QLatin1String("clsPrescription"))
        return codeTable<clsPrescription>(QStringLiteral("tbInvPrescriptionInMaster"), QStringLiteral("PrescriptionID"),
                                          QStringLiteral("Prescription"));
    // An unknown class name stops the run rather than returning a Subject with empty closures.
    qFatal("no subject for %s", qPrintable(c));
}

} // namespace

Subject subject(const QString& c, db::Database* connection)
{
    Subject s = subjectOf(c);
    // The connection, possibly null, is set on the shared object, so every closure of the returned
    // Subject uses it.
    s.object->ActiveConnection = connection;
    return s;
}

QStringList loadingClasses()
{
    return {QStringLiteral("clsTerms"),    QStringLiteral("clsUnitOfMeasure"),   QStringLiteral("clsItemClass"),
            QStringLiteral("clsSupplier"), QStringLiteral("clsItemMaster"),      QStringLiteral("clsItem"),
            QStringLiteral("clsCategory"), QStringLiteral("clsSubClass"),        QStringLiteral("clsGroupType"),
            QStringLiteral("clsKit"),      QStringLiteral("clsAntibioticClass"), QStringLiteral("clsPrescription")};
}

// Each name listed here is wired with an update closure in subjectOf.
QStringList savingClasses()
{
    return {QStringLiteral("clsUnitOfMeasure"), QStringLiteral("clsItemClass"),       QStringLiteral("clsSupplier"),
            QStringLiteral("clsLocation"),      QStringLiteral("clsItemMaster"),      QStringLiteral("clsCategory"),
            QStringLiteral("clsSubClass"),      QStringLiteral("clsGroupType"),       QStringLiteral("clsKit"),
            QStringLiteral("clsAntibioticClass"), QStringLiteral("clsPrescription")};
}

// Each name listed here is wired with a search closure in subjectOf.
QStringList searchingClasses()
{
    return {QStringLiteral("clsTerms"), QStringLiteral("clsUnitOfMeasure"), QStringLiteral("clsSupplier"),
            QStringLiteral("clsGroupType"), QStringLiteral("clsItemMaster"), QStringLiteral("clsItem")};
}

void seedTwoRows(db::Database& db, const Subject& s)
{
    const QStringList names{QStringLiteral("ALPHA ONE"), QStringLiteral("ALPHA TWO")};
    for (int i = 0; i < 2; ++i) {
        // Codes are "1" and "2"; keyOf turns them into ints for the integer-keyed tables.
        const QString code = QString::number(i + 1);
        fixtures::insert(db, s.table, {{s.keyColumn, keyOf(s, code)}, {s.nameColumn, names[i]}});
        // Both clsItemMaster and clsItem use tbInvMaster, so both get this row. clsItem needs it
        // to find the item at location 19 and reads its name from TransCode.
        if (s.table == QLatin1String("tbInvMaster"))
            fixtures::insert(db, QStringLiteral("tbInvent"), {{QStringLiteral("LocationID"), QStringLiteral("19")},
                                                              {QStringLiteral("ItemID"), code},
                                                              {QStringLiteral("TransCode"), names[i]}});
    }
}

void renameRowOne(db::Database& db, const Subject& s, const QString& name)
{
    // Table and column names are spliced into the text because placeholders bind only values; the
    // new name and the key are bound.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(s.table, s.nameColumn, s.keyColumn),
            {name, keyOf(s, QStringLiteral("1"))});
    // This runs for every subject, so clsItem, whose name is TransCode, sees the rename too. For
    // other subjects seedTwoRows puts no rows in tbInvent.
    db.exec(QStringLiteral("UPDATE tbInvent SET TransCode = ? WHERE ItemID = '1'"), {name});
}

QString storedName(db::Database& db, const Subject& s, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(s.nameColumn, s.table, s.keyColumn),
                     {keyOf(s, code)})
        .toString();
}

} // namespace modeltest
