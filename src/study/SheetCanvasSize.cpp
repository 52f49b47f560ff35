/*
 * Settles how large a worksheet view's canvas is, in twips. SizeSheetCanvas first asks
 * SheetViewName whether the kind is known, then looks for a remembered width and height under that
 * name, and falls back to a letter page computed from the view's orientation.
 */
#include "SheetCanvasSize.h"

#include "frame/Settings.h"

#include "platform/draw/Fonts.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Variant.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr double LargestPageTwips = 30000;
constexpr double LetterLongSide = 11.0;
constexpr double LetterShortSide = 8.5;
constexpr double RovaWidthShare = 0.9;

bool isUpright(int viewKind)
{
    // Relies on the upright views being numbered 1 to 4 without a gap.
    return viewKind >= SheetView::TRSFront && viewKind <= SheetView::HWKBack;
}

std::optional<double> rememberedTwips(const QString& key)
{
    const QString text = GetIniSetting(QStringLiteral("DefaultOpen"), key);
    if (text == IniEmpty || !rt::IsNumeric(text))
        return std::nullopt;
    // Rounded before the range test, so 30000.4 is accepted as 30000.
    const double value = rt::RoundHalfEven(rt::CDbl(rt::Variant(text)));
    if (value < 1 || value > LargestPageTwips)
        return std::nullopt;
    return value;
}

std::optional<QSizeF> rememberedSize(int viewKind)
{
    const QString name = SheetViewName(viewKind);
    const auto width = rememberedTwips(name + QStringLiteral("Width"));
    const auto height = rememberedTwips(name + QStringLiteral("Height"));
    // One usable value is not enough; the pair is taken together or not at all.
    if (!width || !height)
        return std::nullopt;
    return QSizeF(*width, *height);
}

// Upright this gives 12240 by 15840 twips, and for the Rova views 14256 by 11016.
QSizeF letterPage(int viewKind)
{
    const double longSide = LetterLongSide * draw::TwipsPerInch;
    if (isUpright(viewKind)) {
        const double height = std::min(longSide, LargestPageTwips);
        return {height * LetterShortSide / LetterLongSide, height};
    }
    const double width = std::min(RovaWidthShare * longSide, LargestPageTwips);
    return {width, width * LetterShortSide / LetterLongSide};
}

} // namespace

QString SheetViewName(int viewKind)
{
    static const std::array<const char*, 7> names = {"TRSFront", "TRSBack",    "HWKFront", "HWKBack",
                                                     "ROVAA",    "ROVAAGraph", "ROVAB"};
    if (viewKind < SheetView::TRSFront || viewKind > SheetView::ROVAB)
        return {};
    // The names must stay in the order of the SheetView numbers, and changing one would lose the
    // sizes stored under it.
    return QString::fromLatin1(names[static_cast<std::size_t>(viewKind - 1)]);
}

QSizeF SizeSheetCanvas(int viewKind, double mainWindowScaleWidth)
{
    // Must come first, since letterPage would treat an unknown kind as a Rova view. A width of
    // 8500 gives a height of 11000.
    if (SheetViewName(viewKind).isEmpty())
        return {mainWindowScaleWidth, mainWindowScaleWidth * LetterLongSide / LetterShortSide};
    return rememberedSize(viewKind).value_or(letterPage(viewKind));
}
