#pragma once

#include "db/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <bitset>
#include <vector>

namespace app {
struct GenericObject;
}
namespace db {
class Row;
}

// The lines of a requisition as the entry window keeps them and the save
// stores them. A line holds its numbers as numbers, each rounded as its
// column shows it, so what the user sees is what is added up and saved;
// the grid only shows them. No widget here.
namespace requisitions {

// The 26 columns of the line grid, by what they hold.
enum RIVColumn {
    ColCode = 0,
    ColDescription = 1,
    ColPacking = 2,
    ColQty = 3,
    ColUOM = 4,
    ColPrice1 = 5,        // the unit cost
    ColPrice2 = 6,
    ColPrice3 = 7,
    ColPrice4 = 8,
    ColTotal = 9,         // Qty. x Price 1
    ColBOH = 10,
    ColLastDelivery = 11, // "MM-dd-yyyy/quantity"
    ColUOMID = 12,
    ColAMC = 13,
    ColDDate = 14,
    ColDQty = 15,
    ColPeriodStart = 16,  // the consumption period the profile was used with
    ColPeriodEnd = 17,
    ColGeneric = 18,      // "*": ordered by generic name
    ColDT = 19,
    ColSSL = 20,
    ColRemarks = 21,
    ColStockUsed = 22,
    ColInterval = 23,
    ColConsumption = 24,
    ColReOrder = 25,
    RIVColumnCount = 26
};

// How a site shows and takes line figures.
struct LineRules {
    bool approvalSite = false; // QUARN and TRVN: approval and four consumption figures
    bool kova = false;         // quantities with two decimals
    bool zalvo = false;        // quantities typed with decimals

    static LineRules forSite(const QString& clientName);
    // The decimals a quantity keeps: 2 at KOVA and ZALVO, else whole.
    int quantityDecimals() const { return kova || zalvo ? 2 : 0; }
    // The decimals of a price: 2 at QUARN and TRVN, else 4.
    int priceDecimals() const { return approvalSite ? 2 : 4; }
    // The grid's heading layout.
    QString headerFormat() const;
};

struct RequisitionLine {
    QString itemId;
    QString description;
    double packing = 0;  // pieces per pack; whole, 1 or more, for a save
    double quantity = 0; // packs
    QString uom;
    int uomId = 0;
    Money price[4];      // Price 1 (the unit cost) to Price 4
    double boh = 0;
    double amc = 0;
    QDateTime lastDelivery; // invalid: none
    double lastDeliveryQuantity = 0;
    QDate periodStart;      // the profile's period, once used for the line
    QDate periodEnd;
    bool generic = false;
    double dt = 0;
    double ssl = 0;
    QString remarks;
    double stockUsed = 0;
    double interval = 0;
    double consumption = 0;
    double reOrder = 0;
    // Whether the item has a for-order profile at the requisition's
    // location (it is kept there); not stored.
    bool hasProfile = false;
    // The number columns that show their value; a blank line shows none.
    std::bitset<RIVColumnCount> shown;

    bool hasCode() const { return !itemId.trimmed().isEmpty(); }
    // Qty. x Price 1, to four decimals.
    Money total() const;
};

// The text the grid shows in a cell of the line.
QString cellText(const RequisitionLine& line, int column, const LineRules& rules);
// "03-15-2011/40": the last delivery's date (nothing for none or the
// "no date" of 01/01/1900) and quantity.
QString lastDeliveryText(const QDateTime& date, double quantity);

// Number setters: the value as the column shows it, and shown.
void setPacking(RequisitionLine& line, double packing);
void setQuantity(RequisitionLine& line, double quantity, const LineRules& rules);
void setPrice(RequisitionLine& line, int index, double price, const LineRules& rules);
// Another number column (BOH, AMC, DT, SSL, the four figures): rounded to
// two decimals where the column shows two.
void setFigure(RequisitionLine& line, int column, double value);

// What the user typed into a cell, taken into the line as the column
// shows it: numbers by their leading number ("1,250.00" is 1).
void takeTyped(RequisitionLine& line, int column, const QString& text, const LineRules& rules);

// The sum of the lines' totals.
Money totalCost(const std::vector<RequisitionLine>& lines);

// A stored line (sp_Inv_SearchRIVDetails).
RequisitionLine lineFromStored(const db::Row& row, const LineRules& rules);
// A line ordered in the for-order chart.
RequisitionLine lineFromChart(const app::GenericObject& ordered, const LineRules& rules);

} // namespace requisitions
