#pragma once

#include <QString>
#include <optional>

// The states of the lock keys for the status bar. The platform tells them
// where it can (X11); elsewhere a state is unknown and its panel stays
// empty, so the status bar never shows a state that is not true.
namespace app::shell {

struct LockKeyStates {
    std::optional<bool> capsLock;
    std::optional<bool> numLock;
    // No platform keeps a system-wide insert mode this program could read.
    std::optional<bool> insert;
};

// Asks the platform now.
LockKeyStates readLockKeys();

// A panel's text: the label when the key is on, empty when it is off or
// unknown.
QString lockPanelText(const QString& label, std::optional<bool> on);

} // namespace app::shell
