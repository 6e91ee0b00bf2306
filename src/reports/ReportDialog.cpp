/*
 * Runs the frame of every report parameter window. load has the subclass build fresh controls,
 * then wires the location check and the OK and Cancel buttons. It installs the key handling,
 * records each named control's hidden and disabled state, and applies the selector. When the
 * selector property changes on a visible window, that recorded state comes back before
 * applySelector runs again, so changes made for the old selector don't carry over. runReport
 * drives the OK sequence through whichever launcher is current: one that has been installed, or
 * else the built-in viewer launcher.
 */
#include "reports/ReportDialog.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "reports/report_dates.h"
#include "reports/report_export.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace reports {

namespace {

// The program's launch: the report and its subreports opened from the
// site's report folder, shown in a new viewer.
class ViewerLauncher : public app::ReportLauncher {
public:
    void prepare(const app::ReportRequest& r) override
    {
        // The main report is prepared first, then each subreport in the order the request lists
        // them.
        app::PrepareReport(r.file, r.values);
        for (const app::SubreportRequest& sub : r.subreports)
            app::PrepareSubreport(sub.name, sub.values);
    }
    void exportReport(const app::ExportRequest& r) override { offerExport(r); }
    void show(const app::ReportRequest& r) override { app::ShowReport(r.groupTree, r.caption); }
};

app::ReportLauncher& launcher()
{
    static ViewerLauncher viewer;
    // Checked on every call, so a launcher installed at any time takes over. The built-in viewer
    // is used only while none is installed.
    if (app::ReportLauncher* installed = app::ReportLauncher::installed())
        return *installed;
    return viewer;
}

// Enter on a focused button presses it, in every report window.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Return or keypad Enter with no modifier except the keypad flag presses the button.
        // Keypad Enter carries that flag, which is why it is masked out.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)).toInt() != 0)
            return false;
        if (button->isEnabled())
            button->click();
        // The key is consumed even on a disabled button, so Enter never passes on to other
        // handling such as moving to the next field.
        return true;
    }
};

// The key rule of the windows that apply it: Enter moves on as Tab does,
// the apostrophe types nothing, letters come in capitals; buttons are left
// alone.
void installKeyRule(QWidget* root)
{
    // Enter-as-Tab covers the whole content; the letter and apostrophe filters go only on line
    // edits, combo boxes and spin boxes.
    app::EnterToTab::installOn(root);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w))
            continue;
        app::UpperCaseKeys::installOn(w);
        app::DropApostrophe::installOn(w);
    }
}

bool explicitlyHidden(const QWidget* w)
{
    // Only a hide the code asked for counts. A child that merely hasn't been shown yet, because
    // its window isn't open, is not counted.
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The window's own controls: named by it, unlike Qt's inner parts.
bool isControl(const QWidget* w)
{
    // Skips top-level windows, unnamed widgets and names beginning "qt_".
    return !w->isWindow() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// Runs the step once the window's modal loop is over, so the viewer becomes
// the main window's active window rather than the one active before.
void afterTheWindow(std::function<void()> step)
{
    // With no modal window active there is no loop to wait for, so the step runs at once.
    // Otherwise a zero-delay timer on the application object queues it for the event loop.
    if (!QApplication::activeModalWidget()) {
        step();
        return;
    }
    QTimer::singleShot(0, qApp, std::move(step));
}

} // namespace

ReportDialog::ReportDialog(const QString& name, const QString& designCaption, Keys keys, Escape escape,
                           Pointer pointer, QWidget* parent)
    : forms::EntryDialog(designCaption, parent), keys_(keys), escape_(escape), pointer_(pointer)
{
    // The object name is what callers pass as name.
    setObjectName(name);
    connect(this, &ReportDialog::selectorSet, this, &ReportDialog::selectorChanged);
}

QString ReportDialog::selectorDescription() const
{
    const QMetaObject* meta = metaObject();
    QStringList named;
    // Starts at propertyOffset, so only properties declared by the most-derived class are listed,
    // such as the selector. Strings are quoted so that 5 and "5" can be told apart.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QVariant value = p.read(this);
        named << QString::fromLatin1(p.name()) + QLatin1Char(' ')
                     + (value.typeId() == QMetaType::QString ? QLatin1Char('"') + value.toString() + QLatin1Char('"')
                                                             : value.toString());
    }
    return named.join(QStringLiteral(", "));
}

QString ReportDialog::site()
{
    return app::session().hospital.ClientName;
}

void ReportDialog::load()
{
    // cboLocation, ok_ and cancel_ are cleared so that a reopening never keeps pointers to the
    // previous content's controls. build sets them again through newLocationList and setButtons.
    QWidget* content = freshContent();
    cboLocation = nullptr;
    ok_ = cancel_ = nullptr;
    build(content);
    if (cboLocation)
        checkOnLeave(cboLocation, [this] { return checkLocation(); }, {cancel_});
    if (ok_)
        onClicked(ok_, [this] { runReport(); });
    if (cancel_)
        connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    if (keys_ == Keys::Rule)
        installKeyRule(content);
    // The filter is parented to the content, so it goes with it. It is installed on every button
    // whichever key rule is chosen.
    auto* enterPresses = new EnterPresses(content);
    for (QPushButton* button : content->findChildren<QPushButton*>())
        button->installEventFilter(enterPresses);
    // The design state is recorded before applySelector, so that what gets restored is the state
    // build left and not the selector's changes.
    rememberDesign();
    applySelector();
    loaded();
}

