#pragma once

#include "app/forms/BuildFileWindow.h"

#include <functional>
#include <optional>
#include <vector>

namespace reference {

// One record of a code table as the window shows and saves it.
struct CodeFields {
    QString code;
    QString description;
    QString status;
    std::optional<qint64> version; // of the row as loaded; none for a new record
};

// What makes one code-table window: its table and columns, how it is shown
// and the record object that reads and writes one record.
struct CodeTableSetup {
    QString window;  // registry name, e.g. "frmBuildCategory"
    QString caption;
    QString table;
    QString codeColumn;
    QString nameColumn;
    QString statusColumn;
    bool ownWindow = false;
    forms::BuildFileWindow::PrintButton print = forms::BuildFileWindow::PrintButton::Hidden;
    QString reportFile;  // when the window prints
    QString reportTitle;
    // Reads the record of a key (as stored) through the record object;
    // false when it has none.
    std::function<bool(db::Database&, const QString& key, CodeFields&)> load;
    // Writes the record; a new one has the code "" and gets the next code.
    std::function<void(db::Database&, const CodeFields&)> save;
};

// The code-table windows and the unit-of-measure window, in menu order.
const std::vector<CodeTableSetup>& codeTableSetups();
// The setup of a window; nullptr for another name.
const CodeTableSetup* codeTableSetup(const QString& window);

// A Build File window over one code table, configured by its setup.
class CodeTableWindow : public forms::BuildFileWindow {
    Q_OBJECT
public:
    explicit CodeTableWindow(const CodeTableSetup& setup, QWidget* parent = nullptr);

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    bool loadRecord(const QString& key) override;
    void writeRecord() override;
    void onPrint() override;

private:
    CodeTableSetup setup_;
};

} // namespace reference
