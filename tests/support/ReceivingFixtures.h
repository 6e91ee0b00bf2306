#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <vector>

// Receiving reports, returns and the stock they move, built the way the
// entry windows save them, so posting tests say only what matters to them.
namespace fixtures {

void addLocation(db::Database& db, const QString& id, const QString& name, const QString& rrPrefix = {},
                 const QString& inventoryType = {});
void addSupplier(db::Database& db, const QString& id, const QString& name);
// A master item; `columns` add to or replace Packing 1, ListCost 0, AverageCost 0.
void addItem(db::Database& db, const QString& code, const QVariantMap& columns = {});
// The item kept at the location, never counted, nothing on hand; `columns`
// add to or replace the defaults.
void keepAt(db::Database& db, const QString& location, const QString& item, const QVariantMap& columns = {});
// The item kept at the location with `onHand` counted at `moment` (the
// count's row written too), so the stock invariant holds from the start.
void countedAt(db::Database& db, const QString& location, const QString& item, double onHand,
               const QDateTime& moment, const QVariantMap& columns = {});

struct ReportLine {
    QString item;
    double quantity = 0;
    int packing = 1;
    double listCost = 0;
    double netCost = 0;
    double totalNetCost = 0;
    bool ads = false;
    QString updateAllLocations; // "Y" asks for the prices of every location
    QString lotNumber;
    QDateTime expiry;
    double averageCost = 0;
    qint64 poRecord = 0;
    qint64 poSequence = 0;
    QString poNumber;
};

struct Report {
    qint64 recordNumber = 0;
    QString kind = QStringLiteral("PU");
    QString location;
    QString supplier;
    QString transNum;           // the invoice (PU) or the document number (RS)
    QString poNumber;           // PU: the order; RS: the returned invoice
    QString remarks;
    int purchaseType = 1;
    bool correction = false;
    QString rrNumber = QStringLiteral("New");
    QDateTime transDate = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    QVariant status;            // NULL: pending
    QVariant voucher;
    std::vector<ReportLine> lines;
};

// Header and lines as the entry's save writes them.
void addReport(db::Database& db, const Report& report);

// A conversion of a report's line into the receiving item, as the entry's
// save requests it, with the line's packing (0: none kept, as requests
// saved before the packing was kept).
void addItemConversionTag(db::Database& db, qint64 recordNumber, const QString& sourceItem,
                          const QString& receivingItem, const QString& location, double quantity,
                          const QString& status = {}, int packing = 0);
void addKitTag(db::Database& db, qint64 recordNumber, const QString& kitItem, const QString& location,
               double quantity, const QString& status = {}, int packing = 0);
// A kit with its items (item, quantity per kit, list cost).
struct KitPart {
    QString item;
    double quantity = 1;
    double listCost = 0;
};
void addKit(db::Database& db, const QString& kitId, const QString& kitItem, const std::vector<KitPart>& parts);

// An order line a report can serve.
void addOrderLine(db::Database& db, qint64 orderRecord, const QString& poNumber, qint64 sequence,
                  const QString& item, const QString& status);

} // namespace fixtures
