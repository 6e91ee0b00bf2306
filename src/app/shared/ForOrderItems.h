#pragma once

#include "app/shared/KeyedCollection.h"

#include <QDateTime>
#include <QString>

// Requisition lines on their way between the purchase-order entry and the
// requisition-line picker, both ways, through memory: the entry hands the
// order's lines over before the picker opens, a confirmed picker hands the
// chosen requisition lines back.
namespace app {

struct ForOrder {
    QString ItemName;
    QString Generic;
    QString AccountCode;     // GL code of the line
    QString ItemID;
    QString OrigItemID;      // the code first requested on the requisition line
    QString PONumber;
    QDateTime StartDate;     // when the line was handed over
    QDateTime EndDate;
    double Packing = 0;
    double BOH = 0;
    double AMC = 0;
    double SSL = 0;
    double IT = 0;
    double ForOrderByPiece = 0;
    double ForOrderQuantity = 0; // in ordering units
    double POQty = 0;
    double SequenceNumber = 0;   // of the requisition line
    int Percent = 0;
    qint64 RIVRecordNumber = 0;
    QString UnitCost;            // a number in its general text form
};

class clsForOrderCollection : public KeyedCollection<ForOrder> {
public:
    clsForOrderCollection() : KeyedCollection(QStringLiteral("clsForOrderCollection")) {}

    // A new entry at the end holding the values given, under the key when
    // it is not empty; the unit cost is kept as its general text form.
    std::shared_ptr<ForOrder> Add(const QString& ItemName, const QString& Generic, const QString& AccountCode,
                                  const QString& ItemID, const QDateTime& StartDate, const QDateTime& EndDate,
                                  double Packing, double BOH, double AMC, double SSL, double IT, double ForOrderByPiece,
                                  double ForOrder, int Percent, double POQuantity, const QString& PONumber,
                                  qint64 intRIVRecordNumber, const QString& strOrigItemID, const QString& sKey,
                                  double UnitCost, double SequenceNumber);
};

// The one collection of the run, created on first use.
clsForOrderCollection& ForOrderItems();

} // namespace app
