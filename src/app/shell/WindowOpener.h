#pragma once

#include "app/shell/CommandTable.h"

#include <functional>

class QWidget;

namespace app::shell {

// Runs the opening steps of a window command:
//  1. takes the window object from the registry (created on first use);
//  2. sets the values before loading, and ActiveConnection when asked;
//  3. when the window is not open, runs its load step: the invokable
//     `loadWindow()` of the window, when it has one;
//  4. applies the changes after loading (caption, controls, icon);
//  5. shows it inside the main window, as its own window, or modal (the
//     call then returns when it has closed), and places it;
//  6. activates it when the command asks for focus.
// A window already open gets its values again and comes to the front, also
// for a command that opens it modal; its load step does not run again. Returns the window; null when no window is
// registered under the command's object name.
QWidget* openWindow(const WindowCommand& command);

// Whether the command of a menu item can run on this site: its window is
// registered, or its direct report is wired.
bool commandAvailable(const QString& item, const QString& clientName);

// The report launching wires the reports that run without a parameter window
// ("All Locations" of the price list, "Item Classification Report" and the
// two alert buttons) by the name of their menu item or button.
void setDirectReport(const QString& item, std::function<void()> run);
// Runs the direct report of the item; false when none is wired.
bool runDirectReport(const QString& item);

// Twips of the layouts to pixels at the usual 96 dots per inch.
constexpr int twips(int value) { return value / 15; }

} // namespace app::shell
