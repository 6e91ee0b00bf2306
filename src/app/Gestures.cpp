#include "app/Gestures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>
#include <QToolButton>
#include <optional>

namespace app {

namespace {

struct Begun {
    qint64 at = 0;
    QPointF where;
};
std::optional<Begun> begun;
// The rest of a gesture that was pressed, by its time: the double click the
// window system makes of that same press, and its release, do nothing either.
std::optional<qint64> restAt;
bool releaseIsRest = false;

bool leftPress(const QEvent* event)
{
    return (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
           && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// Every press of the program passes here: a command button's press begins
// a gesture (whichever window it is in, with or without checks of its own),
// and the rest of a gesture goes no further. Installed once, as the program
// starts, so it is never added while the program's filters are being run.
class Watch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (leftPress(event)) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            if (restOfGesture(press))
                return true;
            if (const auto* w = qobject_cast<const QWidget*>(watched); w && isCommand(w) && w->isEnabled())
                gestureBegins(press);
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease && releaseIsRest) {
            releaseIsRest = false;
            return true;
        }
        return false;
    }
};

void watchPresses()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new Watch(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchPresses)

bool isCommand(const QWidget* widget)
{
    // A button that repeats while held down (a calendar's or a tab strip's
    // arrows), an arrow, or a button marked as a step is pressed again and
    // again on purpose.
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || button->autoRepeat() || button->property(StepButtonProperty).toBool())
        return false;
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->arrowType() == Qt::NoArrow;
    return qobject_cast<const QPushButton*>(button) != nullptr;
}

void gestureBegins(const QMouseEvent* press)
{
    begun = Begun{qint64(press->timestamp()), press->globalPosition()};
}

bool restOfGesture(const QMouseEvent* press)
{
    if (restAt && *restAt == qint64(press->timestamp()))
        return true;
    restAt.reset();
    if (!begun)
        return false;
    const qint64 since = qint64(press->timestamp()) - begun->at;
    const QPointF moved = press->globalPosition() - begun->where;
    const QStyleHints* hints = QGuiApplication::styleHints();
    // The same press again (handed on to the widget beneath) is no rest.
    const bool rest = since > 0 && since <= hints->mouseDoubleClickInterval()
                      && qMax(qAbs(moved.x()), qAbs(moved.y())) <= hints->mouseDoubleClickDistance();
    // A gesture has one rest at most; a later press begins afresh.
    begun.reset();
    releaseIsRest = rest;
    if (rest)
        restAt = qint64(press->timestamp());
    return rest;
}

} // namespace app
