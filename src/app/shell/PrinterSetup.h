#pragma once

class QPrinter;
class QWidget;

namespace app::shell {

// The printer that the program's printing uses; "Printer Setup" changes it.
QPrinter& programPrinter();

// "Printer Setup": the platform's printer dialog titled "Page Setup". A
// cancelled dialog, or any failure, ends it without a message.
void printerSetup(QWidget* parent);

} // namespace app::shell
