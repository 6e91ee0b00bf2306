#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Inventory"));
    QApplication::setOrganizationName(QStringLiteral("Inventory"));
    const int early = app::Main();
    if (early >= 0) {
        app::Shutdown();
        return early;
    }
    const int code = QApplication::exec();
    app::Shutdown();
    return code;
}
