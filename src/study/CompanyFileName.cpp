/*
 * Turns a ticker into a file name by replacing characters that have a meaning in paths.
 */
#include "CompanyFileName.h"

#include "frame/TextProcedures.h"

namespace {

bool unsafeCharacter(QChar c)
{
    static const QString reserved = QStringLiteral("/\\<>:\"|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c);
}

} // namespace

QString CompanyFileName(const QString& ticker, const QString& extension)
{
    QString name = TickerToFileName(ticker.trimmed());
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    for (QChar& c : name) {
        if (unsafeCharacter(c))
            c = u'_';
    }
    // Tested before the extension is added, because an extension alone would look like a name.
    if (name.isEmpty() || name == QStringLiteral("."))
        return {};
    return name + extension;
}
