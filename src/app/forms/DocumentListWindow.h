#pragma once

#include "app/forms/BuildFileWindow.h" // Listing

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <functional>

class QGroupBox;
class QHBoxLayout;
class QMdiSubWindow;
class QPushButton;
class QTableView;

namespace forms {

class DocumentListModel;

// The list of the pending documents of one kind at the user's locations,
// with the option buttons New, Edit, Print, Post, Delete, Refresh and Exit:
// the receiving and return lists, the transfer list, the payment requests
// and the purchase orders are each one of these. A list supplies its query,
// its grid's looks and what each option does; the template keeps the rest
// the same everywhere:
//  - the click protocol: every click first clears RefreshDocumentList, runs
//    the option, and reloads the list when the option (or an entry window
//    it opened) set the flag; Refresh sets it after its own step (onRefresh);
//  - a failure of an option is shown (information icon, "Message") and the
//    list is left as it was;
//  - button states at every load: Print and Post with rows; Edit and Delete
//    with rows, or by the user's rights when the list's rights switch is on;
//    New by the create right under that switch; Refresh and Exit always;
//  - Enter and a double click in the grid are Edit; nothing happens on an
//    empty list (a disabled grid with one blank row);
//  - brought to the front again or opened again, the list reloads, as
//    other workstations may have saved, posted or deleted documents
//    meanwhile, keeping the current document where it is still listed
//    (a reload after an option starts at the first row);
//  - the user-log lines of opening and closing the window.
class DocumentListWindow : public QWidget {
    Q_OBJECT
public:
    enum Option { New = 0, Edit = 1, Print = 2, Post = 3, Delete = 4, Refresh = 5, Exit = 6 };

    struct Rights {
        bool on = false; // the list's rights switch
        bool create = true;
        bool edit = true;
        bool remove = true;
    };

    struct Shape {
        QString gridName = QStringLiteral("grdHeader");
        // The buttons top to bottom: index (Option) and caption.
        QList<QPair<int, QString>> buttons = {{New, QStringLiteral("&New")},         {Edit, QStringLiteral("&Edit")},
                                              {Print, QStringLiteral("&Print")},     {Post, QStringLiteral("&Post")},
                                              {Delete, QStringLiteral("&Delete")},   {Refresh, QStringLiteral("&Refresh")},
                                              {Exit, QStringLiteral("E&xit")}};
        QString listCaption = QStringLiteral("List of Entries for Posting");
        // The column that names a document (its record number), by which a
        // reload finds the current one again.
        int keyColumn = 0;
    };

    // The load step, run by the opener when the window is not open: the
    // opening log line, the list's own steps, the create right, the list.
    Q_INVOKABLE void loadWindow();
    // Reads the documents again and sets the button states; the first row
    // is current, or the one current before where `keepCurrent` and it is
    // still listed.
    void LoadEntries(bool keepCurrent = false);

    bool hasRows() const { return hasRows_; }
    // The current document's cell, as stored and as text; null and "" when
    // the list is empty.
    QVariant cellValue(int column) const;
    QString cellText(int column) const;
    QTableView* grid() const { return grid_; }
    QPushButton* option(int index) const { return cmdOptions[index]; }

    // Runs an option as its button does.
    void clickOption(int index);

protected:
    DocumentListWindow(const Shape& shape, QWidget* parent = nullptr);

    // The pending documents, read-only; headers are the grid's headings.
    virtual Listing entries(const db::Dialect& dialect) const = 0;
    // Column widths in twips (0 hides a column; a column not named keeps
    // the grid's default) and the columns shown centred or to the right.
    virtual QHash<int, int> columnWidths() const { return {}; }
    virtual QList<int> centredColumns() const { return {}; }
    virtual QList<int> rightAlignedColumns() const { return {}; }
    // A column's display text, when the stored value is not shown as is.
    virtual QString displayText(int column, const QVariant& value) const;
    // A row's background (invalid: the grid's own), from column 1 on.
    virtual QColor rowColour(int row) const;
    // A cell's background; by default the row's from column 1 on.
    virtual QColor cellColour(int row, int column) const;
    // What column 0 of the current row shows ("-->"); nothing by default.
    virtual QString currentRowMark() const { return {}; }
    virtual Rights rights() const { return {}; }
    // Whether New (and, for rows, Edit) can work at all: their entry window
    // is there to open.
    virtual bool canOpenEntries() const { return true; }
    // Without the rights switch: whether Delete may be used on rows at all
    // (a list whose Delete follows a right of its own).
    virtual bool mayDelete() const { return true; }

    virtual void onLoad() {}
    virtual void onNew() {}
    virtual void onEdit() {}
    virtual void onPrint() {}
    virtual void onPost() {}
    virtual void onDelete() {}
    // Refresh's own step, before the list is read again.
    virtual void onRefresh() {}
    virtual QString openLogText() const { return {}; }
    virtual QString closeLogText() const { return {}; }

    // Each time the window becomes the active one, inside the main window or
    // on its own (the first time included). By default a list brought to the
    // front after another window was reloads, keeping its row; a list with
    // its own reading rule reloads in its own way.
    virtual void onActivated();
    // Whether the list is back in front after another window was: true once
    // per return, and never while an option of the list is running.
    bool backInFront();

    // Where the load step puts the window, in twips inside the main window.
    void placeAt(int leftTwips, int topTwips);
    // A row under the grid for a list's legend and switches.
    QHBoxLayout* footer() const { return footer_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QPushButton* cmdOptions[7] = {};

private:
    void setButtonStates();
    // Activation of the window, inside the main window or on its own: a
    // list brought to the front after another window was reloads.
    void activationChanged(bool active);

    Shape shape_;
    QGroupBox* fraList_;
    QTableView* grid_;
    DocumentListModel* model_;
    QHBoxLayout* footer_;
    bool hasRows_ = false;
    bool reloadWhenActive_ = false;
    bool runningOption_ = false;
    QMdiSubWindow* watchedFrame_ = nullptr;
};

} // namespace forms
