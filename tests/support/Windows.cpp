/*
 * Test windows for the window registry. RefusingWindow ignores its close event when told to.
 * openTwoWindows registers two of them and opens one in each mode. ShownMdiArea shows an MDI area
 * and hands it to the registry.
 */
#include "support/Windows.h"

#include "app/InnerWindows.h"
#include "app/WindowRegistry.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QTest>

namespace testsupport {

namespace {
class RefusingWindow : public QWidget {
public:
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override { refuse ? event->ignore() : event->accept(); }
};
} // namespace

void openTwoWindows(const QString& refusing)
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    for (const QString& name : {QStringLiteral("frmInside"), QStringLiteral("frmOwn")})
        registry.registerWindow(name, [name, refusing] {
            auto* w = new RefusingWindow;
            w->refuse = name == refusing;
            return w;
        });
    registry.show(QStringLiteral("frmInside"), app::WindowRegistry::OpenMode::Child);
    registry.show(QStringLiteral("frmOwn"), app::WindowRegistry::OpenMode::OwnWindow);
}

bool ShownMdiArea::open(const QSize& size)
{
    area.resize(size);
    area.show();
    app::keepAreaRules(&area);
    app::WindowRegistry::instance().setMdiArea(&area);
    return QTest::qWaitForWindowExposed(&area);
}

void ShownMdiArea::close()
{
    app::WindowRegistry::instance().reset();
    qDeleteAll(area.subWindowList());
}

} // namespace testsupport
