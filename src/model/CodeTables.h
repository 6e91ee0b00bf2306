#pragma once

#include "model/BusinessObject.h"

namespace model {

// Where a code table keeps its three columns.
struct CodeTable {
    const char* className;
    const char* table;
    const char* keyColumn;
    const char* nameColumn;
    const char* statusColumn;
    const char* what; // "category", for messages
};

// One row of a small code table: code, description and status, loaded by
// code and written back. The code is digits held as text, or an integer.
template <class CodeT>
class CodeRecord : public BusinessObject {
public:
    QString Status; // "A" active, "I" inactive; "" when none is held
    // Rewrites the row of the code held, or inserts the record under the
    // next code when no row has it; the object then holds the new code.
    bool Update();
    QString Description;
    CodeT Code{};

protected:
    explicit CodeRecord(const CodeTable& table) : BusinessObject(table.className), table_(&table) {}
    // The code held answers at once; a code whose value is 0 empties the
    // object; a code with no row empties it and answers false.
    bool loadCode(const char* member, const CodeT& code);

private:
    void reset();
    const CodeTable* table_;
};

extern template class CodeRecord<QString>;
extern template class CodeRecord<int>;

class clsCategory : public CodeRecord<QString> {
public:
    clsCategory();
    bool Load(const QString& CategoryID) { return loadCode("Load", CategoryID); }
};

class clsSubClass : public CodeRecord<QString> {
public:
    clsSubClass();
    bool Load(const QString& SubClassID) { return loadCode("Load", SubClassID); }
};

class clsGroupType : public CodeRecord<int> {
public:
    clsGroupType();
    bool LoadUOM(int UnitOfMeasureID) { return loadCode("LoadUOM", UnitOfMeasureID); }
    // Lets the user pick a group type in the lookup dialog, then loads it.
    bool SearchUOM(const QString& UOMID);
};

class clsAntibioticClass : public CodeRecord<QString> {
public:
    clsAntibioticClass();
    bool Load(const QString& AntibioticClassID) { return loadCode("Load", AntibioticClassID); }
};

class clsKit : public CodeRecord<QString> {
public:
    clsKit();
    bool Load(const QString& KitID) { return loadCode("Load", KitID); }
};

class clsPrescription : public CodeRecord<QString> {
public:
    clsPrescription();
    bool Load(const QString& PrescriptionID) { return loadCode("Load", PrescriptionID); }
};

} // namespace model
