#include "transfers/transfer_rules.h"

#include "app/shared/number_text.h"
#include "db/DateTime.h"

#include <cmath>

namespace transfers {

namespace {

const QString CostMask = QStringLiteral("########0.0000");

double fourDecimals(double value)
{
    return app::roundedByMask(value, CostMask);
}

double pieces(const UnitCostFacts& f)
{
    return f.packing > 0 ? f.packing : 1.0;
}

double supplyPrice(const UnitCostFacts& f)
{
    return f.listCost * 1.2 * 1.6;
}

double withMarkup(const UnitCostFacts& f)
{
    return (f.markup / 100) * f.listCost + f.listCost;
}

bool whole(double value)
{
    return std::isfinite(value) && std::floor(value) == value;
}

} // namespace

double unitCostOnEntry(const UnitCostFacts& f)
{
    const double per = f.perPiece ? pieces(f) : 1.0;
    if (f.supplyPrice)
        return fourDecimals(supplyPrice(f) / per);
    if (f.canConvert)
        return fourDecimals((f.markup == 0 ? f.listCost : withMarkup(f)) / per);
    return fourDecimals(f.averageCost);
}

double unitCostOnCorrectionPick(const UnitCostFacts& f, double held)
{
    if (held != 0)
        return held;
    if (f.supplyPrice)
        return fourDecimals(supplyPrice(f));
    if (f.markup != 0)
        return fourDecimals(withMarkup(f));
    if (f.canConvert)
        return fourDecimals(f.listCost);
    return fourDecimals(f.pickedCost);
}

double quantityReceived(ConversionDirection direction, double q, double p1, double p2)
{
    if (!(q > 0) || !(p1 > 0))
        return 0;
    return direction == ConversionDirection::BulkToIndividual ? p1 * q : q / p1 * p2;
}

QString conversionRefusal(double quantityTransferred, double quantityReceived)
{
    if (!whole(quantityReceived))
        return QStringLiteral("Quantity received must be whole number.");
    if (!whole(quantityTransferred))
        return QStringLiteral("Quantity to transfer must be whole number.");
    if (quantityTransferred <= 0 || quantityReceived <= 0)
        return QStringLiteral("Quantities to convert must be above zero.");
    return {};
}

int nextRequestColour(int colour)
{
    switch (colour) {
    case RequestIdleColour: return 8421631; // &H8080FF
    case 8421631: return 255;               // &HFF
    case 255: return 192;                   // &HC0
    default: return RequestIdleColour;
    }
}

QColor fromStoredColour(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QDateTime postingMoment(const QDateTime& transDate, const QDateTime& serverDate, const QDateTime& now)
{
    if (serverDate.isValid() && db::toDbText(transDate) == db::toDbText(serverDate))
        return now;
    return transDate;
}

QDateTime storedExpiry(const QDate& expiry)
{
    return expiry.isValid() ? expiry.startOfDay() : db::noExpiryDate();
}

QString transferNumber(const QString& prefix, qint64 counter)
{
    return prefix + QLatin1Char('-') + QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
}

} // namespace transfers
