#pragma once

#include "app/forms/EntryDialog.h"
#include "reports/doh_file.h"

#include <vector>

class QDateEdit;
class QPushButton;

namespace reports {

// Writes the health department's stock file, doh_d_bal.xml in the program
// folder, for the days of a period. No location, no report, no viewer:
// "Process" writes the file as every output file is written (the one
// before it stays until the new one is complete; a link at the name is
// replaced, never written through) and says so; the window stays open for
// another period and is closed by its title bar. A name that is the open
// database's file is refused before anything is read or written.
class frmDohReportXML : public forms::EntryDialog {
    Q_OBJECT
public:
    frmDohReportXML();

    // Writes the whole file from the period's rows and tells the user:
    // "Record Saved !!!     " once it is in place, "No records for the
    // period." (nothing written) when there are none; a failure (of the
    // rows, a refused value, the disk) is shown and leaves the earlier file.
    void Initialize();
    // Reads the period's rows for the file Initialize writes.
    void ItemLoad();

    // The file's full path.
    static QString fileName();

    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtEndDate = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void load() override;

private:
    std::vector<DohRow> rows_;
};

} // namespace reports
