/*
 * Turns zoom percentages and window measurements into sizes and answers, without keeping state
 * between calls. A typed zoom goes through CheckTypedZoom, and the percentage it accepts can serve
 * PageCanvasSize and PageLinePixels. The canvas size then enters FitWindowToPage as cw and ch,
 * next to the two frame allowances a and b.
 */
#include "PageZoom.h"

#include "study/SheetCanvasSize.h"

#include "platform/runtime/Convert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ShortSideShare = 8.5 / 11.0;
constexpr double FitFrameWidth = 180;
constexpr int TypedZoomMaxLength = 5;

bool isLying(int view)
{
    // Needs the lying views to stay one unbroken run of numbers; a lying view numbered outside it
    // would get an upright page.
    return view >= SheetView::ROVAA && view <= SheetView::ROVAB;
}

QString withPercentSign(const QString& text)
{
    return text.contains(QLatin1Char('%')) ? text : text + QLatin1Char('%');
}

bool tooWide(const WindowFitInputs& in, bool tooTall)
{
    return (tooTall ? in.vw : 0) + in.a + in.cw > in.W;
}

bool tooTall(const WindowFitInputs& in, bool tooWide)
{
    return (tooWide ? in.hh : 0) + in.ch + in.bh + in.b > in.H;
}

} // namespace

QSizeF PageCanvasSize(int view, int percent)
{
    // The cap comes before the short side is derived, so the proportion holds there too: 200 %
    // gives 31680, cut to 30000 by about 23182.
    const double longSide = std::min(std::round(PageLongSideAt100 * percent / 100.0), LargestPageSide);
    const double shortSide = longSide * ShortSideShare;
    return isLying(view) ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
}

int PageLinePixels(int percent, double twipsPerPixel)
{
    // Keeps the division below away from zero. With 15 twips to a pixel, 100 % gives 240 / 15 = 16
    // pixels.
    if (twipsPerPixel <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::lround(PageLineAt100 * percent / 100.0 / twipsPerPixel)));
}

QString TypedZoomRefusal()
{
    return QStringLiteral("Zoom between %1 and %2").arg(TypedZoomMinimum).arg(TypedZoomMaximum);
}

TypedZoomCheck CheckTypedZoom(const QString& typed, int currentZoom)
{
    TypedZoomCheck check;
    const double number = rt::ValOrInfinity(typed);
    // The length counts every character, so "100.25" is refused although its number is in range.
    // The range is tested before rounding: 200.4 is refused, not taken as 200.
    if (typed.size() > TypedZoomMaxLength || number < TypedZoomMinimum || number > TypedZoomMaximum) {
        check.boxText = ZoomText(currentZoom);
        check.refusal = TypedZoomRefusal();
        return check;
    }
    check.accepted = true;
    check.percent = rt::CInt(rt::Variant(number));
    check.changesZoom = check.percent != currentZoom;
    check.boxText = withPercentSign(typed);
    return check;
}

double FitWidthAllowance(double pixelWidth)
{
    return FitFrameWidth + pixelWidth;
}

double FitHeightAllowance(double windowHeight, double windowInnerHeight, double clientAreaHeight,
                          double clientAreaInnerHeight, double pixelHeight)
{
    return windowHeight - windowInnerHeight + clientAreaHeight - clientAreaInnerHeight + pixelHeight;
}

WindowFit FitWindowToPage(const WindowFitInputs& in)
{
    WindowFit fit;
    // The second pass catches a scroll bar that uses up the last room. With W 1000, a 200, cw 790
    // and vw 20, the page fits at 990 until it proves too tall; then 1010 is too wide. With sizes
    // that are not negative, a third pass would change nothing.
    for (int pass = 0; pass < 2; ++pass) {
        fit.tooWide = tooWide(in, fit.tooTall);
        fit.tooTall = tooTall(in, fit.tooWide);
    }
    // Only the two flags are filled in here; width and height stay 0 and must not be applied.
    if (!in.normalState)
        return fit;
    fit.resize = true;
    if (fit.tooWide) {
        fit.width = in.W;
        fit.left = 0;
    } else {
        fit.width = (fit.tooTall ? in.vw : 0) + in.a + in.cw;
        // Never narrower than its tool strip, as far as the main window allows.
        if (in.minimumWidth > fit.width) {
            fit.width = std::min(in.minimumWidth, in.W);
            fit.left = 0;
        }
    }
    if (fit.tooTall) {
        fit.height = in.H;
        fit.top = 0;
    } else {
        fit.height = (fit.tooWide ? in.hh : 0) + in.ch + in.bh + in.b;
    }
    return fit;
}

QString ZoomText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}
