#pragma once

#include "app/shared/lookup_queries.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace app {

// What the two lookup dialogs share: a search box, a grid of the rows found
// and a Select button that hands the chosen row's code back through the
// session's LookupResult. A search that finds exactly one row sets
// blnExactMatch and SearchString to that row's code, so the caller can take
// it without showing the dialog.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    // True when a search since the last load found exactly one row.
    bool blnExactMatch = false;

    const QString& SearchString() const { return searchString_; }
    void setSearchString(const QString& text) { searchString_ = text; }

    // Runs the search; true when rows were found. A failure shows the
    // database's message and counts as no rows.
    bool Search(const QString& text);

    // The caller's side once the window is loaded: an exact match is taken
    // at once without showing the window, otherwise the user picks in the
    // modal window. Returns LookupResult, "" when the user gave up.
    QString takeOrPick();

protected:
    LookupDialog(const QString& closeCaption, const char* closeName, bool downArrowToGrid, QWidget* parent);

    // The statement for the typed text; nullopt when there is none to run.
    virtual std::optional<LookupQuery> query(const db::Dialect& dialect, const QString& text) const = 0;

    // The load step: clears blnExactMatch and LookupResult, shows
    // SearchString in the search box and searches with it.
    void loadStep();

    // Column widths in pixels from column 0 on; later columns keep theirs.
    void setColumnWidths(const QList<int>& widths) { columnWidths_ = widths; }
    // Where a dialog puts its own fields above the search box.
    QVBoxLayout* header() const { return header_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onSearchClicked();
    void onSelect();
    void fillGrid(const std::vector<db::Row>& rows, const QStringList& headers);

    QString searchString_;
    int codeColumn_ = 0;
    bool downArrowToGrid_;
    QList<int> columnWidths_;
    QVBoxLayout* header_;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QTableWidget* grdList;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;
};

} // namespace app
