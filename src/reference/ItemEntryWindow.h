#pragma once

#include "db/Database.h"
#include "app/forms/form_helpers.h"

#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace model { class clsItemMaster; }

namespace forms { class ListingModel; class ValidateOnLeave; }

namespace reference {


// The item lists kept per code (the items a pharmacy card type discounts,
// the items that make up a kit): a List tab with the code chosen in a combo,
// the grid of its entries and the inactive filter; an Edit/Add tab with the
// item (typed as a code, a barcode or part of its name and checked against
// the item master) and the entry's own fields. Every statement runs on the
// session's connection; no key is translated.
class ItemEntryWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(db::Database* ActiveConnection READ activeConnection WRITE setActiveConnection)
public:
    // The window's caption and size, its combo, and the grid's headings and
    // column widths.
    struct Shape {
        QString caption;
        QString comboName;
        QString comboCaption;
        int widthTwips;
        int heightTwips;
        QStringList headers;
        QList<int> columnTwips;
    };

    // Stored only: the window works on the session's connection.
    db::Database* activeConnection() const { return activeConnection_; }
    void setActiveConnection(db::Database* connection) { activeConnection_ = connection; }

    // The load step: the combo filled with its first entry chosen, the list
    // of that entry on the List tab.
    Q_INVOKABLE void loadWindow();

    bool hasRows() const { return HasRows; }

    QPushButton* cmdOptions[5] = {};
    QTabWidget* tabBuildFile;
    QLabel* Label3;
    QTableView* grdListing;
    QCheckBox* chkActive;
    QWidget* fraEdit;
    QLineEdit* txtCode;
    QLineEdit* txtPacking;
    QLineEdit* txtProductName;
    QLineEdit* txtUOMDesc;
    QLineEdit* txtProductDesc;
    QLineEdit* txtListCost;
    QLineEdit* txtSupplierName;
    QLineEdit* txtAverageCost;
    QLineEdit* txtManufacturer;
    QLineEdit* txtProductClass;
    QRadioButton* optStatus[2];
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    ItemEntryWindow(const Shape& shape, QWidget* parent);

    db::Database& connection() const;
    // The code whose list is shown: the combo's chosen entry.
    QString listCode() const;
    QComboBox* combo() const { return combo_; }

    virtual void fillCombo() = 0;
    virtual std::vector<db::Row> listRows(db::Database& db, const QString& code, bool inactive) = 0;
    virtual std::optional<db::Row> searchEntry(db::Database& db, const QString& itemId, const QString& code) = 0;
    // Every field of the Edit/Add tab empty; every display starts here.
    virtual void clearEntry();
    // The defaults of a new entry.
    virtual void showNewEntry();
    // The entry's fields from its search row (the item's data is shown here).
    virtual void showEntry(const db::Row& row);
    // The item's data from the master, for an item not yet on the list.
    virtual void showMasterItem(model::clsItemMaster& item);
    // The entry's field rules, in order; false (having said why) stops the save.
    virtual bool checkEntry() = 0;
    virtual void writeEntry(db::Database& db, const QString& code, const QString& itemId, int itemStatus) = 0;

    // Lays the Edit/Add tab out with Save and Cancel below.
    void layOutEntry(const QList<forms::FormRow>& rows);
    static QLabel* entryLabel(int index, const QString& caption);
    // Tells why a field is refused (information icon, "MESSAGE") and puts
    // the focus in it; false, for the check to return.
    bool refuse(QWidget* field, const QString& message);

    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadList();
    void SetEditMode(bool editing);
    bool DisplayRecord(const QString& code);
    // The item code check: Enter in the code box, or leaving it.
    bool checkCode();
    void onOption(int index);
    void onTabChanged(int index);
    void onSave();
    void lockCode(bool locked);
    QString gridKey() const;

    Shape shape_;
    db::Database* activeConnection_ = nullptr;
    QComboBox* combo_;
    forms::ListingModel* model_;
    QButtonGroup* statusGroup_;
    forms::ValidateOnLeave* codeCheck_;
    bool HasRows = false;
    QString CurrentKey;
    QString acceptedCode_; // the item code the code box last passed the check with
    bool loading_ = false;
};

} // namespace reference
