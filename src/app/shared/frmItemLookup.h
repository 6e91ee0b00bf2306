#pragma once

#include "app/shared/LookupDialog.h"

class QLineEdit;

namespace app {

// "Product Search": picks an active product of the whole master file, or of
// the items kept at one location.
class frmItemLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit frmItemLookup(QWidget* parent = nullptr);
    // The one window of the run.
    static frmItemLookup* instance();

    // Set by the caller before load(). An empty LocationCode (after
    // trimming) searches the whole master file.
    QString LocationName;
    QString LocationCode;

    // The load step: shows the location, then searches with SearchString.
    void load();

protected:
    std::optional<LookupQuery> query(const db::Dialect& dialect, const QString& text) const override;

private:
    QLineEdit* txtLocation;
};

} // namespace app
