#pragma once

// What the stock library panel's files share: pixels at the screen's twips, the tab's
// tips and the main window the panel docks on.

#include "frame/MainWindowService.h"
#include "frame/Settings.h"

#include <QString>

namespace stocklibpanel {

inline const QString ShowTip = QStringLiteral("Click here to show the Stock Library Window");
inline const QString HideTip = QStringLiteral("Click here to hide the Stock Library Window");

inline int px(int twips)
{
    return twips / TwipsPerPixelX;
}

inline int pxY(int twips)
{
    return twips / TwipsPerPixelY;
}

inline int twipsY(int pixels)
{
    return pixels * TwipsPerPixelY;
}

inline QWidget* mainWindow()
{
    MainWindowService* main = mainWindowService();
    return main ? main->window() : nullptr;
}

} // namespace stocklibpanel
