#pragma once

#include <QString>
#include <QStringList>

// Set by the first call of firstTime and at the end of showMdiAndLib; never cleared.
extern bool MainWindowShown;
// The launcher passed a ticker or a file: the one-shot update check then does nothing.
extern bool LaunchedWithArgument;

enum class StartMode {
    Automation, // started by a launcher: its calls build and drive everything
    Updater,    // started as the updater copy: only the updater runs
    Direct,     // started by the user: the server builds its main window itself
};

// The argument with which a launcher starts the server.
inline const QString AutomationArgument = QStringLiteral("--automation");

// The mode for the executable (its path or file name) and its arguments, without the
// program name. The updater copy is the one whose file name with ".EXE" appended is
// "VUD5Update.exe" in any letter case.
StartMode StartModeFor(const QString& executable, const QStringList& arguments);

// The start routine: resets LaunchedWithArgument and starts the mode through the
// registered server host. Errors of the direct build are reported, not thrown.
void ServerMain(StartMode mode);
