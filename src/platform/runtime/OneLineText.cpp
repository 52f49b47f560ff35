/*
 * Filters the text in one pass; dropped characters leave no gap, so a TAB between two words joins
 * them.
 */
#include "OneLineText.h"

namespace rt {

QString OneLineText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            kept += c;
    }
    return kept;
}

} // namespace rt
