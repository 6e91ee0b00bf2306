#pragma once

#include "app/shared/KeyedCollection.h"
#include "db/Money.h"
#include "model/BusinessObject.h"
#include "model/clsItem.h"
#include "model/clsSupplier.h"
#include "model/clsTerms.h"
#include "model/clsUnitOfMeasure.h"

#include <QDateTime>
#include <memory>

// A purchase order as the receiving entry reads it: its header found by
// order number and location, its lines, supplier and terms on first use,
// and the writer of header and lines.
namespace receiving {

// One line of a purchase order.
class clsItemOrder {
public:
    int Packing = 0;
    QString ItemOrderStatus = QStringLiteral("U");
    double QtyReceived = 0;
    double BackOrder = 0;
    double Quantity = 0; // ordered
    double UnitCost = 0;

    // The item and its unit are held by reference; a first read while none
    // is held gives a new, unloaded object, kept from then on.
    std::shared_ptr<model::clsItem> Item();
    void setItem(std::shared_ptr<model::clsItem> item) { item_ = std::move(item); }
    std::shared_ptr<model::clsUnitOfMeasure> UnitOfMeasure();
    void setUnitOfMeasure(std::shared_ptr<model::clsUnitOfMeasure> unit) { unit_ = std::move(unit); }

private:
    std::shared_ptr<model::clsItem> item_;
    std::shared_ptr<model::clsUnitOfMeasure> unit_;
};

// The lines of one purchase order, in the order added.
class Orders : public app::KeyedCollection<clsItemOrder> {
public:
    Orders() : KeyedCollection(QStringLiteral("Orders")) {}

    // A new line holding the item and unit given (the caller's objects) and
    // the figures; under the key when it is not empty.
    std::shared_ptr<clsItemOrder> Add(std::shared_ptr<model::clsItem> Item, Money UnitCost, double Quantity,
                                      std::shared_ptr<model::clsUnitOfMeasure> UnitOfMeasure, double BackOrder,
                                      double QtyReceived, const QString& ItemOrderStatus, int Packing,
                                      const QString& sKey = {});
};

// One purchase-order header. A load that finds nothing resets the object but
// for four members (RecordNumber, Requisitioner, RIVNumber, RIVDate), which
// keep the values of the order loaded before.
class clsPurchaseOrder : public model::BusinessObject {
public:
    clsPurchaseOrder();

    qint64 RecordNumber = 0;
    QString Requisitioner;
    QDateTime RIVDate; // invalid: none
    QString RIVNumber;
    QString Notes;
    Money TotalAmount;
    QString OrderStatus = QStringLiteral("U");
    QDateTime CancellationDate; // invalid: none
    QDateTime PODate;           // invalid: none
    // The order held, and the key of the load's memory: setting it makes a
    // load of that number answer from memory.
    QString PONumber;
    QString Invoice;

    // The order of that number at the location, unless it is cancelled. The
    // number held answers at once (exactly as given, blanks and letter case
    // counting; the location is not compared) and keeps everything; another
    // number drops the lines, supplier and terms; an empty number resets and
    // answers false.
    bool LoadPurchaseOrder(const QString& PONumber, const QString& strLocationID);
    // The same, but a failure answers as far as it got instead of raising.
    bool LoadPurchaseOrderFreeGoods(const QString& PONumber, const QString& strLocationID);

    // The supplier and the kind of order held: the receiving entry takes an
    // order only for its own supplier and kind of purchase.
    const QString& SupplierCode() const { return supplierCode_; }
    bool IsEP() const { return isEP_; }

    // The lines, read on the first get; replaced by the setter.
    std::shared_ptr<receiving::Orders> Orders();
    void setOrders(std::shared_ptr<receiving::Orders> orders) { orders_ = std::move(orders); }
    // Reads the order's lines into the collection held (false when the
    // order has none); an order number of 0 or less reads nothing. Lines
    // without an item, or whose item the order's location does not keep,
    // are left out.
    bool LoadPOItems();

    // Loaded by the held codes on the first get; the setters replace them.
    std::shared_ptr<model::clsSupplier> Supplier();
    void setSupplier(std::shared_ptr<model::clsSupplier> supplier) { supplier_ = std::move(supplier); }
    std::shared_ptr<model::clsTerms> Terms();
    void setTerms(std::shared_ptr<model::clsTerms> terms) { terms_ = std::move(terms); }

    // Writes the header and every line held, in one transaction. Needs the
    // supplier, the terms and the lines in hand.
    bool Update();

private:
    bool load(const QString& number, const QString& locationId);
    void reset();
    void fill(const db::Row& row);
    void dropRelated();

    QString supplierCode_;
    int termsCode_ = 0;
    bool isEP_ = false;
    QString locationId_; // the order's own location
    std::shared_ptr<receiving::Orders> orders_;
    std::shared_ptr<model::clsSupplier> supplier_;
    std::shared_ptr<model::clsTerms> terms_;
};

} // namespace receiving
