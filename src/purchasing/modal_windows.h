#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QWidget;

// Opening another window by its registered name, as a modal dialog whose
// opener sets its values before it loads and reads them back once it has
// closed.
namespace purchasing {

// The window with the values set and its load step run; null when no
// window is registered under the name.
QWidget* prepareWindow(const QString& name, const QList<QPair<const char*, QVariant>>& values);
// Shows it modally; returns when it has closed (a dialog's result code).
int showModal(const QString& name);

} // namespace purchasing
