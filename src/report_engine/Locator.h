#pragma once

#include <QString>
#include <QStringList>

namespace report {

// Where report files are found: a site's own folder first, then the folder
// every site shares.
class Locator {
public:
    // The reports root: $INVENTORY_REPORTS when set, else "reports" beside
    // the program, else "../share/inventory/reports" from the program's
    // folder (an installed program).
    static QString defaultRoot();
    // The root a program in that folder finds without $INVENTORY_REPORTS:
    // "reports" beside it (the build tree), else the installed tree's
    // "../share/inventory/reports".
    static QString rootBeside(const QString& programFolder);

    // siteFolder: "REPORTS_" and the site code ("REPORTS_GRUX").
    Locator(QString root, QString siteFolder);

    // The folders searched, in order, without duplicates.
    QStringList folders() const;
    // The full path of the file ("rptItemClass.rpt"; a leading "\" or "/"
    // is ignored). Throws ReportError naming the folders searched when the
    // file is in none of them.
    QString find(const QString& fileName) const;

    static QString commonFolder() { return QStringLiteral("REPORTS_"); }

private:
    QString root_;
    QString siteFolder_;
};

} // namespace report
