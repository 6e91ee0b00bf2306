#pragma once

#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

// Inventory requests written as the programs that raise them write them,
// so the transfer tests find them where the transfer list looks.
namespace fixtures {

struct RequestLine {
    QString item;
    QString name;               // "" leaves the name to the item master
    double quantity = 0;
    double unitCost = 0;
    QString forRetail = QStringLiteral("Y");
    bool ads = false;
    QDate expiry;               // invalid: none
    bool transfer = false;
};

struct Request {
    QString number;
    QString source;
    QString target;
    QString transNum;
    QDateTime transDate = QDateTime(QDate(2026, 3, 9), QTime(8, 30));
    bool correction = false;
    QVariant status;            // NULL: open
    std::vector<RequestLine> lines;
};

void addRequest(db::Database& db, const Request& request);

} // namespace fixtures
