#include "WindowPlacement.h"

#include "FormLoad.h"
#include "frame/Settings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QMdiSubWindow>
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

// A stored position read as a 32-bit integer; a value that is no number leaves the
// window where it is rather than ending the program.
std::optional<int> readPixels(const QString& section, const QString& key, int twipsPerPixel)
{
    const QString text = GetIniSetting(section, key);
    if (text == IniEmpty)
        return std::nullopt;
    try {
        return rt::CLng(rt::Variant(text)) / twipsPerPixel;
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

} // namespace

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
    const auto left = readPixels(section, QStringLiteral("Left"), twipsPerPixelX());
    const auto top = readPixels(section, QStringLiteral("Top"), twipsPerPixelY());
    if (left && top)
        placed.move(*left, *top);
    if (!withSize)
        return;
    const auto width = readPixels(section, QStringLiteral("Width"), twipsPerPixelX());
    const auto height = readPixels(section, QStringLiteral("Height"), twipsPerPixelY());
    if (width && height && *width > 0 && *height > 0)
        placed.resize(*width, *height);
}
