#pragma once

// The stock windows driven as a clerk drives them: logged in with the
// pharmacy and the emergency room as his locations, the pharmacy his
// default, prompts answered from a script, layouts from the source tree.
#include "StockScene.h"

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "report_engine/Document.h"
#include "support/ClerkSession.h"
#include "support/ScriptedPrompts.h"

#include <QTableView>
#include <QComboBox>

namespace stocktest {

struct WindowScene : StockScene {
    app::clsCurrentUser user;
    testsupport::ScriptedPrompts prompts;

    explicit WindowScene(const QString& site = {})
    {
        testsupport::logInClerk(db(), t.spec, user, site, {Pharmacy, Emergency});
        db().exec(QStringLiteral("UPDATE tbHospitalInfo SET VAT = 12"));
        app::Session& s = app::session();
        s.hospital.VAT = 12;
        s.ServerDate = QDateTime::currentDateTime();
        s.settings.DefaultLocation = Pharmacy;
        s.settings.InPatientRounding = 0.05;
        s.settings.OutPatientRounding = 0.05;
    }
    ~WindowScene() { testsupport::closeWindowsAndLogOut(); }

    // The window object of that name, its load step run, shown.
    template <class T>
    T* open(const QString& name)
    {
        return testsupport::openLoaded<T>(name);
    }

    int logLines(const QString& text) { return testsupport::userLogLines(db(), text); }
};

// Chooses the location with that code in the combo, as the user picks it.
inline void choose(QComboBox* combo, const QString& code)
{
    const int i = combo->findData(code);
    if (i < 0)
        qFatal("no location %s in the list", qPrintable(code));
    combo->setCurrentIndex(i);
}

// The texts of one column of a grid, top to bottom.
inline QStringList column(QAbstractItemView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// The report just opened, laid out: the texts of its named elements.
inline QStringList reportTexts(const QString& element)
{
    const std::shared_ptr<report::Report> r = app::CurrentReport();
    if (!r)
        return {QStringLiteral("no report")};
    return r->render()->textsNamed(element);
}

} // namespace stocktest
