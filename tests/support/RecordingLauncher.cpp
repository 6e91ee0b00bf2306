/*
 * Records each report launch a test makes instead of running it. The constructor installs the
 * object as the launcher and the destructor removes it, so one must live exactly as long as its
 * test. prepare and show first call the test's hook, then keep the request and append a step line;
 * exportReport only appends a step. The static helpers turn values, subreports and export requests
 * into short text a test can compare.
 */
#include "support/RecordingLauncher.h"

#include <QDate>

namespace testsupport {

RecordingLauncher::RecordingLauncher()
{
    app::ReportLauncher::install(this);
}

RecordingLauncher::~RecordingLauncher()
{
    app::ReportLauncher::install(nullptr);
}

void RecordingLauncher::prepare(const app::ReportRequest& request)
{
    // The hook runs before anything is recorded, so a hook that throws leaves both prepared and
    // steps unchanged.
    if (onPrepare)
        onPrepare(request);
    prepared << request;
    steps << QStringLiteral("prepare ") + request.file;
}

void RecordingLauncher::exportReport(const app::ExportRequest& request)
{
    steps << QStringLiteral("export ") + exportText(request);
}

void RecordingLauncher::show(const app::ReportRequest& request)
{
    if (onShow)
        onShow(request);
    shown << request;
    steps << QStringLiteral("show ") + request.caption;
}

QString RecordingLauncher::typed(const QVariant& value)
{
    // Int and LongLong share the int: prefix, so a test cannot tell them apart. Doubles keep 15
    // significant digits, so 0.1 reads float:0.1.
    switch (value.typeId()) {
    case QMetaType::QString: return QStringLiteral("text:") + value.toString();
    case QMetaType::QDate: return QStringLiteral("date:") + value.toDate().toString(Qt::ISODate);
    case QMetaType::Int:
    case QMetaType::LongLong: return QStringLiteral("int:") + value.toString();
    case QMetaType::Double: return QStringLiteral("float:") + QString::number(value.toDouble(), 'g', 15);
    default: return QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString();
    }
}

QStringList RecordingLauncher::typed(const QVariantList& values)
{
    QStringList out;
    for (const QVariant& v : values)
        out << typed(v);
    return out;
}

QStringList RecordingLauncher::subreports(const app::ReportRequest& request)
{
    QStringList out;
    for (const app::SubreportRequest& sub : request.subreports)
        out << sub.name + QStringLiteral(": ") + typed(sub.values).join(QLatin1Char('|'));
    return out;
}

QString RecordingLauncher::exportText(const app::ExportRequest& request)
{
    const QString folder = request.folder == app::ExportRequest::Folder::ReportFolder
                               ? QStringLiteral(" into the report folder")
                               : QString();
    // A request that never exports ignores its folder and reads just none.
    switch (request.when) {
    case app::ExportRequest::When::Never: return QStringLiteral("none");
    case app::ExportRequest::When::BeforeViewer:
        return QStringLiteral("before %1 %2").arg(request.nameSource, request.stamp) + folder;
    case app::ExportRequest::When::AfterViewer:
        return QStringLiteral("after %1 %2").arg(request.nameSource, request.stamp) + folder;
    }
    return {};
}

} // namespace testsupport
