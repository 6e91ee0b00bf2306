#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// "Update Stock Card Balance (Per Location)": the question before the
// per-location balance update and the message after it.
namespace app::shell {

// The window that runs the update, opened modal. Its StartTime and EndTime
// properties (QDateTime) it sets when its update starts and when it has
// finished, and they stay readable after it closes.
inline constexpr const char* kBalanceUpdateWindow = "frmAdjustBalanceLocation";

struct BalanceUpdateTimes {
    QDateTime start;
    QDateTime end;
};

// Elapsed time as hh:mm:ss; a day or more shows the total hours ("26:00:00").
QString formatElapsed(qint64 seconds);

// The completion message when an update ran to its end while the window was
// open, judged from its times before and after; nothing when the user closed
// the window without running it or the update stopped half-way.
std::optional<QString> balanceUpdateCompletion(const BalanceUpdateTimes& before, const BalanceUpdateTimes& after);

// The command: asks first, opens the window modal, then reports.
void updateStockCardBalancePerLocation();

} // namespace app::shell
