#pragma once

#include "db/Database.h"
#include "support/ScriptedPrompts.h"

#include <QDialog>
#include <QStringList>

namespace modeltest {

// Watches the prompts of a test: each goes on to the test's script, and the
// ones shown while a transaction was open on the connection are kept, since
// a message read inside a save's transaction keeps its locks held. While it
// lives it is the prompt handler; afterwards the script is again.
class PromptWatch : public app::Prompt::Handler {
public:
    PromptWatch(db::Database& db, testsupport::ScriptedPrompts& script) : db_(db), script_(script)
    {
        app::Prompt::setHandler(this);
    }
    ~PromptWatch() override { app::Prompt::setHandler(&script_); }
    PromptWatch(const PromptWatch&) = delete;
    PromptWatch& operator=(const PromptWatch&) = delete;

    QStringList insideTransaction;

    app::Prompt::Answer ask(const app::Prompt::Request& request, QWidget* parent) override
    {
        if (db_.inTransaction())
            insideTransaction << request.text;
        return script_.ask(request, parent);
    }
    int exec(QDialog* dialog) override
    {
        if (db_.inTransaction())
            insideTransaction << dialog->objectName();
        return script_.exec(dialog);
    }

private:
    db::Database& db_;
    testsupport::ScriptedPrompts& script_;
};

} // namespace modeltest
