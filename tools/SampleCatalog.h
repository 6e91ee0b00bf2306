#pragma once

#include <QString>
#include <span>

// The fixed contents of the sample hospital: code tables and the item list,
// as data. SampleData.cpp turns them into rows; SynthData.cpp draws its
// generated products from the same list.
namespace sampledata::catalog {

// An item's description beside its name, which names the strength: what
// one item of the stock count holds ("100 TABLETS PER PACK", "PER BOTTLE").
QString packDescription(int packing, const QString& unitName);

// Units of measure; the id of a unit is its position + 1.
enum class Unit { Tablet = 1, Capsule, Vial, Ampule, Bottle, Box, Piece, Sachet, Tube, Pack, Bag, Roll, Pair, Nebule, Suppository };

// Dosage form or kind of supply; decides group type, class, category and markups.
enum class Form { Oral, OralLiquid, Injection, IvFluid, Topical, Respiratory, Eye, Rectal, Supply, Surgical, Lab };

struct Named {
    const char* id;
    const char* name;
};

struct Terms {
    int id;
    const char* name;
    int days;
};

struct Supplier {
    const char* id;
    const char* name;
    const char* address1;
    const char* address2;
    const char* phone;
    const char* contact;
    int termsId;
    bool vat;
};

struct Generic {
    const char* name;
    int formularyClass; // position + 1 in formularyClasses()
};

struct Item {
    const char* name;    // at most 30 characters
    const char* generic; // "" for supplies
    Form form;
    Unit unit;
    int packing;         // stock units per pack
    double packCost;     // list cost of one pack
};

struct FormRules {
    int groupCode;
    const char* classId;
    const char* categoryId;
    double markupIn;
    double markupOut;
};

std::span<const char* const> unitNames();
std::span<const Terms> terms();
std::span<const Supplier> suppliers();
// Item classes: id, name, type 'D'/'N', fixed asset.
struct ItemClass {
    const char* id;
    const char* name;
    char type;
    bool fixedAsset;
};
std::span<const ItemClass> itemClasses();
std::span<const Named> categories();
std::span<const char* const> groupTypes(); // GroupCode = position + 1
std::span<const char* const> formularyClasses(); // ClassificationID = position + 1
std::span<const Generic> generics();       // GenericID = position + 1
std::span<const Item> items();             // ItemID = position + 1, five digits

FormRules rulesFor(Form form);
bool isDrug(Form form);
// High-alert and cold-chain drugs, by generic name.
bool isHighAlert(const char* generic);
bool isRefrigerated(const char* generic);

} // namespace sampledata::catalog
