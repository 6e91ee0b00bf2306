/*
 * Holds one purchase order. load fills the header through sp_Inv_SearchPOHeader by number and
 * location. The supplier, terms and lines are read on first access through Supplier, Terms and
 * Orders, and kept until another order is loaded. Lines come from tbInvPODetails in sequence
 * order, each with its item and unit loaded. Update writes the header and every held line back in
 * one retried transaction, and needs the supplier, terms and lines fetched first.
 */
#include "receiving/clsPurchaseOrder.h"

#include "app/shared/number_text.h"
#include "model/purchase_order_procedures.h"
#include "receiving/receiving_procedures.h"

namespace receiving {

// Created empty on first request, so a line built without an item still answers with an object.
std::shared_ptr<model::clsItem> clsItemOrder::Item()
{
    if (!item_)
        item_ = std::make_shared<model::clsItem>();
    return item_;
}

std::shared_ptr<model::clsUnitOfMeasure> clsItemOrder::UnitOfMeasure()
{
    if (!unit_)
        unit_ = std::make_shared<model::clsUnitOfMeasure>();
    return unit_;
}

std::shared_ptr<clsItemOrder> Orders::Add(std::shared_ptr<model::clsItem> Item, Money UnitCost, double Quantity,
                                          std::shared_ptr<model::clsUnitOfMeasure> UnitOfMeasure, double BackOrder,
                                          double QtyReceived, const QString& ItemOrderStatus, int Packing,
                                          const QString& sKey)
{
    auto line = std::make_shared<clsItemOrder>();
    line->setItem(std::move(Item));
    // The line keeps its cost as a double, converted here from Money.
    line->UnitCost = UnitCost.toDouble();
    line->Quantity = Quantity;
    line->setUnitOfMeasure(std::move(UnitOfMeasure));
    line->BackOrder = BackOrder;
    line->QtyReceived = QtyReceived;
    line->ItemOrderStatus = ItemOrderStatus;
    line->Packing = Packing;
    return KeyedCollection::Add(line, sKey);
}

clsPurchaseOrder::clsPurchaseOrder() : BusinessObject("clsPurchaseOrder")
{
    reset();
}

void clsPurchaseOrder::reset()
{
    // RecordNumber, Requisitioner, RIVNumber and RIVDate keep their values.
    PONumber.clear();
    PODate = QDateTime();
    CancellationDate = QDateTime();
    // An order with no status counts as unserved, "U", as LoadPOItems and Update also take it.
    OrderStatus = QStringLiteral("U");
    supplierCode_.clear();
    termsCode_ = 0;
    isEP_ = false;
    locationId_.clear();
    TotalAmount = Money();
    Notes.clear();
    Invoice.clear();
}

void clsPurchaseOrder::dropRelated()
{
    // Cleared so the next Orders, Supplier or Terms call reads them for the new order.
    orders_.reset();
    supplier_.reset();
    terms_.reset();
}

void clsPurchaseOrder::fill(const db::Row& row)
{
    // A column the order leaves empty (no cancel date, no requisition, no
    // terms, no invoice) loads as the member's empty value.
    PONumber = row.text(QStringLiteral("PONumber"));
    PODate = row.dateTime(QStringLiteral("PODate"));
    CancellationDate = row.dateTime(QStringLiteral("CancelDate"));
    OrderStatus = row.text(QStringLiteral("OrderStatus"));
    supplierCode_ = row.text(QStringLiteral("SupplierID"));
    termsCode_ = int(row.integer(QStringLiteral("TermsID")));
    TotalAmount = row.money(QStringLiteral("Amount"));
    Notes = row.text(QStringLiteral("Remarks"));
    Requisitioner = row.text(QStringLiteral("Requisitioner"));
    RIVNumber = row.text(QStringLiteral("RIVNumber"));
    RIVDate = row.dateTime(QStringLiteral("RIVDate"));
    RecordNumber = row.integer(QStringLiteral("RecordNumber"));
    Invoice = row.text(QStringLiteral("InvoiceNumber"));
    isEP_ = row.flag(QStringLiteral("isEP"));
    locationId_ = row.text(QStringLiteral("LocationID"));
}

bool clsPurchaseOrder::load(const QString& number, const QString& locationId)
{
    // Asking again for the number already held returns at once and keeps the cached lines,
    // supplier and terms; the location is not looked at then. An empty number asked while none is
    // held answers false.
    if (number == PONumber)
        return !number.isEmpty();
    // Dropped before the search, so a failed load also loses the previous order's lines, supplier
    // and terms.
    dropRelated();
    if (number.isEmpty()) {
        reset();
        return false;
    }
    const std::optional<db::Row> row = model::sp_Inv_SearchPOHeader(connection(), 0, number.trimmed(), locationId);
    if (!row) {
        reset();
        return false;
    }
    fill(*row);
    return true;
}

bool clsPurchaseOrder::LoadPurchaseOrder(const QString& number, const QString& strLocationID)
{
    return trapped("LoadPurchaseOrder", [&] { return load(number, strLocationID); });
}

bool clsPurchaseOrder::LoadPurchaseOrderFreeGoods(const QString& number, const QString& strLocationID)
{
    // Quiet: a failure answers true unless nothing was found.
    try {
        return load(number, strLocationID);
    } catch (...) {
        return true;
    }
}

std::shared_ptr<Orders> clsPurchaseOrder::Orders()
{
    if (!orders_) {
        // The collection must exist before LoadPOItems, which will not add lines to no collection.
        // Its answer is not used, so an order without lines gives an empty collection.
        orders_ = std::make_shared<receiving::Orders>();
        LoadPOItems();
    }
    return orders_;
}

bool clsPurchaseOrder::LoadPOItems()
{
    return trapped(
        "LoadPOItems",
        [this] {
            const QString number = PONumber.trimmed();
            if (number.isEmpty())
                throw app::AppError(0, QStringLiteral("LoadPOItems"), QStringLiteral("No purchase order is held."));
            // The numbers of orders are text (KOVA's "2025-00012"); a number
            // of 0 or less names no order.
            if (app::isNumeric(number) && app::textValue(number) <= 0)
                return true;
            // Lines are read in SequenceNumber order, the order the collection keeps them.
            const std::vector<db::Row> rows = connection().select(
                QStringLiteral("SELECT ItemID, UnitOfMeasureID, UnitCost, Quantity, BackOrder, QuantityRecv, "
                               "OrderStatus, Packing FROM tbInvPODetails WHERE PONumber = ? ORDER BY SequenceNumber"),
                {number});
            // No stored lines answers false; a number of 0 or less has already answered true with
            // none.
            if (rows.empty())
                return false;
            for (const db::Row& r : rows) {
                const QString itemId = r.text(QStringLiteral("ItemID"));
                // A line with a blank item, or with an item not found at the order's location, is
                // left out rather than refused.
                if (itemId.trimmed().isEmpty())
                    continue;
                auto item = std::make_shared<model::clsItem>();
                item->ActiveConnection = ActiveConnection;
                if (!item->LoadItem(itemId, locationId_))
                    continue;
                auto unit = std::make_shared<model::clsUnitOfMeasure>();
                unit->ActiveConnection = ActiveConnection;
                unit->LoadUOM(int(r.integer(QStringLiteral("UnitOfMeasureID"))));
                if (!orders_)
                    throw app::AppError(0, QStringLiteral("LoadPOItems"), QStringLiteral("No collection is held."));
                // A NULL status becomes "U".
                const QString status = r.isNull(QStringLiteral("OrderStatus")) ? QStringLiteral("U")
                                                                               : r.text(QStringLiteral("OrderStatus"));
                orders_->Add(item, r.money(QStringLiteral("UnitCost")), r.number(QStringLiteral("Quantity")), unit,
                             r.number(QStringLiteral("BackOrder")), r.number(QStringLiteral("QuantityRecv")), status,
                             int(r.integer(QStringLiteral("Packing"))));
            }
            return true;
        },
        "Sub");
}

std::shared_ptr<model::clsSupplier> clsPurchaseOrder::Supplier()
{
    if (!supplier_) {
        supplier_ = std::make_shared<model::clsSupplier>();
        supplier_->ActiveConnection = ActiveConnection;
        supplier_->LoadSupplier(supplierCode_); // a code not found leaves it empty
    }
    return supplier_;
}

std::shared_ptr<model::clsTerms> clsPurchaseOrder::Terms()
{
    if (!terms_) {
        terms_ = std::make_shared<model::clsTerms>();
        terms_->ActiveConnection = ActiveConnection;
        terms_->LoadTerms(termsCode_);
    }
    return terms_;
}

bool clsPurchaseOrder::Update()
{
    trappedWithCause("Update", [this] {
        // Related objects are fetched only by their accessors, so Supplier, Terms and Orders must
        // be called before Update; otherwise nothing is written.
        if (!supplier_ || !terms_ || !orders_)
            throw app::AppError(0, QStringLiteral("Update"),
                                QStringLiteral("The order's supplier, terms and lines must be in hand."));
        if (PONumber.trimmed().isEmpty())
            throw app::AppError(0, QStringLiteral("Update"), QStringLiteral("No purchase order is held."));
        db::Database& db = connection();
        // retrying may repeat the body; the one transaction covers the header and all lines, so
        // either all of them are written or none.
        db::retrying(db, [&] {
            db::Transaction tx(db);
            // An empty status is written as "U".
            sp_Inv_UpdatePOHeader(db, PONumber, supplier_->SupplierID, PODate, CancellationDate, terms_->Code,
                                  OrderStatus.isEmpty() ? QStringLiteral("U") : OrderStatus, TotalAmount, Notes);
            for (const auto& line : *orders_)
                sp_Inv_UpdatePODetails(db, PONumber, line->Item()->ItemID(), line->UnitCost, line->Quantity,
                                       line->BackOrder, line->QtyReceived, line->UnitOfMeasure()->Code,
                                       line->ItemOrderStatus, line->Packing);
            tx.commit();
        });
    });
    return true;
}

} // namespace receiving
