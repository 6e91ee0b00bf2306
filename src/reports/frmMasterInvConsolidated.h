#pragma once

#include "reports/ReportDialog.h"

#include <vector>

class QCheckBox;
class QDateEdit;
class QListWidget;

namespace db {
class Row;
}

namespace reports {

// The ticked entries of a tick list, in list order, as the reports take
// them: SelectedIDs each id in single quotes, joined by "," ('19','20');
// SelectedNames the names joined by " , "; ids the bare ids. All empty
// when nothing is ticked.
struct TickSelection {
    QString SelectedIDs;
    QString SelectedNames;
    QStringList ids;
};
// The id list a report takes: SelectedIDs with "*" for each quote
// (*19*,*20*).
QString reportIdList(const QString& selectedIds);

// A tick list: each entry shows its name and carries its id as the item's
// data, so neither the width of the name nor that of the id matters.
QListWidget* newTickList(const QString& name);
// Fills the list from the rows (name column, id column), nothing ticked. A
// failure shows "Called from: Sub <procedure> -" and its description; the
// entries added before it stay.
void fillTickList(QListWidget* list, const QString& procedure,
                  const std::function<std::vector<db::Row>()>& rows, const QString& nameColumn,
                  const QString& idColumn);
TickSelection tickedEntries(const QListWidget* list);

// The master inventory list of one month over the ticked locations:
// ReportType 1 by drug and non-drug classification, 2 by every
// classification.
class frmMasterInvConsolidated : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType MEMBER ReportType NOTIFY selectorSet)
public:
    frmMasterInvConsolidated();

    int ReportType = 0;
    QString SelectedIDs;
    QString SelectedNames;

    QListWidget* lstLocation = nullptr;
    QDateEdit* dtpReportDate = nullptr;
    QPushButton* cmdOptions[2] = {};

    void LoadLocation();
    void BuildLocationSelection();

protected:
    void build(QWidget* content) override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;
};

// The summary of sales over a period for the ticked locations or for all
// (ReportOption 2), and at site KOVA the summary report of sales (1).
class frmConsolidated : public ReportDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportOption MEMBER ReportOption NOTIFY selectorSet)
public:
    frmConsolidated();

    int ReportOption = 0;
    QString SelectedIDs;
    QString SelectedNames;

    QCheckBox* chkAllLocations = nullptr;
    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QListWidget* lstLocation = nullptr;
    QPushButton* cmdOptions[2] = {};

    void LoadLocation();
    void BuildLocationSelection();

protected:
    void build(QWidget* content) override;
    void applySelector() override;
    std::optional<app::ReportRequest> request() override;
};

// The inventory reordering report of one location for the ticked item
// classifications (site KOVA).
class frmConsolidatedClassification : public ReportDialog {
    Q_OBJECT
public:
    frmConsolidatedClassification();

    QString SelectedIDs;
    QString SelectedNames;

    QListWidget* lstClassification = nullptr;
    QPushButton* cmdOptions[2] = {};

    void LoadClassification();
    void BuildClassificationSelection();

protected:
    void build(QWidget* content) override;
    bool refill() override;
    std::optional<app::ReportRequest> request() override;

private:
    QStringList classIds_;
};

} // namespace reports
