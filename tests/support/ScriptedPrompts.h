#pragma once

#include "app/Prompt.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <functional>

namespace testsupport {

// Answers the program's prompts from a script and records each one. Install
// for the lifetime of a test; unanswered questions get OK / Yes, unscripted
// dialogs are rejected.
class ScriptedPrompts : public app::Prompt::Handler {
public:
    ScriptedPrompts() { app::Prompt::setHandler(this); }
    ~ScriptedPrompts() override { app::Prompt::setHandler(nullptr); }

    QList<app::Prompt::Request> seen;
    QQueue<app::Prompt::Answer> answers;
    // Each runs one modal dialog: fill it in, then return its result code.
    QQueue<std::function<int(QDialog*)>> dialogs;
    QList<QDialog*> dialogsSeen;
    // Each runs one modal window that is not a dialog, as the user would
    // until it closes; unscripted ones are closed at once.
    QQueue<std::function<void(QWidget*)>> windows;
    QList<QWidget*> windowsSeen;

    app::Prompt::Answer ask(const app::Prompt::Request& r, QWidget*) override
    {
        seen << r;
        if (!answers.isEmpty())
            return answers.dequeue();
        return r.buttons == app::Prompt::Buttons::YesNo || r.buttons == app::Prompt::Buttons::YesNoCancel
                   ? app::Prompt::Answer::Yes
                   : app::Prompt::Answer::Ok;
    }
    int exec(QDialog* dialog) override
    {
        dialogsSeen << dialog;
        if (dialogs.isEmpty())
            return QDialog::Rejected;
        const int result = dialogs.dequeue()(dialog);
        dialog->setResult(result);
        return result;
    }

    void execWindow(QWidget* window) override
    {
        windowsSeen << window;
        if (!windows.isEmpty())
            windows.dequeue()(window);
        window->close();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const auto& r : seen)
            out << r.text;
        return out;
    }
};

} // namespace testsupport
