/*
 * Answers automation requests to look into archives: call picks the operation by member number,
 * checks the argument count and uses a clsZipSupport made for that one request. Each path goes
 * through ReadableArchivePath first, and a refused one gives False, empty text or an empty list
 * instead of an error.
 */
#include "ZipSupportObject.h"

#include "clsZip.h"

#include "platform/automation/ServerMembers.h"

#include <QFileInfo>

using automation::ZipSupportMember;

bool ReadableArchivePath(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar::Null))
        return false;
    const QFileInfo info(path);
    // isFile is also false for a missing path or a folder, and it follows a symbolic link to its
    // target.
    return info.isAbsolute() && info.isFile();
}

automation::Value ZipSupportObject::call(const automation::Request& request)
{
    clsZipSupport zip;
    switch (static_cast<ZipSupportMember>(request.member)) {
    case ZipSupportMember::TRSInZipFile: {
        automation::ExpectArguments(request, 1);
        const QString path = automation::TextArgument(request, 0);
        return ReadableArchivePath(path) && zip.TRSInZipFile(path);
    }
    case ZipSupportMember::UnzipFileToString: {
        automation::ExpectArguments(request, 2);
        const QString path = automation::TextArgument(request, 0);
        const QString mask = automation::TextArgument(request, 1);
        return ReadableArchivePath(path) ? zip.UnzipFileToString(path, mask) : QString();
    }
    case ZipSupportMember::getZipContents: {
        automation::ExpectArguments(request, 1);
        const QString path = automation::TextArgument(request, 0);
        return ReadableArchivePath(path) ? zip.getZipContents(path) : QStringList();
    }
    }
    // Every case returns, so only a member number outside the three gets here.
    throw automation::NoSuchMember();
}
