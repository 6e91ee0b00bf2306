/*
 * Builds a frameless splash widget that deletes itself when it closes. Its picture is painted at
 * the widget's exact size and shows the program title and the session's company name. loadWindow
 * centres it on the primary screen and starts the timer, and the first timeout stops the timer and
 * closes the widget.
 */
#include "app/shell/frmWelcom.h"

#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shell/WindowOpener.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {
QPixmap splashPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(QColor(235, 245, 238));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 110, 60), 4));
    p.drawRect(pixmap.rect().adjusted(2, 2, -2, -2));
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(38);
    title.setBold(true);
    p.setFont(title);
    // The rectangle loses 40 pixels at the bottom, so the title is centred 20 pixels above the
    // middle.
    p.drawText(pixmap.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, Prompt::programTitle() + QStringLiteral(" System"));
    QFont line(QStringLiteral("Arial"));
    line.setPixelSize(16);
    p.setFont(line);
    // The rectangle starts 70 pixels down, so the company name is centred 35 pixels below the
    // middle.
    p.drawText(pixmap.rect().adjusted(0, 70, 0, 0), Qt::AlignCenter, session().hospital.CompanyName);
    return pixmap;
}
} // namespace

frmWelcom::frmWelcom() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmWelcom"));
    // Closing destroys the widget, so nothing may use a pointer to it after onTimer1 has run.
    setAttribute(Qt::WA_DeleteOnClose);
    // 6705 / 15 = 447 and 3195 / 15 = 213, so the splash is 447 by 213 pixels.
    const QSize size(shell::twips(6705), shell::twips(3195));
    setFixedSize(size);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(splashPicture(size));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmWelcom::onTimer1);
}

void frmWelcom::loadWindow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Half a second after loading, onTimer1 fires.
    Timer1->start(500);
}

void frmWelcom::onTimer1()
{
    // Stopped before close(), so no second timeout reaches a widget that is being deleted.
    Timer1->stop();
    close();
}

} // namespace app
