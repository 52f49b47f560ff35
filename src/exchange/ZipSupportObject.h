#pragma once

#include "platform/automation/PublishedObject.h"

// The zip class as other programs create it over the automation link. The caller's
// paths are taken only as names of archives to read: a path that is not absolute (the
// server's working folder means nothing to the caller) or that names no regular file
// (a pipe or a device would hold the server up) is no archive. Nothing is ever written
// or run; entries are read into memory only.
class ZipSupportObject : public automation::PublishedObject {
public:
    automation::Value call(const automation::Request& request) override;
};

// Whether a caller's path may be opened as an archive.
bool ReadableArchivePath(const QString& path);
