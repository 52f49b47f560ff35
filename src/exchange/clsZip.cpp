/*
 * Lists and reads archive entries through zipfile. clsZip keeps the last names and text, while
 * clsZipSupport makes a temporary clsZip for each call and so keeps nothing. Both listing methods
 * replace m_names: count covers only the "*.TRS" matches after TRSInZipFile, but every listed
 * entry after getZipContents.
 */
#include "clsZip.h"

#include "platform/runtime/Codec1252.h"
#include "platform/zip/ZipReading.h"

#include <optional>

namespace {

const QString StudyMask = QStringLiteral("*.TRS");

} // namespace

bool clsZip::TRSInZipFile(const QString& archivePath)
{
    // Cleared before the listing, so an unreadable archive answers False instead of counting names
    // from an earlier call.
    m_names.clear();
    if (const std::optional<QStringList> names = zipfile::ListEntries(archivePath)) {
        for (const QString& name : *names) {
            if (zipfile::EntryMatches(name, StudyMask))
                m_names << name;
        }
    }
    return count() > 0;
}

QStringList clsZip::getZipContents(const QString& archivePath)
{
    m_names = zipfile::ListEntries(archivePath).value_or(QStringList());
    return m_names;
}

QString clsZip::UnzipFileToString(const QString& archivePath, const QString& mask)
{
    const std::optional<QByteArray> data = zipfile::ReadLastMatch(archivePath, mask);
    m_text = data ? rt::fromCp1252(*data) : QString();
    return m_text;
}

bool clsZipSupport::TRSInZipFile(const QString& archivePath)
{
    return clsZip().TRSInZipFile(archivePath);
}

QString clsZipSupport::UnzipFileToString(const QString& archivePath, const QString& mask)
{
    return clsZip().UnzipFileToString(archivePath, mask);
}

QStringList clsZipSupport::getZipContents(const QString& archivePath)
{
    return clsZip().getZipContents(archivePath);
}
