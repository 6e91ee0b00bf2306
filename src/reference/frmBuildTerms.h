#pragma once

#include "app/forms/BuildFileWindow.h"

namespace reference {

// Writes one terms of payment and returns its code. Code 0 adds new terms:
// the next code is read and used in one transaction on the unique key, so
// two users adding terms at once never share a code; past the largest
// integer code the save is refused. Terms loaded at `loadedVersion` are
// rewritten only while their row still has it (model/RowVersions.h).
int saveTerms(db::Database& db, int code, const QString& name, double days, const QString& status,
              std::optional<qint64> loadedVersion = std::nullopt);

// "Build File (Terms of Payment)": terms names, their number of days and
// status. The window reads and writes the rows itself.
class frmBuildTerms : public forms::BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildTerms(QWidget* parent = nullptr);

    QLineEdit* txtNoDays;

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    void clearRecord() override;
    void showNewRecord() override;
    bool loadRecord(const QString& key) override;
    bool checkRecord() override;
    void writeRecord() override;
    void onPrint() override;
};

} // namespace reference
