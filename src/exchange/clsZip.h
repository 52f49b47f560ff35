#pragma once

#include <QString>
#include <QStringList>

// Read access to a zip archive of company files, for one use. An archive that cannot be
// read behaves as one without entries; an entry over the size cap reads as none.
class clsZip {
public:
    // The archive holds an entry matching "*.TRS".
    bool TRSInZipFile(const QString& archivePath);
    // The names of its file entries in archive order.
    QStringList getZipContents(const QString& archivePath);
    // The last entry the mask matches (without regard to case), as single-byte text;
    // "" when none matches.
    QString UnzipFileToString(const QString& archivePath, const QString& mask);

    // The names the last listing collected, and their count.
    const QStringList& listedNames() const { return m_names; }
    int count() const { return static_cast<int>(m_names.size()); }

private:
    QStringList m_names;
    QString m_text;
};

// The same three operations for other programs: each call uses a clsZip of its own.
class clsZipSupport {
public:
    bool TRSInZipFile(const QString& archivePath);
    QString UnzipFileToString(const QString& archivePath, const QString& mask);
    QStringList getZipContents(const QString& archivePath);
};
