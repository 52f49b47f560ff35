/*
 * Swaps the two environment variables and the global settings path for a test's lifetime; the
 * initialiser list reads the old values before the constructor body overwrites them.
 */
#include "TempHome.h"

#include "frame/Settings.h"

#include <QtGlobal>

TempHome::TempHome()
    : m_oldHome(qgetenv("VELDRIN_HOME")),
      m_oldSys(qgetenv("VELDRIN_SYSDIR")),
      m_hadHome(qEnvironmentVariableIsSet("VELDRIN_HOME")),
      m_hadSys(qEnvironmentVariableIsSet("VELDRIN_SYSDIR"))
{
    qputenv("VELDRIN_HOME", m_dir.path().toUtf8());
    qunsetenv("VELDRIN_SYSDIR");
    // A settings file loaded for an earlier folder must not answer for this one.
    m_oldSettingsFile = SettingsFilePath;
    SettingsFilePath.clear();
}

TempHome::~TempHome()
{
    SettingsFilePath = m_oldSettingsFile;
    // The separate flag keeps a variable that was unset from coming back as an empty one.
    if (m_hadHome)
        qputenv("VELDRIN_HOME", m_oldHome);
    else
        qunsetenv("VELDRIN_HOME");
    if (m_hadSys)
        qputenv("VELDRIN_SYSDIR", m_oldSys);
    else
        qunsetenv("VELDRIN_SYSDIR");
}
