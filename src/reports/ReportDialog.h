#pragma once

#include "app/forms/EntryDialog.h"
#include "app/reports/ReportRequest.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <optional>

class QComboBox;
class QPushButton;

// The frame every report parameter window stands on. A window is one
// object for the run: its opener sets the selector (a Q_PROPERTY kept
// between openings, notified by selectorSet), the load step builds fresh
// controls (design caption, lists filled, dates preset, then what the
// selector changes), the opener may caption it and show or hide controls,
// and OK runs the one sequence:
//  1. the period check, where the window has one ("Invalid Report
//     Period...", the window stays open with its values);
//  2. the window's request for its selector and options: the report file,
//     its values, subreports, viewer caption and group tree, and its export
//     offer; a selector no menu item sets has no report and says so;
//  3. the window's work-table refill, where its report needs one (with an
//     hourglass of its own); a failed refill has said why, and nothing
//     opens;
//  4. with the hourglass (all but windows that keep the normal pointer),
//     the launcher prepares the report and its subreports;
//  then the export step where the request offers it before the viewer, the
//  window closes, the viewer opens with the request's caption and group
//  tree, and the export step where it comes after the viewer. A failure
//  while preparing is shown once the pointer is back, and the window stays
//  open.
//
// What every window shares: the location list `cboLocation` (its Tag is the
// chosen location's code; leaving it checks the location with the user's
// rights and keeps the focus on a refusal), the key rule (Enter moves on,
// the apostrophe types nothing, letters come in capitals; a focused button
// is pressed by Enter), Cancel never checks what it leaves, and Esc presses
// it where the window says.
namespace reports {

class ReportDialog : public forms::EntryDialog {
    Q_OBJECT
public:
    enum class Keys { Rule, Plain };
    enum class Escape { Closes, Ignored };
    enum class Pointer { Hourglass, Normal };
    // The location lists of the windows: warehouses and dispensing areas,
    // warehouses only or the user's own locations, each with the user's
    // default location chosen; or every active location, none chosen.
    enum class Locations { StockLocations, Warehouses, OwnLocations, EveryActive };

    // The OK sequence; the window's OK button runs it.
    void runReport();

signals:
    // The notify signal of the selector property each window declares
    // (Q_PROPERTY(int ReportType MEMBER ReportType NOTIFY selectorSet)): on
    // the open window the design state comes back (caption, controls shown,
    // hidden, enabled, disabled) and the selector is applied again; what the
    // user typed stays.
    void selectorSet();

public:
    // The window's location list; null in a window without one.
    QComboBox* cboLocation = nullptr;

protected:
    ReportDialog(const QString& name, const QString& designCaption, Keys keys = Keys::Rule,
                 Escape escape = Escape::Closes, Pointer pointer = Pointer::Hourglass, QWidget* parent = nullptr);

    // Builds the window's controls into the fresh content of an opening,
    // fills its lists and presets its dates.
    virtual void build(QWidget* content) = 0;
    // What the load step derives from the selector (the caption, controls
    // shown or hidden); run again when the selector changes on the open
    // window.
    virtual void applySelector() {}

    struct Period {
        QDate start;
        QDate end;
        bool upToToday = false;
    };
    // The period OK checks; none where the window checks none.
    virtual std::optional<Period> checkedPeriod() const { return std::nullopt; }
    // The work-table refill before the report; false when it failed (it
    // has said why).
    virtual bool refill() { return true; }
    // The report the selector and the options choose; none for a selector
    // value that has no report.
    virtual std::optional<app::ReportRequest> request() = 0;
    // After the location check: whether the location was accepted.
    virtual void locationChecked(bool accepted) { Q_UNUSED(accepted); }
    // The end of the load step, after the key rule: key handling of the
    // window's own installed here sees a key before the rule does.
    virtual void loaded() {}
    // Whether the window, opened modeless, stays up until its viewer has
    // opened (a modal window always closes first).
    virtual bool closesAfterViewer() const { return false; }

    // cboLocation, filled from its list and checked when it is left.
    QComboBox* newLocationList(Locations list);
    // The window's OK and Cancel buttons (the frame wires both).
    void setButtons(QPushButton* ok, QPushButton* cancel);

    // The chosen location's code ("" when none) and name.
    QString locationId() const;
    QString locationName() const;
    // The site code of the session.
    static QString site();
    static bool atSite(const char* code) { return site() == QLatin1String(code); }

    void keyPressEvent(QKeyEvent* event) override;

private:
    void load() final;
    void selectorChanged();
    // The selector as the message about a value without a report names it
    // ("ReportType 5", "ReportType \"5\"").
    QString selectorDescription() const;
    bool checkLocation();
    void rememberDesign();
    void restoreDesign();

    struct DesignState {
        QPointer<QWidget> control;
        bool hidden;
        bool disabled;
    };
    Keys keys_;
    Escape escape_;
    Pointer pointer_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QList<DesignState> design_;
};

} // namespace reports
