// The layers point down only, and no subsystem folder includes another:
// what two subsystems share lives in app/, model/ or movements/.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The order of Layers matters, because allowedFor takes a prefix of it: a layer may include itself
// and the layers listed before it. For example, "app" at index 2 may include db, report_engine and
// app, and "db" may include only db.
const QStringList Layers = {QStringLiteral("db"), QStringLiteral("report_engine"), QStringLiteral("app"),
                            QStringLiteral("model"), QStringLiteral("movements")};
// Each subsystem may include every layer and itself, but never another subsystem.
const QStringList Subsystems = {QStringLiteral("reference"),    QStringLiteral("items"),
                                QStringLiteral("receiving"),    QStringLiteral("receiving_docs"),
                                QStringLiteral("transfers"),    QStringLiteral("stock"),
                                QStringLiteral("purchasing"),   QStringLiteral("requisitions"),
                                QStringLiteral("reports"),      QStringLiteral("admin")};

// The folders a folder of src/ may include from.
QStringList allowedFor(const QString& folder)
{
    // indexOf gives -1 for a subsystem name, which then falls through to the last return.
    const qsizetype layer = Layers.indexOf(folder);
    if (layer >= 0)
        return Layers.mid(0, layer + 1);
    // For example, "stock" gets db, report_engine, app, model, movements and stock.
    return Layers + QStringList{folder};
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT

private slots:
    void includesPointDown()
    {
        // If the variable is unset the path becomes "/src", and the check below then fails with
        // that path as its message.
        const QString src = qEnvironmentVariable("INVENTORY_SOURCE_DIR") + QStringLiteral("/src");
        QVERIFY2(QDir(src).exists(), qPrintable(src));
        // Only quoted includes whose first segment is lower-case letters or underscores followed
        // by a slash are captured. Angle-bracket includes and same-folder ones such as
        // "Subjects.h" never match. MultilineOption lets ^ anchor at every line.
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z_]+)/"),
                                                QRegularExpression::MultilineOption);
        QStringList wrong;
        for (const QString& folder : Layers + Subsystems) {
            const QStringList allowed = allowedFor(folder);
            QDirIterator it(src + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                for (auto m = include.globalMatch(text); m.hasNext();) {
                    const QString target = m.next().captured(1);
                    // Targets in neither list, such as "support", are ignored, so only references
                    // between the known folders are judged.
                    if ((Layers.contains(target) || Subsystems.contains(target)) && !allowed.contains(target))
                        wrong << QDir(src).relativeFilePath(path) + QStringLiteral(" includes ") + target;
                }
            }
        }
        // Offenders are gathered over all folders before failing, so one run reports every bad
        // include.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