void ReportDialog::rememberDesign()
{
    // Held in QPointer, so a control destroyed since then reads as null and is skipped.
    design_.clear();
    for (QWidget* w : content()->findChildren<QWidget*>())
        if (isControl(w))
            design_.append({w, explicitlyHidden(w), w->testAttribute(Qt::WA_ForceDisabled)});
}

void ReportDialog::restoreDesign()
{
    // The caption goes back to the design caption. Visibility and enabled state are touched only
    // where they differ from what was recorded.
    setWindowTitle(baseCaption());
    for (const DesignState& d : std::as_const(design_)) {
        if (!d.control)
            continue;
        if (explicitlyHidden(d.control) != d.hidden)
            d.control->setVisible(!d.hidden);
        if (d.control->testAttribute(Qt::WA_ForceDisabled) != d.disabled)
            d.control->setEnabled(!d.disabled);
    }
}

void ReportDialog::selectorChanged()
{
    // Before the window is open there is nothing to redo; the load step applies the selector
    // itself.
    if (!isVisible() || !content())
        return;
    restoreDesign();
    applySelector();
}

QComboBox* ReportDialog::newLocationList(Locations list)
{
    cboLocation = new QComboBox;
    // The object name makes the list count as a control when the design state is recorded.
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(28);
    const bool stock = list == Locations::StockLocations;
    app::LoadLocation(cboLocation, stock, list != Locations::EveryActive, stock || list == Locations::Warehouses,
                      false, list == Locations::OwnLocations);
    return cboLocation;
}

void ReportDialog::setButtons(QPushButton* ok, QPushButton* cancel)
{
    ok_ = ok;
    cancel_ = cancel;
}

QString ReportDialog::locationId() const
{
    return app::comboCode(cboLocation);
}

QString ReportDialog::locationName() const
{
    return cboLocation ? cboLocation->currentText() : QString();
}

bool ReportDialog::checkLocation()
{
    bool stockLocation = false;
    // The subclass hears the outcome through locationChecked before the result goes back to the
    // on-leave check.
    const bool accepted = app::ValidateLocation(cboLocation, stockLocation, true);
    locationChecked(accepted);
    return accepted;
}

void ReportDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && escape_ == Escape::Ignored) {
        // Accepted, so Esc neither closes the window nor passes to the parent.
        event->accept();
        return;
    }
    forms::EntryDialog::keyPressEvent(event);
}

void ReportDialog::runReport()
{
    using app::Prompt;
    // Only windows that return a period are checked, against today's date.
    if (const std::optional<Period> p = checkedPeriod();
        p && !validPeriod(p->start, p->end, p->upToToday, QDate::currentDate())) {
        Prompt::message(QStringLiteral("Invalid Report Period..."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return;
    }
    std::optional<app::ReportRequest> r;
    // An exception from request is shown by guarded, and the window stays open.
    if (!app::guarded([&] { r = request(); }, {}, this))
        return;
    if (!r) {
        Prompt::message(QStringLiteral("This window has no report for %1...").arg(selectorDescription()), {},
                        Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return;
    }
    // The refill shows its own hourglass and says itself why it failed.
    if (!refill())
        return;
    // The hourglass ends with the step, before a failure is shown.
    const bool prepared = app::guarded(
        [&] {
            std::optional<app::WaitCursor> hourglass;
            if (pointer_ == Pointer::Hourglass)
                hourglass.emplace();
            launcher().prepare(*r);
        },
        {}, this);
    if (!prepared)
        return;
    // A copy is kept so that the viewer step, which may run after the window has closed, owns its
    // own request.
    const app::ReportRequest shown = *r;
    if (shown.exportRequest.when == app::ExportRequest::When::BeforeViewer)
        app::guarded([&] { launcher().exportReport(shown.exportRequest); }, {}, this);
    auto showViewer = [shown] {
        // The after-viewer export runs only if the viewer opened.
        if (app::guarded([&] { launcher().show(shown); })
            && shown.exportRequest.when == app::ExportRequest::When::AfterViewer)
            app::guarded([&] { launcher().exportReport(shown.exportRequest); });
    };
    // A modeless window that stays up while its viewer opens closes after
    // it; a modal one always closes first (its viewer waits for the loop).
    if (closesAfterViewer() && !isModal()) {
        // The modeless case shows the viewer first and closes the window after it.
        showViewer();
        accept();
        return;
    }
    // Closing first ends a modal loop; the viewer step then waits for it.
    accept();
    afterTheWindow(showViewer);
}

} // namespace reports
