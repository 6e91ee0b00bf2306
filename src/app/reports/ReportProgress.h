#pragma once

#include "report_engine/Document.h"
#include "report_engine/Report.h"

#include <memory>

class QWidget;

namespace app {

// The hourglass for the life of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs the report with the hourglass and, when it takes a while, a
// progress bar of the lines laid out.
std::shared_ptr<const report::Document> renderWithProgress(report::Report& report, QWidget* parent = nullptr);

} // namespace app
