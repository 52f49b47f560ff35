#include "WindowPlacement.h"

#include "FormLoad.h"
#include "frame/Settings.h"
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace {

QWidget& placedWidget(QWidget& window)
{
    if (QMdiSubWindow* frame = DocumentFrame(window))
        return *frame;
    return *window.window();
}

int twipsPerPixelX() { return TwipsPerPixelX > 0 ? TwipsPerPixelX : ScreenTwipsPerPixel(); }
int twipsPerPixelY() { return TwipsPerPixelY > 0 ? TwipsPerPixelY : ScreenTwipsPerPixel(); }

void putTwips(const QString& section, const QString& key, int pixels, int twipsPerPixel)
{
    PutIniSetting(section, key, QString::number(static_cast<long long>(pixels) * twipsPerPixel));
}

// Where the window may stand: the document area of the main window for its document
// windows, the screen for any other.
QRect placementArea(QWidget& placed)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(&placed); frame && frame->mdiArea())
        return frame->mdiArea()->viewport()->rect();
    const QScreen* screen = placed.screen() ? placed.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// A stored length in pixels when it lies within smallest..largest pixels; a value that is
// no number, or one that no window of this area could have stored, is not taken.
std::optional<int> readPixels(const QString& section, const QString& key, int twipsPerPixel, int smallest,
                              int largest)
{
    if (largest < smallest)
        return std::nullopt;
    const auto twips = StoredNumber(section, key, static_cast<double>(smallest) * twipsPerPixel,
                                    static_cast<double>(largest) * twipsPerPixel);
    if (!twips)
        return std::nullopt;
    return static_cast<int>(*twips / twipsPerPixel);
}

} // namespace

QSize AvailableScreenTwips(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->availableGeometry().size() : QSize();
    return {pixels.width() * twipsPerPixelX(), pixels.height() * twipsPerPixelY()};
}

void SaveWindowPlacement(QWidget& window, bool withSize)
{
    QWidget& placed = placedWidget(window);
    const QString section = window.objectName();
    if (placed.isMinimized())
        return;
    if (placed.isMaximized()) {
        PutIniSetting(section, QStringLiteral("Maximized"), QStringLiteral("True"));
        return;
    }
    putTwips(section, QStringLiteral("Left"), placed.x(), twipsPerPixelX());
    putTwips(section, QStringLiteral("Top"), placed.y(), twipsPerPixelY());
    if (withSize) {
        putTwips(section, QStringLiteral("Width"), placed.width(), twipsPerPixelX());
        putTwips(section, QStringLiteral("Height"), placed.height(), twipsPerPixelY());
    }
    PutIniSetting(section, QStringLiteral("Maximized"), QStringLiteral("False"));
}

void RestoreWindowPlacement(QWidget& window, bool withSize)
{
    QWidget& placed = placedWidget(window);
    const QString section = window.objectName();
    if (GetIniSetting(section, QStringLiteral("Maximized")) == QLatin1String("True")) {
        placed.showMaximized();
        return;
    }
    if (GetIniSetting(section, QStringLiteral("Left")) == IniEmpty) {
        CenterForm(window);
        return;
    }
    // The window's top-left corner stays within the area, its size between its content's
    // minimum and the area's size; a stored value outside keeps the design's.
    const QRect area = placementArea(placed);
    const auto left = readPixels(section, QStringLiteral("Left"), twipsPerPixelX(), area.left(), area.right());
    const auto top = readPixels(section, QStringLiteral("Top"), twipsPerPixelY(), area.top(), area.bottom());
    if (left && top)
        placed.move(*left, *top);
    if (!withSize)
        return;
    const QSize minimum = placed.minimumSizeHint().expandedTo(placed.minimumSize()).expandedTo(QSize(1, 1));
    const auto width =
        readPixels(section, QStringLiteral("Width"), twipsPerPixelX(), minimum.width(), area.width());
    const auto height =
        readPixels(section, QStringLiteral("Height"), twipsPerPixelY(), minimum.height(), area.height());
    if (width && height)
        placed.resize(*width, *height);
}
