/*
 * Stores the upload log-in in the hospital settings and gives each drug a DOH code taken from its
 * position in the sample catalog.
 */
#include "SampleDoh.h"

#include "SampleCatalog.h"

namespace sampledata {

void loadDohUpload(db::Database& db)
{
    // Typed in the settings window, which takes capitals only.
    db.exec(QStringLiteral("UPDATE tbHospitalInfo SET DOHUserName = ?, DOHPassword = ?"),
            {QStringLiteral("NVMCUPLOAD"), QStringLiteral("NVMC2026DOH")});
    const auto items = catalog::items();
    for (int i = 0; i < int(items.size()); ++i) {
        if (!catalog::isDrug(items[i].form))
            continue;
        // Assumes the catalog's item i was stored under the five-digit code i + 1: index 0 matches
        // "00001" and gets "DOH00001".
        const QString number = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("UPDATE tbInvMaster SET DOHCode = ? WHERE ItemID = ?"),
                {QStringLiteral("DOH") + number, number});
    }
}

} // namespace sampledata
