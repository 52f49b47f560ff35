/*
 * Reads a company file whole within a size limit, chooses where an export goes, and writes it by
 * replacement. An export first asks ExportTarget for a path and passes a non-empty one to
 * WriteExportFile. Failures are told through the caller's report.
 */
#include "CompanyFileIO.h"

#include "CompanyFileName.h"

#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "platform/runtime/RegularFile.h"
#include "platform/runtime/ReplacingFile.h"

#include <QFile>

std::optional<QByteArray> ReadCompanyFile(const QString& fileName, qint64 maxBytes,
                                          const FileFailureReport& report)
{
    QFile file;
    QString reason;
    if (!rt::OpenRegularFile(file, fileName, reason)) {
        report(reason);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = ReadAtMost(file, maxBytes);
    if (!bytes)
        report(QStringLiteral("The file is too large."));
    return bytes;
}

QString ExportTarget(const QString& ticker, const QString& folder, const QString& extension, bool overwrite,
                     const FileFailureReport& report)
{
    const QString name = CompanyFileName(ticker, extension);
    if (name.isEmpty()) {
        report(QStringLiteral("The ticker gives no usable file name."));
        return {};
    }
    const QString path = AddBackslash(folder) + name;
    // With overwrite set, neither the test nor the question takes place. A refusal returns the
    // empty path without a report, since it is the user's choice and not a failure.
    if (!overwrite && QFile::exists(path) &&
        ShowMessage(
            QStringLiteral("File already exists at the selected destination.  Do you want to overwrite it?"),
            MessageButtons::YesNo, MessageIcon::None, QStringLiteral("File Exists")) != MessageAnswer::Yes)
        return {};
    return path;
}

bool WriteExportFile(const QString& path, const QByteArray& bytes, const FileFailureReport& report)
{
    QString reason;
    if (rt::ReplaceFileWith(path, bytes, reason))
        return true;
    report(reason);
    return false;
}
