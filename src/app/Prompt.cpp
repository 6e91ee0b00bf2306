#include "app/Prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSpacerItem>
#include <QStyleHints>
#include <utility>

namespace app {

namespace {

class InteractiveHandler : public Prompt::Handler {
public:
    Prompt::Answer ask(const Prompt::Request& r, QWidget* parent) override
    {
        const std::unique_ptr<QMessageBox> box = Prompt::messageBox(r, parent);
        switch (box->exec()) {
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

// A question takes only a press the user made after it appeared: one that
// reaches it within the double-click interval of its showing, or the rest of
// a double click begun on what stood there before, does nothing. Otherwise a
// double-clicked Yes answers the next question, opened under the pointer,
// unread. Keys act as ever.
class ReadBeforeAnswered : public QObject {
public:
    explicit ReadBeforeAnswered(QMessageBox* box) : QObject(box), box_(box)
    {
        box->installEventFilter(this);
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == box_)
                shown_.start();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const bool early =
                !shown_.isValid() || shown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
            const bool restOfAnother = event->type() == QEvent::MouseButtonDblClick && !pressedHere_;
            ignoring_ = early || restOfAnother;
            if (!ignoring_)
                pressedHere_ = true;
            return ignoring_;
        }
        case QEvent::MouseButtonRelease: return std::exchange(ignoring_, false);
        default: return false;
        }
    }

private:
    QMessageBox* box_;
    QElapsedTimer shown_;
    bool pressedHere_ = false; // a press the box took, which a double click may follow
    bool ignoring_ = false;    // the press under way does nothing, nor its release
};

InteractiveHandler interactive;

// What a title bar takes beside its title: an icon, three buttons, margins.
constexpr int TitleBarButtons = 140;
Prompt::Handler* current = &interactive;
quint64 shown = 0;
quint64 windowsShown = 0;

} // namespace

QString Prompt::programTitle()
{
    return QStringLiteral("Inventory");
}

Prompt::Answer Prompt::message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent)
{
    ++shown;
    // A message its caller gave no window belongs to the one the user is
    // in (the report dialog whose OK asks), and stands over it.
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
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
    ++shown;
    ++windowsShown;
    return current->exec(dialog);
}

void Prompt::Handler::execWindow(QWidget*) {}

void Prompt::execWindow(QWidget* window)
{
    ++shown;
    ++windowsShown;
    current->execWindow(window);
}

quint64 Prompt::shownCount()
{
    return shown;
}

quint64 Prompt::windowsShownCount()
{
    return windowsShown;
}

void Prompt::setHandler(Handler* handler)
{
    current = handler ? handler : &interactive;
}

std::unique_ptr<QMessageBox> Prompt::messageBox(const Request& r, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(r.title);
    box->setText(r.text);
    switch (r.icon) {
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Icon::Warning: box->setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    }
    switch (r.buttons) {
    case Buttons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // A short message makes a narrow box, and the window manager cuts its
    // title to "I...": the box keeps room for the title, in a bold title
    // font, and the title bar's three buttons. The box sizes itself from its
    // layout, so the room is an item of the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        const int room = QFontMetrics(titleFont).horizontalAdvance(r.title) + TitleBarButtons;
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    new ReadBeforeAnswered(box.get());
    return box;
}

} // namespace app
