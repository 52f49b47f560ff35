#include "QtSettingsDialogs.h"

#include "frmMargins.h"
#include "frmPreferences.h"

#include "frame/MainWindowService.h"

#include <QApplication>
#include <QWidget>

namespace {

QWidget* owner()
{
    if (MainWindowService* main = mainWindowService())
        return main->window();
    return QApplication::activeWindow();
}

} // namespace

void QtSettingsDialogs::ShowPreferences()
{
    // The proxy settings live with the internet access; until then the page starts
    // empty and its texts are not stored.
    const ProxyValues proxy;
    frmPreferences dialog(proxy, owner());
    dialog.exec();
    if (!dialog.saved())
        return;
    if (const auto caption = dialog.captionToShow())
        if (MainWindowService* main = mainWindowService())
            if (QWidget* window = main->window())
                window->setWindowTitle(*caption);
    AnnouncePreferencesSaved();
}

void QtSettingsDialogs::ShowMarginsDialog()
{
    frmMargins dialog(owner());
    dialog.exec();
}
