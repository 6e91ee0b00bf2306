#pragma once

#include "db/Database.h"
#include "app/forms/form_helpers.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace forms {

class ListingModel;
class ListingPages;

// The choices of the List tab that the listing depends on.
struct ListFilter {
    QString prefix;        // name prefix as typed; used once
    bool inactive = false; // "Display Inactive Records": only status "I"
    bool byName = true;    // "Desc" sorting; otherwise by code
};

// How a long listing is read a page at a time (ListingPages), so that its
// first rows show at once. `head` is "SELECT … FROM … WHERE …" of the same
// rows as the whole statement, with its values; `order` is the whole
// statement's order, which begins with `key` (NULL allowed) and makes every
// row's place certain; a row holds the key's value in column `keyColumn`.
struct ListingPaging {
    QString head;
    QString order;
    QString key;
    int keyColumn = 0;
};

// A listing statement: fixed text, bound values, and the grid's headings;
// and, for a list that can be long, how to read it a page at a time.
struct Listing {
    QString sql;
    db::Params params;
    QStringList headers;
    std::optional<ListingPaging> paging = std::nullopt;
};

// The listing most windows use: `head` selects the columns and names the
// table(s); then the case-insensitive name prefix (the user's % and _ taken
// literally), the status filter (a NULL status counts as active) and the
// order by name or by code.
Listing listingOf(const db::Dialect& dialect, const QString& head, const QString& nameColumn,
                  const QString& codeColumn, const QString& statusColumn, const ListFilter& filter,
                  const QStringList& headers);

// The "Build File" window of one table: a List tab (name-prefix search, grid,
// inactive filter, sort by code or name), an Edit/Add tab (code, description,
// status and the window's own fields, Save and Cancel) and the options New,
// Edit, Refresh, Print and Close. A window of a table derives from it and
// supplies its listing, how one record is shown and how it is written.
//
// The key of the record the Edit/Add tab shows next (CurrentKey) is the text
// of the grid's code cell exactly as stored; "" means a new record.
class BuildFileWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(db::Database* ActiveConnection READ activeConnection WRITE setActiveConnection)
public:
    enum class PrintButton { None, Hidden, Visible };
    struct Shape {
        QString caption;
        int widthTwips = 8880;
        int heightTwips = 6435;
        int leftTwips = 200;
        int topTwips = 200;
        bool ownWindow = false; // a sizable window of its own, not a fixed child
        PrintButton print = PrintButton::Hidden;
        bool searchFocusesGrid = true; // Enter in the search box moves on to the grid
        // The text column the description is saved to: its width limits the
        // box. None where the description only shows a value.
        QString descriptionTable{};
        QString descriptionColumn{};
    };

    // The connection every statement runs on; the session's when unset.
    // Set by the opener at every opening, released when the window closes.
    db::Database* activeConnection() const { return activeConnection_; }
    void setActiveConnection(db::Database* connection) { activeConnection_ = connection; }

    // The load step, run by the opener when the window is not open: the List
    // tab with the default sort and filter, no search, the list loaded.
    Q_INVOKABLE void loadWindow();

    bool hasRows() const { return HasRows; }
    // Whether rows of a long list are still being read: a page at a time,
    // the window answering the user between pages.
    bool listLoading() const { return pages_ != nullptr; }
    const QString& currentKey() const { return CurrentKey; }

protected:
    explicit BuildFileWindow(const Shape& shape, QWidget* parent = nullptr);
    ~BuildFileWindow() override;

    db::Database& connection() const;

    // The listing statement for the List tab's choices.
    virtual Listing listing(const db::Dialect& dialect, const ListFilter& filter) const = 0;
    // Empties every field of the Edit/Add tab; every display starts here, so
    // nothing of the record shown before survives into another.
    virtual void clearRecord();
    // The defaults of a new record.
    virtual void showNewRecord();
    // Fills the Edit/Add tab from the record of the key, and ShownVersion
    // with the version of its row; false when it has no record. A failure is
    // thrown.
    virtual bool loadRecord(const QString& key) = 0;
    // The window's own field rules, after the description; false (having
    // said why) stops the save.
    virtual bool checkRecord() { return true; }
    // Writes the record, handing ShownVersion to the record object; a
    // failure is thrown and shown, and nothing is kept of it.
    virtual void writeRecord() = 0;
    // The window's own load steps, before the list is loaded.
    virtual void onLoad() {}
    virtual void onPrint() {}
    virtual void onClose() {}
    virtual QString blankDescriptionMessage() const;

    // Rows of the Edit/Add tab: a caption (or none) and the controls beside it.
    using EditRow = FormRow;
    EditRow codeRow(const QString& caption = QStringLiteral("Code"));
    EditRow descriptionRow(const QString& caption = QStringLiteral("Description"));
    EditRow statusRow();
    // A caption of the label array Label2.
    QLabel* editLabel(int index, const QString& caption);
    // Lays the rows out in fraEdit with Save and Cancel below, and sets the
    // keys of the Edit/Add tab: Enter moves on as Tab does, letters come in
    // capitals and the apostrophe is not typed (pasted text and every
    // statement handle it all the same, since every value is bound).
    void layOutEdit(const QList<EditRow>& rows);

    // "A" when Active is selected, "I" otherwise.
    QString status() const;
    // "I" selects Inactive; anything else Active.
    void showStatus(const QString& status);

    // Tells why a field is refused (critical icon, no title of its own) and
    // puts the focus in it; false, for the check to return.
    bool refuse(QWidget* field, const QString& message);

    void LoadList();
    // Prints the whole table: the report file and its title, no parameters.
    void printReport(const QString& reportFile, const QString& title);
    void closeWindow();
    bool editing() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QPushButton* cmdOptions[5] = {};
    QGroupBox* fraSorting;
    QRadioButton* optSorting[2];
    QTabWidget* tabBuildFile;
    QLabel* Label1;
    QLineEdit* txtSearch;
    QTableView* grdListing;
    QCheckBox* chkActive;
    QWidget* fraEdit;
    QLineEdit* txtCode;
    QLineEdit* txtDescription;
    QRadioButton* optStatus[2];
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    // The version of the shown record's row as loadRecord read it; none for
    // a new record. The save rewrites the row only while it still has this
    // version, so a change saved at another workstation meanwhile is never
    // overwritten.
    std::optional<qint64> ShownVersion;

private:
    void onOption(int index);
    void onTabChanged(int index);
    void SetEditMode(bool editing);
    void DisplayRecord(const QString& key);
    void onSave();
    void setCurrentTab(int index);
    QString gridKey() const;
    // Sizes and places the window at its opening: as designed, but no
    // larger than the space it opens in (the main window's inside, or the
    // screen for a window of its own) and wholly inside it.
    void placeInRoom();
    // The next page of a long list, after the events that came meanwhile.
    void readNextPage();
    void stopListing();

    Shape shape_;
    db::Database* activeConnection_ = nullptr;
    ListingModel* model_;
    std::unique_ptr<ListingPages> pages_; // the rest of a long list, still to read
    QTimer* pageTimer_;
    QButtonGroup* statusGroup_;
    QButtonGroup* sortGroup_;
    bool HasRows = false;
    QString SearchText;
    QString CurrentKey;
    QSize fullSize_; // the size showing every field of the Edit/Add tab
};

} // namespace forms
