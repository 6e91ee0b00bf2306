#pragma once

#include "db/Database.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;


namespace purchasing {

// The five signatories of a saved purchase order (prepared, requested,
// checked, approved, recommended): the ids stored in its header, each
// looked up or picked, written back by OK over the header as it was loaded
// (an order saved at another workstation since is refused, and told); the
// close box writes nothing. The opener sets RecordNumber, runs loadWindow
// and shows it modally.
class frmApproved : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
public:
    explicit frmApproved(QWidget* parent = nullptr);

    qlonglong RecordNumber = 0;

    Q_INVOKABLE void loadWindow();
    // Loads the stored signatories into the boxes and name labels.
    void Fill_Data();

    QLineEdit* txtByID[5] = {};
    QPushButton* cmdBy[5] = {};
    QLabel* lblBy[5] = {};
    QPushButton* cmdOK = nullptr;

private:
    void cmdBy_Click(int index);
    void cmdOK_Click();

    qint64 loadedVersion_ = 0;
};

// The ids and display names of an order's signatories: PreparedBy,
// RequestedBy, CheckedBy, ApprovedBy, RecommendedBy and Prepared,
// Requested, Checked, Approved, Recommended; none for an unknown order.
std::optional<db::Row> sp_Inv_GetDataSignedBy(db::Database& db, qint64 recordNumber);
// Stores the five ids (empty ones as NULL) in the order's header loaded at
// `version`, raising it; returns the new version. Throws app::Refusal,
// writing nothing, when the header has another version or is gone.
qint64 saveSignatories(db::Database& db, qint64 recordNumber, qint64 version, const QStringList& ids);

} // namespace purchasing
