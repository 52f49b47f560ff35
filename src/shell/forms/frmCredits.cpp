/*
 * Shows a painted picture whole or in part and plays the heads game on top of it. Layout and game
 * positions are in twips, and toPixels converts them when something is drawn or sized. Typed words
 * change the part shown or start the game; the timer then steps it through pass, and mouse moves
 * set the paddle. A mouse press ends everything and closes the window.
 */
#include "frmCredits.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>

namespace {

// With 15 twips to a pixel the window of 13770 by 9825 is 918 by 655 pixels, and Shape1 is 350 by
// 246 pixels at 350, 47.
constexpr int TwipsPerPixel = 15;
constexpr QSize WindowTwips(13770, 9825);
constexpr QRect Shape1(5250, 705, 5250, 3690);
constexpr QRect Shape2(11235, 735, 2445, 3255);
constexpr int PassMs = 30;

// Each number is divided by itself and loses its remainder: 44 twips become 2 pixels.
QRect toPixels(const QRect& twips)
{
    return QRect(twips.x() / TwipsPerPixel, twips.y() / TwipsPerPixel, twips.width() / TwipsPerPixel,
                 twips.height() / TwipsPerPixel);
}

// Our own credits picture: a night sky and the five heads where the game starts them.
QPixmap creditsPicture()
{
    QPixmap picture(toPixels(QRect(QPoint(0, 0), WindowTwips)).size());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(0x0b, 0x12, 0x30));
    sky.setColorAt(1, QColor(0x2a, 0x3c, 0x78));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xf4, 0xc0));
    // A fixed seed puts the stars in the same places each time the picture is made.
    QRandomGenerator stars(7);
    for (int i = 0; i < 120; ++i)
        painter.drawEllipse(QPointF(stars.bounded(picture.width()), stars.bounded(picture.height())), 1.2, 1.2);
    const QColor faces[] = {QColor(0xe0, 0xb0, 0x90), QColor(0xc8, 0x96, 0x70), QColor(0xf0, 0xc8, 0xa8),
                            QColor(0xb0, 0x80, 0x60), QColor(0xe8, 0xbc, 0x98)};
    int face = 0;
    // Each head takes the next colour, so HeadPlaces may give no more places than there are
    // entries in faces.
    for (const QRect& head : CreditsGame::HeadPlaces()) {
        const QRect place = toPixels(head);
        painter.setBrush(faces[face++]);
        painter.drawEllipse(place);
        painter.setBrush(QColor(0x20, 0x20, 0x20));
        // The eyes stand a fifth of the width to either side of the centre and an eighth of the
        // height above it: 20 and 15 pixels for a head of 100 by 120.
        painter.drawEllipse(QPoint(place.center().x() - place.width() / 5, place.center().y() - place.height() / 8), 4, 5);
        painter.drawEllipse(QPoint(place.center().x() + place.width() / 5, place.center().y() - place.height() / 8), 4, 5);
    }
    painter.setPen(QColor(0xff, 0xf4, 0xc0));
    QFont title(QStringLiteral("Times New Roman"), 28);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, picture.height() * 2 / 3, picture.width(), 60), Qt::AlignCenter,
                     QStringLiteral("The Veldrin team"));
    return picture;
}

} // namespace

frmCredits::frmCredits(QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog), m_picture(creditsPicture()),
      m_shown(QPoint(0, 0), WindowTwips)
{
    setFixedSize(m_picture.size());
    // The paddle follows the mouse with no button held, which needs tracking.
    setMouseTracking(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Only the interval is set here; the timer runs from startGame on.
    m_passes.setInterval(PassMs);
    connect(&m_passes, &QTimer::timeout, this, &frmCredits::pass);
}

void frmCredits::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect part = toPixels(m_shown);
    painter.drawPixmap(QPoint(0, 0), m_picture, part);
    if (!m_game)
        return;
    // Each head in play is its own part of the picture, drawn where it stands now.
    const std::vector<QRect> faces = CreditsGame::HeadPlaces();
    const std::vector<CreditsHead>& heads = m_game->heads();
    // Both lists are paired by index: faces tells where to cut the head from the picture, heads
    // where it is now. The loop ends with the shorter list.
    for (std::size_t i = 0; i < heads.size() && i < faces.size(); ++i) {
        if (!heads[i].out)
            painter.drawPixmap(toPixels(heads[i].place).topLeft(), m_picture, toPixels(faces[i]));
    }
    painter.fillRect(toPixels(m_game->paddle()), QColor(0xff, 0xf4, 0xc0));
}

void frmCredits::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called, so Esc and Enter do not close this window as they would a
    // plain dialog.
    m_keys.add(event->key());
    if (m_keys.endsWith(QStringLiteral("STARS")))
        showPart(Shape1);
    else if (m_keys.endsWith(QStringLiteral("POOBAH")))
        showPart(Shape2);
    else if (m_keys.endsWith(QStringLiteral("HEADS")))
        startGame();
}

void frmCredits::showPart(const QRect& twips)
{
    m_shown = twips;
    // The window takes the size of the part, so for Shape2 it becomes 163 by 217 pixels. m_shown
    // is not set back to the whole picture.
    setFixedSize(toPixels(twips).size());
    update();
}

void frmCredits::startGame()
{
    // bounded leaves out its upper end, so the numbers run from 1 to 300. Typing the word again
    // replaces a running game with a new one.
    m_game = std::make_unique<CreditsGame>(WindowTwips.width(),
                                           [] { return QRandomGenerator::global()->bounded(1, 301); });
    m_passes.start();
    update();
}

void frmCredits::pass()
{
    if (m_game)
        m_game->step();
    update();
}

void frmCredits::mouseMoveEvent(QMouseEvent* event)
{
    // The mouse is in pixels and the game in twips, so pixel 200 becomes 3000.
    if (m_game)
        m_game->centrePaddleAt(static_cast<int>(event->position().x()) * TwipsPerPixel);
}

void frmCredits::mousePressEvent(QMouseEvent* /*event*/)
{
    // Stopped before the game is dropped, so no further pass runs after the window has closed.
    m_passes.stop();
    m_game.reset();
    accept();
}
