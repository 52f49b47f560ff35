#include "ServerApplication.h"

#include "frame/forms/OneLineEntry.h"
#include "frame/SettingsDialogService.h"
#include "frame/WindowHandle.h"
#include "frame/ServerMain.h"

#include "library/clsLibMgr.h"
#include "online/forms/OnlineWindows.h"
#include "online/forms/UpdateWindows.h"
#include "ui/forms/frmGetPath.h"
#include "shell/forms/frmVeldrin.h"
#include "workspace/clsCompanies.h"
#include "workspace/forms/WorkspaceDialogs.h"

#include "platform/runtime/Error.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

constexpr std::int16_t Normal = 0;
constexpr std::int16_t Minimised = 1;
constexpr std::int16_t Maximised = 2;

// For the start-up benchmark: one line on stderr once the main window has been shown
// and the events of its showing have run.
void reportReadyWhenAsked()
{
    if (qEnvironmentVariableIsEmpty("VELDRIN_REPORT_READY"))
        return;
    QTimer::singleShot(0, [] {
        std::fputs("Veldrin5Server ready\n", stderr);
        std::fflush(stderr);
    });
}

} // namespace

ServerApplication::ServerApplication()
{
    InstallOneLineEntries();
    setServerHost(this);
    setMessageService(&m_messages);
    m_dialogs.setFolderPicker(ShowFolderPicker);
    setCommonDialogService(&m_dialogs);
    setLibraryWindows(&m_libraryWindows);
    setSettingsDialogService(&m_settingsDialogs);
    setStudyWindows(&m_studyWindows);
    RegisterWorkspaceDialogs();
    RegisterOnlineWindows();
}

ServerApplication::~ServerApplication()
{
    if (serverHost() == this)
        setServerHost(nullptr);
    // The window goes before the singletons it may use.
    delete m_mainWindow.data();
    // A later application in this process starts as a fresh server would.
    MainWindowShown = false;
    LaunchedWithArgument = false;
    UnregisterWorkspaceDialogs();
    UnregisterOnlineWindows();
    if (&studyWindows() == &m_studyWindows)
        setStudyWindows(nullptr);
    if (settingsDialogService() == &m_settingsDialogs)
        setSettingsDialogService(nullptr);
    if (&libraryWindows() == &m_libraryWindows)
        setLibraryWindows(nullptr);
    if (&commonDialogs() == &m_dialogs)
        setCommonDialogService(nullptr);
    if (messageService() == &m_messages)
        setMessageService(nullptr);
}

void ServerApplication::runUpdater()
{
    CreateUpdaterSingletons(m_singletons);
    m_updaterWindowOpen = RunUpdaterCopy(QCoreApplication::arguments());
}

void ServerApplication::buildApplication()
{
    if (m_built)
        return;
    CreateSingletons(m_singletons, m_dialogs);
    // The help file (the program folder and "/veldrin.chm") is set here once help exists.
    // Ends in the open-or-new window, or ends the program, when that library cannot be used.
    m_singletons.libMgr->LibOpenInitialDBFromIni();
    showMainWindow();
    m_mainWindow->enableUpdateCheck();
    m_built = true;
}

void ServerApplication::showMainWindow()
{
    m_mainWindow = new frmVeldrin(m_singletons.libMgr.get());
    connect(m_mainWindow, &QObject::destroyed, this, &ServerApplication::mainWindowClosed);
    // Message boxes and file dialogs show the program's icon too.
    QApplication::setWindowIcon(m_mainWindow->windowIcon());
    m_mainWindow->show();
    reportReadyWhenAsked();
}

void ServerApplication::openCompanyFromTicker(const QString& ticker)
{
    // The updater's run has no registry.
    if (clsCompanies* companies = Companies())
        companies->openCompanyFromTicker(ticker);
}

void ServerApplication::ImportAndOpenCompanyData(const QString& path)
{
    if (clsCompanies* companies = Companies())
        companies->ImportAndOpenCompanyData(path);
}

std::int32_t ServerApplication::mainWindowHandle() const
{
    if (!m_mainWindow)
        return 0;
    return WindowHandleFromId(m_mainWindow->winId());
}

std::int16_t ServerApplication::mainWindowState() const
{
    if (!m_mainWindow)
        return Normal;
    if (m_mainWindow->isMinimized())
        return Minimised;
    return m_mainWindow->isMaximized() ? Maximised : Normal;
}

void ServerApplication::setMainWindowState(std::int16_t state)
{
    if (!m_mainWindow)
        return;
    switch (state) {
    case Normal:
        m_mainWindow->showNormal();
        return;
    case Minimised:
        m_mainWindow->showMinimized();
        return;
    case Maximised:
        m_mainWindow->showMaximized();
        return;
    default:
        throw rt::Error(380, QStringLiteral("Invalid property value"));
    }
}

void ServerApplication::activateMainWindow()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}
