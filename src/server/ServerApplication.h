#pragma once

#include "Singletons.h"

#include "frame/ServerHost.h"
#include "frame/forms/QtCommonDialogService.h"
#include "frame/forms/QtMessageService.h"
#include "library/forms/QtLibraryWindows.h"
#include "study/forms/QtStudyWindows.h"
#include "ui/forms/QtSettingsDialogs.h"

#include <QObject>
#include <QPointer>

class frmVeldrin;

// The server's application: its singletons and its main window, built on the first
// showMdiAndLib and offered to the automation entry class as its host. It registers
// the on-screen message boxes, file dialogs and the windows of the library, the study,
// the workspace and the online services for its lifetime.
class ServerApplication : public QObject, public ServerHost {
    Q_OBJECT
public:
    ServerApplication();
    ~ServerApplication() override;

    void runUpdater() override;
    // The updater copy's window is open and waits for the user's Done.
    bool updaterWindowOpen() const { return m_updaterWindowOpen; }
    void buildApplication() override;
    bool applicationBuilt() const override { return m_built; }

    void openCompanyFromTicker(const QString& ticker) override;
    void ImportAndOpenCompanyData(const QString& path) override;

    std::int32_t mainWindowHandle() const override;
    std::int16_t mainWindowState() const override;
    void setMainWindowState(std::int16_t state) override;
    void activateMainWindow() override;

    bool mainWindowOpen() const { return !m_mainWindow.isNull(); }
    const Singletons& singletons() const { return m_singletons; }

Q_SIGNALS:
    void mainWindowClosed();

private:
    void showMainWindow();

    QtMessageService m_messages;
    // The program's only dialog service, the updater's too; the singletons print on
    // its printer.
    QtCommonDialogService m_dialogs;
    QtLibraryWindows m_libraryWindows;
    QtSettingsDialogs m_settingsDialogs;
    QtStudyWindows m_studyWindows;
    Singletons m_singletons;
    QPointer<frmVeldrin> m_mainWindow;
    bool m_built = false;
    bool m_updaterWindowOpen = false;
};
