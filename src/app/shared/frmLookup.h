#pragma once

#include "app/shared/LookupDialog.h"

namespace app {

// The code picker of the small code lists (app::LookupType): suppliers,
// terms, units of measure, group types, card types, requisition reasons,
// lot numbers and count-adjustment reasons.
class frmLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit frmLookup(QWidget* parent = nullptr);
    // The one window of the run.
    static frmLookup* instance();

    // Set by the caller before load().
    int LookupType = 0;

    // The load step: caption of the type, then a search with SearchString.
    void load();

protected:
    std::optional<LookupQuery> query(const db::Dialect& dialect, const QString& text) const override;
};

} // namespace app
