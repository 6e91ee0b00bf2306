#pragma once

#include <QString>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

namespace app {

// The one way the program asks or tells the user something. In the program
// it shows a QMessageBox or runs the dialog; tests install a handler that
// records each prompt and answers from a script, so nothing ever blocks.
class Prompt {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Request {
        QString text;
        QString title; // the window title actually used
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    class Handler {
    public:
        virtual ~Handler() = default;
        virtual Answer ask(const Request& request, QWidget* parent) = 0;
        // Runs a modal dialog; returns its result code (QDialog::Accepted...).
        virtual int exec(QDialog* dialog) = 0;
        // Shows a window that is not a dialog as modal and returns once it
        // has closed. A handler that shows nothing returns at once.
        virtual void execWindow(QWidget* window);
    };

    // The program's title, used when a message has no title of its own.
    static QString programTitle();

    // Shows a message; an empty title gives the program's title, no parent
    // the window the user is in (the active modal window, else the active
    // one).
    static Answer message(const QString& text, const QString& title = {}, Icon icon = Icon::None,
                          Buttons buttons = Buttons::Ok, QWidget* parent = nullptr);
    static void info(const QString& text, const QString& title = QStringLiteral("MESSAGE"), QWidget* parent = nullptr);
    static bool yesNo(const QString& text, const QString& title = {}, QWidget* parent = nullptr);
    // Runs a modal dialog through the handler.
    static int execDialog(QDialog* dialog);
    // Runs a window that is not a dialog as modal, through the handler: the
    // caller goes on once the window has closed.
    static void execWindow(QWidget* window);

    // How many messages, dialogs and modal windows the program has put
    // before the user so far: a step that raised it showed the user
    // something, which took the key or click that started the step.
    static quint64 shownCount();
    // Of those, the dialogs and modal windows (a search, a picker, a list):
    // windows the user worked or chose in, as a message is not.
    static quint64 windowsShownCount();

    // Installs a handler (nullptr restores the interactive one). The caller
    // keeps ownership.
    static void setHandler(Handler* handler);

    // The message box the program shows for a request, wide enough that its
    // title shows whole beside the title bar's buttons.
    static std::unique_ptr<QMessageBox> messageBox(const Request& request, QWidget* parent = nullptr);
};

} // namespace app
