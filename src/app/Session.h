#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

namespace db { class Database; }

namespace app {

class clsCurrentUser;
class clsEmployee;

// The transaction rights of tbInvUserSettings, in the order the loader reads
// them. The first 29 come as stored; the rest were added later and may be
// NULL in old rows. Either way a NULL reads as "not granted".
#define INVENTORY_TRANSACTION_RIGHTS(X)                                                        \
    X(isPOTransaction) X(isPU) X(isWD) X(isRT) X(isAD) X(isLocation) X(isLocationTable)         \
    X(isSupplierTable) X(isProdClassTable) X(isTermsTable) X(isUOMTable) X(isUpdateIPP)          \
    X(isUpdateOPP) X(isRecomputeInvBalance) X(isUpdateStockCardBalance) X(isSystemSettings)      \
    X(isRIV) X(isMaster) X(isPODelete) X(isMasterIPM) X(isMasterOPM) X(isMasterLC) X(isMasterAC) \
    X(isMasterPacking) X(isLocationIPM) X(isLocationOPP) X(isLocationIPP) X(isLocationOPM)       \
    X(isRIVDelete) X(isUpdateLocationTable) X(isApproveRIV) X(isPOCreate) X(isPOEdit)            \
    X(isRIVCreate) X(isRIVEdit) X(isRRCreate) X(isRREdit) X(isRRDelete)                         \
    X(isApproveRRCorrection) X(isApproveWDCorrection)

// The report rights of tbInvUserSettingsReport, index 0 to 24.
#define INVENTORY_REPORT_RIGHTS(X)                                                              \
    X(isStockCard) X(isMILByLoc) X(isMILCon) X(isMILBir) X(isPSL) X(isForOrder)                  \
    X(isSumOfIssuance) X(isPriceList) X(isFormRep) X(isExpiringDrugs) X(isInvMon)                \
    X(isSumOfSales) X(isPrintInv) X(isPrintRR) X(isPrintMRIS) X(isPrintReturn) X(isRepOnCor)     \
    X(isPrintPIP) X(isPrintPC) X(isPrintPRRep) X(isUnPORep) X(isPRQuery) X(isRepDiscSup)         \
    X(isRepListRR) X(isDOHRep)

#define INVENTORY_DECLARE_FLAG(name) bool name = false;

struct TransactionRights {
    INVENTORY_TRANSACTION_RIGHTS(INVENTORY_DECLARE_FLAG)
    // The right by its column name; false for an unknown name.
    bool byName(const QString& column) const;
};

struct ReportRights {
    INVENTORY_REPORT_RIGHTS(INVENTORY_DECLARE_FLAG)
    bool byName(const QString& column) const;
};

// One row of tbHospitalInfo: the site and its switches.
struct HospitalInfo {
    QString CompanyName;
    QString CompanyAddress;
    double POMonthsToDeliver = 0;
    bool MinimumOrAverage = false;
    int ForOrderMode = 0; // 2 for floor-ceiling, 1 for minimum stock
    bool isPOEntered = false;
    bool isWDNumberEntered = false;
    double VAT = 0;
    QString ClientName; // the site code, compared case-sensitively
    bool isWDPerLocation = false;
    bool isPORePrint = false;
    bool isListCost = false;
    bool isZeroVoucher = false;
    bool isBelvoraMarkUp = false;
    bool isHMOMarkUp = false;
    bool IsCanConvert = false;
    bool IsAllowMultiPO = false;
    bool IsCanCovertKit = false;
    bool IsPOAllRights = false;
    bool IsRIVAllRights = false;
    bool IsRRAllRights = false;
    bool IsApproveCorrection = false;
    bool IsLoadProgram = false;
    bool IsWDEntered = false;
    bool IsRSAutomatic = false;
    bool IsUpdateWDPostingDate = false;
    bool IsPrintRRWithCorrection = false;
    bool IsRIVSupplier = false;
};

// The per-user settings of the settings store, section "Settings".
struct UserSettings {
    QString LocalServer;
    QString DefaultLocation;
    double InPatientRounding = 0;
    double OutPatientRounding = 0;
    double DefaultMarkupIn = 0;
    double DefaultMarkupOut = 0;
    bool AutoComputePriceIn = false;
    bool AutoComputePriceOut = false;
    bool Monday = false, Tuesday = false, Wednesday = false, Thursday = false, Friday = false,
         Saturday = false, Sunday = false;
};

// Everything shared by the windows of one log-in session. Written at start-up
// and in the few places that document it; read everywhere.
class Session {
public:
    static Session& instance();

    // The login and its one connection; null until the log-in succeeded.
    clsCurrentUser* CurrentUser = nullptr;
    db::Database& database() const; // throws when not connected
    // The logged-in user's code; empty before the log-in.
    QString employeeCode() const;

    QString LocationAccess;   // "A": every location; "": none
    QDateTime ServerDate;
    QString ReportFolder;     // "REPORTS_" + ClientName, under the program's report folder
    HospitalInfo hospital;
    TransactionRights rights;
    ReportRights reportRights;
    UserSettings settings;
    std::shared_ptr<clsEmployee> Employee;

    // Hand-over values between windows.
    QString LookupResult;
    bool LookupRequested = false;
    bool RefreshDocumentList = false;
    // The summary per location's report file, then the file it was
    // exported to; AskExport is set once that window's OK or Cancel is
    // pressed, and its export asks only then.
    QString ReportPath;
    bool AskExport = false;
    bool InvoiceByTransDate = false;

    // Back to the state before any log-in (tests start each case here).
    void reset();
};

inline Session& session() { return Session::instance(); }

} // namespace app
