/*
 * Builds the background widget that covers its parent area: a hidden strip, a painted logo with a
 * credit line under it, two word-wrapped saying labels and three animation labels. The constructor
 * only creates the parts. loadWindow starts the timer and then, inside quietly, places the parts,
 * reads the day's saying and starts the animations. An event filter on the parent keeps the widget
 * the parent's size, behind its siblings and laid out again after every resize.
 */
#include "app/shell/frmTemp.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shell/ProgramFolder.h"
#include "app/shell/WindowOpener.h"
#include "app/shell/shell_procedures.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QTimer>

namespace app {

namespace {

using shell::twips;

QLabel* part(QWidget* parent, const char* name, QSize size)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(size);
    return label;
}

QLabel* sayingLabel(QWidget* parent, const char* name)
{
    // 3015 / 15 = 201 and 3105 / 15 = 207, so each saying box is 201 by 207 pixels.
    QLabel* label = part(parent, name, {twips(3015), twips(3105)});
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: green; background: transparent"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The logo: the program's title on a plain plate.
QPixmap logo()
{
    QPixmap pixmap(360, 120);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 110, 60), 3));
    p.setBrush(QColor(235, 245, 238));
    p.drawRoundedRect(QRectF(4, 4, 352, 112), 16, 16);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 110, 60));
    p.drawText(pixmap.rect(), Qt::AlignCenter, Prompt::programTitle());
    return pixmap;
}

// A character the sayings were once typed with, shown as a stray letter.
constexpr QChar kStrayCharacter(0x00EC);

// A NULL column throws AppError. Otherwise it returns the column's text with every kStrayCharacter
// removed.
QString cleaned(const db::Row& row, const char* column)
{
    const QString name = QLatin1String(column);
    // isNull goes through Row::value, which throws db::Error when the row has no such column.
    if (row.isNull(name))
        throw AppError(0, QStringLiteral("frmTemp"), QStringLiteral("The saying of the day has an empty %1.").arg(name));
    return row.text(name).remove(kStrayCharacter);
}

} // namespace

frmTemp::frmTemp(QWidget* area) : QWidget(area)
{
    setObjectName(QStringLiteral("frmTemp"));
    setWindowTitle(QStringLiteral("Window"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Never takes the focus or input. Not setEnabled(false): that would draw
    // the logo and the credit text greyed out.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);

    // Zero-sized and hidden, but placeParts still reads its height (0) when it works out the
    // logo's top.
    Image1 = part(this, "Image1", {0, 0});
    Image1->hide();
    Image3 = part(this, "Image3", {360, 120});
    Image3->setPixmap(logo());
    Image3->setScaledContents(true);
    Label1 = new QLabel(Prompt::programTitle() + QStringLiteral(" System"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont credit(QStringLiteral("Arial"));
    credit.setPointSizeF(8.25);
    credit.setBold(true);
    Label1->setFont(credit);
    Label1->adjustSize();
    lblSaying = sayingLabel(this, "lblSaying");
    lblVerse = sayingLabel(this, "lblVerse");
    Animation1 = part(this, "Animation1", {twips(585), twips(375)});
    Animation1->hide();
    Animation2 = part(this, "Animation2", {twips(495), twips(375)});
    Animation3 = part(this, "Animation3", {twips(585), twips(375)});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Not single-shot, so it fires every ten seconds, and each timeout sets the same second saying
    // again.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &frmTemp::showSecondSaying);

    // The parent's events pass through eventFilter, so its resizes reach this widget.
    area->installEventFilter(this);
    setGeometry(area->rect());
}

void frmTemp::loadWindow()
{
    // Started before the quiet block, so it runs even when the read fails. secondSaying_ then
    // stays empty, and the first timeout clears lblSaying.
    Timer1->start();
    quietly([this] {
        // Placing comes first, so the parts are placed even when the database read throws.
        placeParts();
        readSaying();
        openAnimations();
    }, "background window");
}

void frmTemp::placeParts()
{
    const int w = width();
    const int h = height();
    Image1->move(0, twips(100));
    Image1->setFixedWidth(w);
    lblVerse->move(twips(120), twips(120));
    // lblSaying's right edge sits 20 pixels (twips(300)) from the right side. lblVerse sits at 8,
    // 8.
    lblSaying->move(w - lblSaying->width() - twips(300), twips(120));
    // Places the logo a little above the middle. For example, with h = 600 and Image1 0 high:
    // int(600 / 2.3) = 260.
    const int logoTop = int((h - Image1->height()) / 2.3) + Image1->height();
    Image3->move((w - Image3->width()) / 2, logoTop);
    Label1->move(Image3->x() + Image3->width() - Label1->width(), logoTop + Image3->height());
    // Animation3 (39 pixels wide) ends where Label1 starts, and Animation2 (33 pixels) ends where
    // Animation3 starts. With Label1 at x = 500, they sit at 461 and 428.
    Animation3->move(Label1->x() - Animation3->width(), Label1->y());
    Animation2->move(Label1->x() - Animation3->width() - Animation2->width(), Label1->y());
}

void frmTemp::readSaying()
{
    const auto row = sp_Inv_GetSayingOfTheDay(session().database());
    // No row means the table is empty: the labels and secondSaying_ keep their empty text.
    if (!row)
        return;
    // All three columns are read before any label changes, so a NULL column leaves every label as
    // it was.
    const QString saying = cleaned(*row, "Saying");
    const QString second = cleaned(*row, "Saying2");
    const QString verse = cleaned(*row, "verse");
    lblSaying->setText(saying);
    lblVerse->setText(verse);
    secondSaying_ = second;
}

void frmTemp::openAnimations()
{
    // Only Animation2 and Animation3 are tried. Animation1 stays hidden.
    for (auto [area, file] : {std::pair{Animation2, "TOV.avi"}, std::pair{Animation3, "RIN.avi"}}) {
        QMovie* movie = shell::openAnimation(area, QLatin1String(file));
        // A label whose file could not be opened is hidden, so no empty box shows.
        area->setVisible(movie != nullptr);
        if (movie)
            movie->start();
    }
}

void frmTemp::showSecondSaying()
{
    lblSaying->setText(secondSaying_);
}

bool frmTemp::eventFilter(QObject* watched, QEvent* event)
{
    // Only the parent's Resize is handled. lower() puts the widget back under the sibling windows
    // in the area. The event is still passed on to the base class.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        lower();
        placeParts();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app
