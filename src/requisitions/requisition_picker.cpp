/*
 * Reads the requisitions and lines a purchase order can take from, and builds and edits the picker
 * rows the order's window ticks. rivList finds requisitions with a line still to order, details
 * reads a requisition's lines with what orders already took and why an item cannot be ordered, and
 * genericItems lists a generic's active items at a location. buildPickerRows turns those lines
 * into plain rows and generic groups, each a parent row followed by its children. The edit
 * functions keep a row's packs, packing and percent in step, each ending with DeductTotal so the
 * group parent's percent follows; markOrderLines ticks rows again from an order's existing lines.
 */
#include "requisitions/requisition_picker.h"

#include "app/shared/number_text.h"
#include "app/shared/order_line_sql.h"
#include "model/RowVersions.h"
#include "movements/StockLocks.h"

#include <algorithm>
#include <cmath>

namespace requisitions {

namespace {

// Packs worked out from a percent or a packing change are always shown whole.
const QString WholeMask = QStringLiteral("############");
const QString PercentMask = QStringLiteral("##0.00");

std::vector<db::Row> rivList(db::Database& db, const QDate& date, const QString& locationId,
    const QString& supplierId, bool emergency)
{
    // Which lines still count as to order, and whether the supplier is kept per requisition, come
    // from the shared app helpers, so this list agrees with the order window's own checks.
    const app::SqlCondition toOrder = app::requisitionLinesToOrder(
        {date, locationId, emergency, app::requisitionsBySupplier(db), supplierId});
    // EXISTS gives one row per requisition however many of its lines qualify; RecordNumber last
    // keeps requisitions with the same date and number in a fixed order.
    return db.select(QStringLiteral("SELECT h.RIVNumber AS \"RIV #\", h.RecordNumber FROM tbInvRIVHeader h "
                                    "WHERE EXISTS (SELECT 1 FROM tbInvRIVDetails l "
                                    "LEFT JOIN tbInvMaster m ON m.ItemID = l.ItemID "
                                    "WHERE l.RecordNumber = h.RecordNumber AND %1) "
                                    "ORDER BY h.RIVDate, h.RIVNumber, h.RecordNumber")
                         .arg(toOrder.sql),
                     toOrder.params);
}

std::vector<db::Row> details(db::Database& db, qint64 recordNumber, const QString& supplierId)
{
    db::Params params{recordNumber};
    QString narrowed;
    // A blank supplier narrows nothing; a non-blank one is trimmed and bound as the second
    // parameter.
    if (!supplierId.trimmed().isEmpty()) {
        narrowed = QStringLiteral(" AND %1 = ?").arg(app::requisitionLineSupplier(app::requisitionsBySupplier(db)));
        params << supplierId.trimmed();
    }
    // The condition for an order line taking this requisition line; it fills both %1 places, once
    // to sum taken quantities and once to find the newest order's number.
    const QString taking = app::takesRequisitionLine(QStringLiteral("t"), QStringLiteral("l"));
    // A line flagged Generic is itself the generic, so its own ItemID serves as GenericID.
    // NotOrderable is decided in order: no master item, inactive in the master, not kept at the
    // location, inactive there. Lines with no generic sort first, and each generic's lines stay
    // together, which the grouping in buildPickerRows depends on. The multi-argument arg fills %1
    // and %2, and each later arg fills the lowest marker left, %3 to %7.
    return db.select(
        QStringLiteral(
            "SELECT x.*, COALESCE(g.GenericName, '') AS GenericName FROM (SELECT CASE WHEN COALESCE(l.Generic, 0) <> 0 THEN l.ItemID "
            "ELSE COALESCE(m.GenericID, '') END AS GenericID, l.ItemID AS Code, "
            "COALESCE(l.Description, '') AS Description, COALESCE(l.Packing, 0) AS Packing, "
            "COALESCE(l.Qty, 0) AS \"For Order\", "
            "COALESCE((SELECT SUM(t.Quantity) FROM tbInvPODetails t WHERE %1), 0) AS \"PO Qty.\", "
            "COALESCE((SELECT tp.PONumber FROM tbInvPODetails t JOIN tbInvPOHeader tp ON tp.RecordNumber = "
            "t.RecordNumber WHERE %1 ORDER BY tp.OrderDate DESC, tp.RecordNumber DESC LIMIT 1), '') AS \"PO #\", "
            "COALESCE(l.UnitCost, 0) AS UnitCost, l.SequenceNumber, h.LocationID, "
            // What keeps the order's item search from the line's item.
            "CASE WHEN m.ItemID IS NULL THEN %3 WHEN COALESCE(m.ItemStatus, 0) <> 0 THEN %4 "
            "WHEN i.ItemID IS NULL THEN %5 WHEN COALESCE(i.ItemStatus, 0) <> 0 THEN %6 ELSE %7 END AS NotOrderable "
            "FROM tbInvRIVDetails l JOIN tbInvRIVHeader h ON h.RecordNumber = l.RecordNumber "
            "LEFT JOIN tbInvMaster m ON m.ItemID = l.ItemID "
            "LEFT JOIN tbInvent i ON i.ItemID = l.ItemID AND i.LocationID = h.LocationID "
            "WHERE l.RecordNumber = ?%2) x LEFT JOIN tbforGeneric g ON g.GenericID = x.GenericID "
            "ORDER BY CASE WHEN x.GenericID = '' OR x.GenericID = '0' THEN 0 ELSE 1 END, x.GenericID, "
            "x.SequenceNumber")
            .arg(taking, narrowed)
            .arg(int(NotOrderable::NoItem))
            .arg(int(NotOrderable::Inactive))
            .arg(int(NotOrderable::NotKeptHere))
            .arg(int(NotOrderable::InactiveHere))
            .arg(int(NotOrderable::Orderable)),
        params);
}

std::vector<db::Row> genericItems(db::Database& db, const QString& genericId, const QString& locationId,
    const QString& supplierId)
{
    // The parameters follow the placeholders: the location in the join first, then the generic,
    // then the optional supplier.
    db::Params params{locationId, genericId};
    QString narrowed;
    if (!supplierId.trimmed().isEmpty()) {
        narrowed = QStringLiteral(" AND m.SupplierID = ?");
        params << supplierId.trimmed();
    }
    // The dialect's code-point collation is put after both sort keys so names order the same way
    // on every database.
    return db.select(QStringLiteral("SELECT m.ItemID AS Code, TRIM(COALESCE(m.ItemName, '')) || ' ' || "
                                    "COALESCE(m.ItemDesc, '') AS Description, COALESCE(m.Packing, 0) AS Packing, "
                                    "COALESCE(g.GenericName, '') AS GenericName, COALESCE(m.ListCost, 0) AS ListCost "
                                    "FROM tbInvMaster m JOIN tbInvent i ON i.ItemID = m.ItemID AND i.LocationID = ? "
                                    "LEFT JOIN tbforGeneric g ON g.GenericID = m.GenericID "
                                    "WHERE m.GenericID = ? AND COALESCE(m.ItemStatus, 0) = 0 "
                                    "AND COALESCE(i.ItemStatus, 0) = 0%1 "
                                    "ORDER BY m.ItemName%2, m.ItemID%2")
                         .arg(narrowed, db.dialect().codePointCollation()),
                     params);
}

bool noGeneric(const QString& id)
{
    // "0" counts as no generic as well as blank, as in the details query's sort.
    return id.trimmed().isEmpty() || id.trimmed() == QLatin1String("0");
}

double packingOf(const PickerRow& r)
{
    // A blank, zero or negative packing counts as one piece, so multiplying and dividing by it
    // stays defined.
    const double p = app::textValue(r.packing);
    return p <= 0 ? 1 : p;
}

} // namespace

std::vector<db::Row> sp_Inv_List_RIV(db::Database& db, const QDate& date, const QString& locationId,
    const QString& supplierId)
{
    // The two list variants differ only in the emergency flag handed to the shared condition.
    return rivList(db, date, locationId, supplierId, false);
}

std::vector<db::Row> sp_Inv_List_RIV_EP(db::Database& db, const QDate& date, const QString& locationId,
    const QString& supplierId)
{
    return rivList(db, date, locationId, supplierId, true);
}

std::vector<db::Row> sp_Inv_List_RIV_Details(db::Database& db, qint64 recordNumber, const QString& supplierId,
    const QString& /*locationId: the requisition's own*/)
{
    return details(db, recordNumber, supplierId);
}

std::vector<db::Row> sp_Inv_List_RIV_Details_EP(db::Database& db, qint64 recordNumber, const QString& supplierId)
{
    return details(db, recordNumber, supplierId);
}

std::vector<db::Row> sp_Inv_List_RIV_Details_GLCode_Only(db::Database& db, const QString& genericId,
    const QString& locationId, const QString& supplierId)
{
    return genericItems(db, genericId, locationId, supplierId);
}

std::vector<db::Row> sp_Inv_List_RIV_Details_GLCode_Only_EP(db::Database& db, const QString& genericId,
    const QString& locationId)
{
    // This variant never narrows by supplier.
    return genericItems(db, genericId, locationId, {});
}

std::vector<db::Row> sp_Inv_List_RIV_OtherSupplier(db::Database& db, qint64 recordNumber, const QString& supplierId)
{
    // The inner join drops lines whose item has no master row; an item with no supplier compares
    // as '' against the trimmed supplier.
    return db.select(QStringLiteral("SELECT l.ItemID AS Code, COALESCE(m.GenericID, '') AS GLCode, "
                                    "COALESCE(l.Description, '') AS Description, COALESCE(m.SupplierID, '') AS SupplierID, "
                                    "COALESCE(s.SupplierName, '') AS SupplierName, COALESCE(l.Qty, 0) AS ForOrder, "
                                    "COALESCE(l.Packing, 0) AS Packing "
                                    "FROM tbInvRIVDetails l JOIN tbInvMaster m ON m.ItemID = l.ItemID "
                                    "LEFT JOIN tbInvSupplier s ON s.SupplierID = m.SupplierID "
                                    "WHERE l.RecordNumber = ? AND COALESCE(m.SupplierID, '') <> ? "
                                    "ORDER BY l.SequenceNumber"),
                     {recordNumber, supplierId.trimmed()});
}

int changeItemSupplier(db::Database& db, const QString& itemId, const QString& supplierId)
{
    // retrying reruns the whole lambda, so the transaction and the master lock are taken anew on
    // each attempt; the result is the count of rows changed, 0 for an unknown item.
    return db::retrying(db, [&] {
        db::Transaction tx(db);
        // The item's master row is locked before the update.
        movements::StockLocks().masters({itemId.trimmed()}).take(db);
        // The product window writes the supplier back: one opened before
        // this change is refused, not allowed to put the old supplier back.
        const int changed = db.exec(QStringLiteral("UPDATE tbInvMaster SET SupplierID = ?, %1 WHERE ItemID = ?")
                                        .arg(QLatin1String(model::RaiseVersion)),
                                    {supplierId.trimmed(), itemId.trimmed()});
        tx.commit();
        return changed;
    });
}

QString notOrderableReason(NotOrderable why, bool genericLine)
{
    switch (why) {
    case NotOrderable::Orderable:
        // Empty text means orderable; callers test isEmpty, not the enum.
        return {};
    case NotOrderable::NoItem:
        // genericLine is set for a line whose item id is its own generic id.
        return genericLine ? QStringLiteral("no item of the generic can be ordered here")
                           : QStringLiteral("the item is not in the product master");
    case NotOrderable::Inactive:
        return QStringLiteral("the item is inactive");
    case NotOrderable::NotKeptHere:
        return QStringLiteral("the item is not kept at this location");
    case NotOrderable::InactiveHere:
        return QStringLiteral("the item is inactive at this location");
    }
    // A value outside the enum also gives empty text.
    return {};
}

std::vector<PickerRow> buildPickerRows(const std::vector<db::Row>& lines,
    const std::function<std::vector<db::Row>(const QString&, const QString&)>& itemsOf,
    const std::function<double(const QString&)>& costOf)
{
    std::vector<PickerRow> rows;
    // Index into rows of the current group's parent.
    int group = -1; // the parent row of the group open, -1 when none
    qint64 groupSequence = 0;
    // Fills the fields a requisition line brings, shared by plain rows, children a line lands on
    // and added children.
    const auto putLine = [](PickerRow& r, const db::Row& line) {
        const double packs = line.number(QStringLiteral("For Order"));
        const double packing = line.number(QStringLiteral("Packing"));
        r.isLine = true;
        r.origItemId = line.text(QStringLiteral("Code"));
        r.forOrder = app::generalNumber(packs);
        // Requested is in pieces: 5 packs at packing 12 give 60; a packing of 0 or less counts as
        // 1.
        r.requested = packs * (packing <= 0 ? 1 : packing);
        r.qtyTotal = r.requested;
        r.unitCost = app::generalNumber(line.number(QStringLiteral("UnitCost")));
        r.sequence = line.integer(QStringLiteral("SequenceNumber"));
        r.ticked = true;
        r.poQty = line.number(QStringLiteral("PO Qty."));
        r.poNumber = line.text(QStringLiteral("PO #"));
        // A line some order took is shown as taken, whatever its quantity:
        // offering it again would order it twice.
        if (r.poQty > 0 || !r.poNumber.isEmpty()) {
            r.onOrder = true;
            r.ticked = false;
        }
        // A line the order cannot take is shown with the reason, never
        // handed over.
        r.notOrderable = notOrderableReason(NotOrderable(line.integer(QStringLiteral("NotOrderable"))),
                                            line.text(QStringLiteral("GenericID")) == r.origItemId);
        // A not-orderable line is unticked; one already on order was unticked above.
        if (!r.notOrderable.isEmpty() && !r.onOrder)
            r.ticked = false;
    };
    for (const db::Row& line : lines) {
        const QString genericId = line.text(QStringLiteral("GenericID"));
        const QString code = line.text(QStringLiteral("Code"));
        // A plain row closes any open group, so a later line of that generic would open a new one.
        if (noGeneric(genericId)) {
            PickerRow r;
            r.kind = PickerRowKind::Plain;
            r.code = code;
            r.description = line.text(QStringLiteral("Description"));
            r.packing = app::generalNumber(line.number(QStringLiteral("Packing")));
            r.genericId = genericId;
            putLine(r, line);
            rows.push_back(r);
            group = -1;
            continue;
        }
        // A new group opens when none is open or the generic changes, which relies on details
        // sorting lines by generic.
        const bool opens = group < 0 || genericId != rows[group].genericId;
        if (opens) {
            group = int(rows.size());
            groupSequence = line.integer(QStringLiteral("SequenceNumber"));
            // The generic's items are read once per group, at the opening line's location.
            const std::vector<db::Row> items = itemsOf(genericId, line.text(QStringLiteral("LocationID")));
            PickerRow parent;
            parent.kind = PickerRowKind::Parent;
            parent.code = genericId;
            parent.genericId = genericId;
            // When the generic lists no items here, the name comes from the line's own
            // GenericName.
            parent.description = items.empty() ? line.text(QStringLiteral("GenericName"))
                                               : items.front().text(QStringLiteral("GenericName"));
            parent.generic = parent.description;
            const double packs = line.number(QStringLiteral("For Order"));
            const double packing = line.number(QStringLiteral("Packing"));
            parent.forOrder = app::generalNumber(packs);
            // The parent's requested pieces, the base of the group's percent, come from the line
            // that opened the group only.
            parent.requested = packs * (packing <= 0 ? 1 : packing);
            parent.qtyTotal = parent.requested;
            rows.push_back(parent);
            for (const db::Row& i : items) {
                PickerRow child;
                child.kind = PickerRowKind::Child;
                child.code = i.text(QStringLiteral("Code"));
                child.description = QStringLiteral("    ") + i.text(QStringLiteral("Description"));
                child.packing = app::generalNumber(i.number(QStringLiteral("Packing")));
                child.genericId = genericId;
                child.generic = parent.generic;
                // Children start with the opening line's sequence and item id; putLine replaces
                // both for a child a line lands on.
                child.sequence = groupSequence;
                child.origItemId = code;
                // Without costOf every child's unit cost shows as 0.
                child.unitCost = app::generalNumber(costOf ? costOf(child.code) : 0);
                rows.push_back(child);
            }
        }
        // The line takes its item's row in the group; an item the generic
        // does not list (another supplier's under a supplier kept per
        // requisition, one deactivated since) gets a row of its own, the
        // first line's at the group's head, a later one's at its end:
        // every line still to order is offered. A line for the generic
        // itself is ordered through the generic's items, when it has any.
        const auto own = std::find_if(rows.begin() + group + 1, rows.end(),
                                      [&](const PickerRow& r) { return r.code == code; });
        if (own != rows.end()) {
            putLine(*own, line);
            continue;
        }
        // When the generic lists no items, a line for the generic itself falls through and gets a
        // child row of its own.
        if (code == genericId && int(rows.size()) > group + 1)
            continue;
        PickerRow child;
        child.kind = PickerRowKind::Child;
        child.code = code;
        child.description = QStringLiteral("    ") + line.text(QStringLiteral("Description"));
        child.packing = app::generalNumber(line.number(QStringLiteral("Packing")));
        child.genericId = genericId;
        child.generic = rows[group].generic;
        putLine(child, line);
        rows.insert(opens ? rows.begin() + group + 1 : rows.end(), child);
    }
    return rows;
}

void markOrderLines(std::vector<PickerRow>& rows, qint64 recordNumber, const std::vector<OrderLineMark>& lines)
{
    // One order line can mark several rows; each must match the requisition, the item, the
    // original item and be tickable.
    for (const OrderLineMark& l : lines)
        for (int r = 0; r < int(rows.size()); ++r) {
            PickerRow& row = rows[r];
            // A record number of 0 marks nothing.
            if (recordNumber == 0 || l.rivRecordNumber != recordNumber || row.code != l.itemId ||
                row.origItemId.trimmed() != l.origItemId.trimmed() || !row.tickable())
                continue;
            row.ticked = true;
            row.markedFromOrder = true;
            row.forOrder = app::plainDecimal(l.packs);
            if (l.packing > 0) // the look-up hands no packing over
                row.packing = app::plainDecimal(l.packing);
            // Shown as a whole percent with the "###" mask.
            row.percent = app::formatMask(GetPercent(l.packs, packingOf(row), row.requested), QStringLiteral("###"));
            DeductTotal(rows, r);
        }
}

bool setTicked(std::vector<PickerRow>& rows, int row, bool ticked)
{
    // An out-of-range row, an untickable row or no change returns false and leaves everything as
    // it was, so the caller knows whether to redraw.
    if (row < 0 || row >= int(rows.size()) || !rows[row].tickable() || rows[row].ticked == ticked)
        return false;
    PickerRow& r = rows[row];
    r.ticked = ticked;
    if (!ticked) {
        // Unticking clears packs and percent; packing is kept.
        r.forOrder.clear();
        r.percent.clear();
    }
    return true;
}

double GetPercent(double packs, double packing, double requested)
{
    if (packs <= 0 || requested <= 0)
        return 0;
    // 3 packs of 12 against 60 requested pieces give 3 × 12 / 60 × 100 = 60.
    return packs * (packing <= 0 ? 1 : packing) / requested * 100;
}

int GetGenericRow(const std::vector<PickerRow>& rows, int row)
{
    // Walks up from row, clamped to the last row, to the nearest parent; -1 for rows above the
    // first group.
    for (int r = std::min(row, int(rows.size()) - 1); r >= 0; --r)
        if (rows[r].kind == PickerRowKind::Parent)
            return r;
    return -1;
}

double GetTotal(const std::vector<PickerRow>& rows, int row)
{
    const int parent = GetGenericRow(rows, row);
    // A row with no group gives 1, so a division by it stays defined.
    return parent < 0 ? 1 : rows[parent].qtyTotal;
}

double GetPackingQty(double packing, double quantity)
{
    const double q = quantity / (packing <= 0 ? 1 : packing);
    const double whole = std::floor(q);
    // Rounds pieces up to whole packs: 61 pieces at packing 12 is 5.08, so 6 packs; 60 gives
    // exactly 5. A remainder within 1e-9 is returned as it is, not rounded up.
    return q - whole > 1e-9 ? whole + 1 : q;
}

double GetQuantity(double percent, double total, double packing)
{
    // 50 percent of 60 pieces at packing 12 is 30 pieces, 2.5 packs, rounded up to 3.
    return GetPackingQty(packing, percent / 100 * total);
}

double GetTotalQty(const std::vector<PickerRow>& rows, int row)
{
    const int parent = GetGenericRow(rows, row);
    if (parent < 0)
        return 0;
    const QString g = rows[parent].genericId.trimmed();
    double total = 0;
    // Sums the pieces of the children directly below the parent, stopping at the first row that is
    // not a child of the same generic; unticked rows have blank packs and add nothing.
    for (int r = parent + 1; r < int(rows.size()) && rows[r].kind == PickerRowKind::Child &&
                             rows[r].genericId.trimmed() == g;
         ++r)
        total += app::textValue(rows[r].forOrder) * packingOf(rows[r]);
    return total;
}

void DeductTotal(std::vector<PickerRow>& rows, int row)
{
    const int parent = GetGenericRow(rows, row);
    if (parent < 0 || rows[row].kind == PickerRowKind::Plain)
        return;
    const double total = GetTotal(rows, row);
    // Children ordering 3 packs of 12 and 1 pack of 24 against 60 requested pieces give 60 / 60 ×
    // 100, shown as "100.00".
    rows[parent].percent =
        app::formatMask(total > 0 ? GetTotalQty(rows, row) / total * 100 : 0, QStringLiteral("########0.00"));
}

bool EntryOK(const std::vector<PickerRow>& rows)
{
    // Any ticked row with blank, zero or negative packs blocks the entry; an empty list passes.
    for (const PickerRow& r : rows)
        if (r.ticked && !(app::textValue(r.forOrder) > 0))
            return false;
    return true;
}

void editForOrder(std::vector<PickerRow>& rows, int row, const QString& text)
{
    PickerRow& r = rows[row];
    r.forOrder = text.trimmed();
    // The percent is worked out again from the typed packs against the row's own requested pieces.
    r.percent = app::formatMask(GetPercent(app::textValue(r.forOrder), packingOf(r), r.requested), PercentMask);
    DeductTotal(rows, row);
}

void editPercent(std::vector<PickerRow>& rows, int row, const QString& text)
{
    PickerRow& r = rows[row];
    // A typed percent is held between 0 and 100 before it is used.
    double percent = std::clamp(app::textValue(text), 0.0, 100.0);
    r.percent = app::generalNumber(percent);
    // The share is of the group's requested pieces, or of the line's own.
    const double total = GetGenericRow(rows, row) >= 0 ? GetTotal(rows, row) : r.requested;
    // Rounded up to whole packs by GetPackingQty.
    r.forOrder = app::formatMask(GetQuantity(percent, total, packingOf(r)), WholeMask);
    DeductTotal(rows, row);
}

void editPacking(std::vector<PickerRow>& rows, int row, const QString& text)
{
    PickerRow& r = rows[row];
    // The pieces ordered are kept across the packing change: 4 packs of 6 are 24 pieces, and a new
    // packing of 10 gives 2.4, rounded up to 3 packs.
    const double before = packingOf(r) * app::textValue(r.forOrder);
    double packing = app::textValue(text);
    // Blank, zero or negative text counts as a packing of 1.
    if (packing <= 0)
        packing = 1;
    r.packing = app::generalNumber(packing);
    r.forOrder = app::formatMask(GetPackingQty(packing, before), WholeMask);
    r.percent = app::formatMask(GetPercent(app::textValue(r.forOrder), packing, r.requested), PercentMask);
    DeductTotal(rows, row);
}

} // namespace requisitions
