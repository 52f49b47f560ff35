/*
 * Runs the two settings dialogs modally. For preferences, the proxy values are read before the
 * dialog opens and written back, with the window title, only after a save.
 */
#include "QtSettingsDialogs.h"

#include "frmMargins.h"
#include "frmPreferences.h"

#include "frame/InternetService.h"
#include "frame/MainWindowService.h"
#include "frame/Preferences.h"

#include <QApplication>
#include <QWidget>

namespace {

QWidget* owner()
{
    // A registered main window service decides the parent, even if its window is null; the active
    // window serves only without one.
    if (MainWindowService* main = mainWindowService())
        return main->window();
    return QApplication::activeWindow();
}

} // namespace

void QtSettingsDialogs::ShowPreferences()
{
    InternetService* internet = internetService();
    const ProxyValues proxy = internet ? internet->GetProxyInfo() : ProxyValues{};
    frmPreferences dialog(proxy, owner());
    dialog.exec();
    if (!dialog.saved())
        return;
    if (internet)
        internet->SaveProxyInfo(dialog.proxyValues());
    if (const auto caption = dialog.captionToShow())
        if (MainWindowService* main = mainWindowService())
            if (QWidget* window = main->window())
                window->setWindowTitle(*caption);
    // Announced last, so that listeners find the proxy values and the title already updated.
    AnnouncePreferencesSaved();
}

void QtSettingsDialogs::ShowMarginsDialog()
{
    frmMargins dialog(owner());
    dialog.exec();
}
