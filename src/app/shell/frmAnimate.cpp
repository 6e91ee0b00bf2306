/*
 * Builds a fixed-size busy dialog, centred on the primary screen, whose one label plays the
 * animation that shell::openAnimation gives it. runWithBusyWindow ties it to a piece of work: it
 * shows the dialog, starts the movie, lets it paint, runs the work, and stops and closes it again
 * through a scope guard.
 */
#include "app/shell/frmAnimate.h"

#include "app/shell/ProgramFolder.h"
#include "app/shell/WindowOpener.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

frmAnimate::frmAnimate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAnimate"));
    setWindowTitle(QStringLiteral("Generating report..."));
    // 4410 / 15 = 294 and 1350 / 15 = 90, so the dialog is 294 by 90 pixels.
    setFixedSize(shell::twips(4410), shell::twips(1350));
    Animation1 = new QLabel(this);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    Animation1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Animation1);
    movie_ = shell::openAnimation(Animation1, QStringLiteral("FileCopy.AVI"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAnimate::startAnimation()
{
    // movie_ stays null when openAnimation gave nothing; start and stop then do nothing and the
    // label stays empty.
    if (movie_)
        movie_->start();
}

void frmAnimate::stopAnimation()
{
    if (movie_)
        movie_->stop();
}

void runWithBusyWindow(const std::function<void()>& work, QWidget* parent)
{
    // On the stack and shown with show(), not exec(), so the call does not block and the dialog is
    // destroyed on return.
    frmAnimate busy(parent);
    busy.show();
    busy.startAnimation();
    QApplication::processEvents(); // paint it before the work holds the thread
    // The guard's destructor runs on a normal return and while an exception from work() unwinds,
    // so the dialog is closed in both cases.
    struct Closer {
        frmAnimate& w;
        ~Closer()
        {
            w.stopAnimation();
            w.close();
        }
    } closer{busy};
    work();
}

} // namespace app
