#pragma once

#include <QString>

// The product version of the build ("5.00.0000": major, two-digit minor, four-digit
// revision). The server's executable carries it as a marker that another program can
// read from the file, since the updater must learn the version of a file it patched.
QString BuildProductVersion();

// The product version that the file's marker names; "No Version Info available!" when
// the file has none (a name the update service never offers), "" when it cannot be read.
QString GetFileProductVersion(const QString& path);

// The version as the About box shows it: major, minor and revision without leading
// zeros ("5.01.0003" gives "5.1.3").
QString ShortVersionText(const QString& productVersion);
