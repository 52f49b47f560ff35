/*
 * Moves the print margins and graph colours between the program-wide variables, the dialogs and
 * the stored settings. Margins travel as texts: ShownMargins formats them, the two MarginText
 * functions tidy what is typed, and SaveMargins stores each text and puts its number in the
 * variable. Colours travel as one struct; ResetGraphColours only returns values, so nothing
 * changes until they are passed to SaveGraphColours.
 */
#include "MarginsAndColours.h"

#include "Settings.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <cmath>
#include <limits>

namespace {

const QString MarginPattern = QStringLiteral("#0.00");

// Runs parallel to MarginSettings: index i must mean the same margin in both arrays and in
// MarginTexts.
constexpr std::array<const char*, MarginCount> MarginKeys{"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"};
const std::array<float*, MarginCount> MarginSettings{&LeftMargin, &RightMargin, &TopMargin, &BottomMargin};

// A typed margin in inches; one past a single's range counts as none.
double typedMargin(const QString& text)
{
    const double inches = rt::ValOrInfinity(text);
    // The limit keeps the cast to float in SaveMargins within range: 1e39 is past a float's
    // maximum of about 3.4e38 and gives 0.
    return std::isfinite(inches) && std::abs(inches) <= std::numeric_limits<float>::max() ? inches : 0.0;
}

} // namespace

MarginTexts ShownMargins()
{
    MarginTexts texts;
    for (std::size_t i = 0; i < MarginCount; ++i)
        texts[i] = rt::Format(rt::Variant(*MarginSettings[i]), MarginPattern);
    return texts;
}

QString MarginTextAfterChange(const QString& text)
{
    // A lone "." is kept so that a number such as ".5" can be typed from its first character.
    if (text.isEmpty() || text == QStringLiteral(".") || rt::IsNumeric(text))
        return text;
    return QString();
}

QString MarginTextOnLeave(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("0.00");
    return rt::Format(rt::Variant(typedMargin(text)), MarginPattern);
}

void SaveMargins(const MarginTexts& texts)
{
    for (std::size_t i = 0; i < MarginCount; ++i) {
        PutIniSetting(QStringLiteral("Global"), QString::fromLatin1(MarginKeys[i]), texts[i]);
        *MarginSettings[i] = static_cast<float>(typedMargin(texts[i]));
    }
}

GraphColours CurrentGraphColours()
{
    return {SalesColor, EPSColor, PTPColor};
}

GraphColours ResetGraphColours()
{
    // Red is the low byte and blue the high one, so 0xFF0000 is blue, not red.
    return {0x8000, 0xFF0000, 0xFF00FF};
}

void SaveGraphColours(const GraphColours& colours)
{
    SalesColor = colours.sales;
    EPSColor = colours.eps;
    PTPColor = colours.ptp;
    const QString TRS = QStringLiteral("TRS");
    PutIniSetting(TRS, QStringLiteral("SalesColor"), QString::number(colours.sales));
    PutIniSetting(TRS, QStringLiteral("EPSColor"), QString::number(colours.eps));
    PutIniSetting(TRS, QStringLiteral("PTPColor"), QString::number(colours.ptp));
}
