#pragma once

#include <QString>
#include <QTemporaryDir>

// Points VELDRIN_HOME (and VELDRIN_SYSDIR) at a fresh temporary folder for the
// lifetime of the object, and restores the previous values afterwards. The settings
// file loaded before is forgotten for that time too.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QByteArray m_oldSys;
    QString m_oldSettingsFile;
    bool m_hadHome;
    bool m_hadSys;
};
