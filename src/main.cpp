#include "app/Prompt.h"
#include "app/Startup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QWindow>
#include <cstdio>

namespace {

// --quit-after-start: the program starts as always up to its log-in dialog
// and ends with 0 once that dialog is on the screen, so that a script can
// tell the run command works without anyone logging in.
class QuitAtLogIn final : public app::Prompt::Handler {
public:
    bool logInShown = false;

    app::Prompt::Answer ask(const app::Prompt::Request& request, QWidget*) override
    {
        // Anything said before the log-in dialog is why it never came.
        if (!logInShown)
            std::fprintf(stderr, "%s\n", qPrintable(request.text));
        return app::Prompt::Answer::Ok;
    }
    int exec(QDialog* dialog) override
    {
        dialog->show();
        QWindow* window = dialog->windowHandle();
        const QDeadlineTimer deadline(10000);
        while (window && !window->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (dialog->objectName() == QLatin1String("frmLogin") && window && window->isExposed())
            logInShown = true;
        dialog->hide();
        return QDialog::Rejected;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Inventory"));
    QApplication::setOrganizationName(QStringLiteral("Inventory"));
    QuitAtLogIn startCheck;
    const bool quitAfterStart = QApplication::arguments().contains(QStringLiteral("--quit-after-start"));
    if (quitAfterStart)
        app::Prompt::setHandler(&startCheck);
    const int early = app::Main();
    if (quitAfterStart) {
        app::Shutdown();
        app::Prompt::setHandler(nullptr);
        if (!startCheck.logInShown)
            std::fprintf(stderr, "The log-in dialog was not shown.\n");
        return startCheck.logInShown ? 0 : 1;
    }
    if (early >= 0) {
        app::Shutdown();
        return early;
    }
    const int code = QApplication::exec();
    app::Shutdown();
    return code;
}
