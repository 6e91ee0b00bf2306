#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace app {

// "List of Users": the employee picker. The opener sets SearchString, shows
// the picker modally and reads Code ("" when the user closed it).
class frmDispenser : public QDialog {
    Q_OBJECT
public:
    explicit frmDispenser(QWidget* parent = nullptr);
    // The one window of the run.
    static frmDispenser* instance();
    // Opens the picker with the search text; returns Code.
    static QString pick(const QString& searchText);

    QString SearchString;
    const QString& Code() const { return code_; }
    const QString& Employeename() const { return employeeName_; }

    // Opening: empty search box, SearchString in capitals, the list loaded.
    void load();
    // Reloads the list for the search box's text.
    void loadList();
    void ok();
    void closePicker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool gridKey(int key);
    void sizeColumns();

    QString code_;
    QString employeeName_;
    bool upArmed_ = false;
    QLineEdit* txtSearch;
    QTableWidget* grdList;
    QPushButton* cmdOK;
    QPushButton* cmdClose;
};

class clsEmployee;

// What an employee box's lookup came to.
enum class EmployeeChoice {
    Found,    // the employee's EmployeeID and CompleteName are in the record
    None,     // the picker was closed without a choice
    NotFound, // the code chosen in the picker is no employee
};
// The lookup of an employee box ("..." or Enter in it): the code typed,
// blanks trimmed, or when it is no employee the one chosen in the picker
// opened with the typed text.
EmployeeChoice chooseEmployee(clsEmployee& employee, const QString& typed);

// The requisitioner box of an order or a requisition ("..." beside it) and
// the label of the name: the code typed, blanks trimmed, fills both when it
// is an employee. While the document is being opened an empty box stays
// empty and an unknown code is dropped silently; otherwise the picker opens
// with the typed text, and "Employee not found!" is told when its choice is
// no employee. True when an employee was chosen in the picker.
bool fillRequisitioner(QLineEdit* box, QLabel* name, bool opening, QWidget* parent);

// The session's shared employee object, made on first use.
clsEmployee& sessionEmployee();

// An employee box and the name shown beside it, looked up as "..." or
// Enter look it up (chooseEmployee): found, both show the employee; a
// picker closed without a choice empties both; a choice that is no
// employee is told "Employee not found!". True when the box then holds an
// employee.
using ShowName = std::function<void(const QString&)>;
bool lookUpEmployee(clsEmployee& employee, QLineEdit* box, const ShowName& showName, QWidget* parent);

// The box as it is left: empty, it clears the name and passes; a code the
// window put there (loaded or looked up) passes as it is; one typed is
// looked up, and passes only when an employee was found, so no code nobody
// has is stored as who asked, signed or received.
bool checkEmployeeBox(clsEmployee& employee, QLineEdit* box, const ShowName& showName, QWidget* parent);

// The same with the name in a label or a box of its own.
template <class Name>
bool lookUpEmployee(clsEmployee& employee, QLineEdit* box, Name* name, QWidget* parent)
{
    return lookUpEmployee(employee, box, ShowName([name](const QString& text) { name->setText(text); }), parent);
}
template <class Name>
bool checkEmployeeBox(clsEmployee& employee, QLineEdit* box, Name* name, QWidget* parent)
{
    return checkEmployeeBox(employee, box, ShowName([name](const QString& text) { name->setText(text); }), parent);
}

} // namespace app
