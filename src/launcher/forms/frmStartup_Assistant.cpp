#include "frmStartup_Assistant.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int PictureWidth = 520;
constexpr int PictureHeight = 363;

// A rising log-scale line of yearly figures over a blue ground, with the program's name.
QPixmap startupPicture()
{
    QPixmap picture(PictureWidth, PictureHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, PictureHeight);
    ground.setColorAt(0, QColor(24, 52, 104));
    ground.setColorAt(1, QColor(8, 20, 48));
    painter.fillRect(picture.rect(), ground);
    painter.setPen(QPen(QColor(70, 100, 150), 1));
    for (int x = 40; x < PictureWidth; x += 48)
        painter.drawLine(x, 40, x, PictureHeight - 60);
    const QPointF points[] = {{40, 280}, {88, 262}, {136, 250}, {184, 228}, {232, 214}, {280, 190},
                              {328, 176}, {376, 150}, {424, 136}, {472, 110}};
    painter.setPen(QPen(QColor(250, 200, 60), 4));
    painter.drawPolyline(points, static_cast<int>(std::size(points)));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, PictureHeight - 60, PictureWidth, 50), Qt::AlignCenter, QStringLiteral("Veldrin"));
    return picture;
}

} // namespace

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        ++m_count;
        if (m_onPaint)
            m_onPaint();
    }
    return QObject::eventFilter(watched, event);
}

frmStartup_Assistant::frmStartup_Assistant() = default;

frmStartup_Assistant::~frmStartup_Assistant()
{
    unload();
}

void frmStartup_Assistant::show()
{
    if (m_window)
        return;
    auto label = std::make_unique<QLabel>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    label->setWindowTitle(QStringLiteral("Veldrin Startup Assistant"));
    label->setPixmap(startupPicture());
    label->setScaledContents(true);
    label->setFixedSize(PictureWidth, PictureHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        label->move(screen->availableGeometry().center() - label->rect().center());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    label->installEventFilter(&m_paints);
    m_window = std::move(label);
    m_window->show();
    waitForFirstPaint();
}

// The window manager maps the window when it will: one pass of the events may come too
// early, so the events run until the first paint (a window is painted only once it is
// exposed), within a bound for a screen that never shows it.
void frmStartup_Assistant::waitForFirstPaint()
{
    const int before = m_paints.count();
    QEventLoop loop;
    m_paints.setOnPaint([&loop] { loop.quit(); });
    QTimer::singleShot(FirstPaintWaitMs, &loop, &QEventLoop::quit);
    if (m_paints.count() == before)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop ends once the paint, and the flush to the screen that follows it, are done.
    m_paints.setOnPaint(nullptr);
}

void frmStartup_Assistant::unload()
{
    if (!m_window)
        return;
    m_window.reset();
    QApplication::restoreOverrideCursor();
}
