#include "app/Prompt.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QMessageBox>

namespace app {

namespace {

class InteractiveHandler : public Prompt::Handler {
public:
    Prompt::Answer ask(const Prompt::Request& r, QWidget* parent) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(r.title);
        box.setText(r.text);
        switch (r.icon) {
        case Prompt::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Prompt::Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Prompt::Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Prompt::Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Prompt::Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (r.buttons) {
        case Prompt::Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Prompt::Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Prompt::Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Prompt::Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return Prompt::Answer::Yes;
        case QMessageBox::No: return Prompt::Answer::No;
        case QMessageBox::Cancel: return Prompt::Answer::Cancel;
        default: return Prompt::Answer::Ok;
        }
    }
    int exec(QDialog* dialog) override { return dialog->exec(); }
    void execWindow(QWidget* window) override
    {
        // The window blocks the rest of the program like a dialog does, and
        // the caller waits in an event loop until it is hidden or gone.
        QPointer<QWidget> watched(window);
        QEventLoop loop;
        HideWatch watch(&loop);
        window->installEventFilter(&watch);
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        const Qt::WindowModality before = window->windowModality();
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        window->raise();
        window->activateWindow();
        if (!window->isHidden())
            loop.exec(QEventLoop::DialogExec);
        if (watched) {
            watched->removeEventFilter(&watch);
            watched->setWindowModality(before);
        }
    }

private:
    class HideWatch : public QObject {
    public:
        explicit HideWatch(QEventLoop* loop) : loop_(loop) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && static_cast<QWidget*>(watched)->isHidden())
                loop_->quit();
            return false;
        }

    private:
        QEventLoop* loop_;
    };
};

InteractiveHandler interactive;
Prompt::Handler* current = &interactive;

} // namespace

QString Prompt::programTitle()
{
    return QStringLiteral("Inventory");
}

Prompt::Answer Prompt::message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent)
{
    return current->ask(Request{text, title.isEmpty() ? programTitle() : title, icon, buttons}, parent);
}

void Prompt::info(const QString& text, const QString& title, QWidget* parent)
{
    message(text, title, Icon::Information, Buttons::Ok, parent);
}

bool Prompt::yesNo(const QString& text, const QString& title, QWidget* parent)
{
    return message(text, title, Icon::Question, Buttons::YesNo, parent) == Answer::Yes;
}

int Prompt::execDialog(QDialog* dialog)
{
    return current->exec(dialog);
}

void Prompt::Handler::execWindow(QWidget*) {}

void Prompt::execWindow(QWidget* window)
{
    current->execWindow(window);
}

void Prompt::setHandler(Handler* handler)
{
    current = handler ? handler : &interactive;
}

} // namespace app
