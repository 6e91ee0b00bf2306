#pragma once

#include <QString>

class QLabel;
class QMovie;

namespace app::shell {

// The folder the program runs from, where its pictures and animations lie
// ("Inventory.jpg", "TOV.avi", "RIN.avi", "FileCopy.AVI"). Tests point it
// at a folder of their own.
QString programFolder();
void setProgramFolder(const QString& folder);
// A file of the program folder; empty when it does not exist there.
QString programFile(const QString& name);

// Opens the animation file of the program folder in the area, not yet
// playing; null (and the area left as it is) when the file is not there.
QMovie* openAnimation(QLabel* area, const QString& fileName);

} // namespace app::shell
