#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QWidget;

namespace transfers {

// Opens a registered window modally as its openers do: its values set
// before its load step runs, shown, and returned once it has closed so the
// opener can read what it hands back. Null when no window is registered
// under the name.
QWidget* openModal(const QString& name, const QList<QPair<const char*, QVariant>>& values = {});

// The keyboard of the entry windows, for every control under root: Enter
// moves on as Tab does (buttons keep it), typed letters arrive in capitals
// and the apostrophe is dropped. Controls that take Enter themselves are
// given in `ownEnter`.
void installEntryKeys(QWidget* root, const QList<QWidget*>& ownEnter = {});

// Shows the report prepared last in a new viewer once the modal window
// closing now is gone, so the viewer, not the window active before, comes
// up in front.
void showReportAfterClose(const QString& caption);

} // namespace transfers
