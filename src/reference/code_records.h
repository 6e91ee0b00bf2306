#pragma once

#include "model/CodeTables.h"

// The code-table records kept only by the reference windows: pharmacy card
// types, location types, business types and divisions. They have the shape
// of the master code tables (code, description, status; load by code; save
// by code or under the next code).
namespace reference {

class clsCardType : public model::CodeRecord<int> {
public:
    clsCardType();
    bool LoadCardType(int CardTypeID) { return loadCode("LoadCardType", CardTypeID); }
    // Lets the user pick a card type in the lookup dialog, then loads it.
    bool SearchCardType(const QString& CardTypeID);
};

// A code table whose text keys are at most five digits: a new record past
// 99999 is refused before anything is written.
class FiveDigitCodeRecord : public model::CodeRecord<QString> {
public:
    bool Update();

protected:
    FiveDigitCodeRecord(const model::CodeTable& table, const model::CodeRule& rule);

private:
    const model::CodeRule* rule_;
};

class clsLocationType : public FiveDigitCodeRecord {
public:
    clsLocationType();
    bool Load(const QString& LocationTypeID) { return loadCode("Load", LocationTypeID); }
};

class clsBusinessType : public FiveDigitCodeRecord {
public:
    clsBusinessType();
    bool Load(const QString& BusinessTypeID) { return loadCode("Load", BusinessTypeID); }
};

// One division (tbInvDivision), the group of a location. Every load reads;
// a code that is not stored ("New") is saved under the next code, up to 9999.
class clsDivision : public model::BusinessObject {
public:
    clsDivision() : BusinessObject("clsDivision") {}

    // Carried for the window only; never read from or written to the table.
    int AllowedForPO = 0;
    int isDispensingArea = 1;
    int IsWareHouse = 1;
    QString Status = QStringLiteral("A"); // a NULL status loads as "A"
    bool Update();
    QString Code; // DivisionID as stored, or the code to save
    bool LoadDivision(const QString& DivisionID);
    QString Description; // DivisionName

    static const model::CodeRule Codes;

private:
    void reset();
};

} // namespace reference
