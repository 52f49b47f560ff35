#pragma once

#include <QString>

// Where the program keeps its files.
// The program folder holds vd.ini, the libraries and the work files: $VELDRIN_HOME
// when set, else the folder of the running executable. The system folder holds
// winsyscf.ini: $VELDRIN_SYSDIR when set, else the program folder. Both are returned
// without a trailing "/".
QString ProgramFolder();
QString SystemFolder();
// The folder of the running executable, where the build installs what ships with the
// program (its help pages); unlike the program folder it does not follow $VELDRIN_HOME.
QString InstalledFolder();

// A file in the program folder, found without regard to case when it exists with
// another spelling; the given spelling otherwise.
QString ProgramFile(const QString& name);

// Work folders of one run, private to it, in the program folder (so that what is staged
// there moves into place by a rename on the same disk): the QTemporaryDir template
// "<program folder>/.<purpose>-XXXXXX". Purposes: PackageWork, RestoreWork.
inline const QString PackageWork = QStringLiteral("package");
inline const QString RestoreWork = QStringLiteral("restore");
QString WorkFolderTemplate(const QString& purpose);
// Removes every work folder in the program folder: what runs that were killed left. Only
// the server that holds the folder's socket lock may call it, since a live run's folder
// looks the same; nothing outside the program folder is touched. The number removed.
int RemoveLeftWorkFolders();
