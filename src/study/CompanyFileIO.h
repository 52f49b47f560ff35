#pragma once

// What the company-file readers and writers share: reading a file whole within a size
// limit, where an exported file goes with the question before an old one is replaced,
// and writing it whole or not at all. Failures go to the caller's report, which words
// them for its kind of file.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

using FileFailureReport = std::function<void(const QString& description)>;

// The file's bytes, or none after the report (it cannot be read, or it is too large).
std::optional<QByteArray> ReadCompanyFile(const QString& fileName, qint64 maxBytes,
                                          const FileFailureReport& report);

// The path of the company file of that extension for the ticker in the folder, or ""
// when there is none to write: the ticker gives no usable name (reported), or the user
// keeps the file that is there.
QString ExportTarget(const QString& ticker, const QString& folder, const QString& extension, bool overwrite,
                     const FileFailureReport& report);

// Written beside the old file and renamed over it, so that a failed write keeps the old one.
bool WriteExportFile(const QString& path, const QByteArray& bytes, const FileFailureReport& report);
