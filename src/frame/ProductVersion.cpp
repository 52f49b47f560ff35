/*
 * Embeds the build's version text in the executable behind a fixed marker and finds such a marker
 * again by scanning a file's bytes. BuildProductVersion takes the text behind the program's own
 * marker, GetFileProductVersion accepts the first marker in a mapped file that a well-formed
 * version follows, and ShortVersionText shortens a version for display.
 */
#include "ProductVersion.h"

#include <QFile>
#include <QStringList>

#ifndef VELDRIN_PRODUCT_VERSION
#error "the build names the product version"
#endif

namespace {

// The marker as it stands in the executable. The scanner builds its needle at run time,
// so that the needle itself never reads as a marker in a file.
[[gnu::used]] const char VersionMarker[] = "VELDRIN-PRODUCT-VERSION=" VELDRIN_PRODUCT_VERSION;

QByteArray markerNeedle()
{
    return QByteArray("VELDRIN-PRODUCT") + QByteArray("-VERSION=");
}

constexpr qsizetype MaxVersionLength = 32;

bool isVersionText(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > MaxVersionLength)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.'))
            return false;
    }
    return true;
}

} // namespace

QString BuildProductVersion()
{
    return QString::fromLatin1(VersionMarker + markerNeedle().size());
}

QString GetFileProductVersion(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // An empty file cannot be mapped, so it is answered here; otherwise it would be reported as
    // unreadable.
    if (file.size() == 0)
        return QStringLiteral("No Version Info available!");
    const uchar* mapped = file.map(0, file.size());
    if (!mapped)
        return QString();
    const QByteArrayView bytes(reinterpret_cast<const char*>(mapped), file.size());
    const QByteArray needle = markerNeedle();
    // A needle with no valid version behind it is passed over, and the search resumes one byte
    // further on.
    for (qsizetype at = bytes.indexOf(needle); at >= 0; at = bytes.indexOf(needle, at + 1)) {
        const qsizetype start = at + needle.size();
        // One byte beyond the longest version is taken, so that the NUL ending a 32-character
        // version is still found; qMin keeps the slice inside the file.
        const QByteArrayView rest = bytes.sliced(start, qMin<qsizetype>(MaxVersionLength + 1, bytes.size() - start));
        const qsizetype end = rest.indexOf('\0');
        if (end >= 0 && isVersionText(rest.first(end).toByteArray()))
            return QString::fromLatin1(rest.first(end));
    }
    return QStringLiteral("No Version Info available!");
}

QString ShortVersionText(const QString& productVersion)
{
    QStringList parts = productVersion.split(QLatin1Char('.'));
    for (QString& part : parts) {
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        // A part that is not a number, an empty one included, stays as it stands.
        if (ok)
            part = QString::number(number);
    }
    return parts.mid(0, 3).join(QLatin1Char('.'));
}
