/*
 * Works out where the stock library panel's blocks stand and how its divider moves. One number,
 * the upper splitter line's position, describes both lines, since the lower one stands a fixed
 * distance below it. ArrangeBlocks checks no range itself, so a stored divider should pass through
 * CheckedDivider first. During a drag, LineNear picks the line, LineInRange limits it and
 * DividerAfterDrag turns the drop position back into a divider.
 */
#include "StockLibraryLayout.h"

#include "frame/Settings.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <cmath>
#include <cstdlib>

namespace stocklib {

namespace {

const QString Section = QStringLiteral("StockLibrary");
const QString DividerKey = QStringLiteral("DividingLine1");
constexpr int RoomBelowDivider = 3200;
constexpr int NearTop = 1710;
constexpr int NearBottom = 3420;

} // namespace

int StoredDivider()
{
    const QString stored = GetIniSetting(Section, DividerKey);
    if (!rt::IsNumeric(stored))
        return 0;
    try {
        // CInt throws past the 16-bit range; the 0 returned then makes CheckedDivider choose the
        // middle.
        return rt::CInt(rt::Variant(stored));
    } catch (const rt::Error&) {
        return 0;
    }
}

void storeDivider(int divider)
{
    PutIniSetting(Section, DividerKey, QString::number(divider));
}

int CheckedDivider(int divider, int innerHeight)
{
    // Widened so that a huge divider cannot overflow the sum. Divider 5000 in height 8000 needs
    // 8200, so the result is 4000.
    if (divider <= 0 || static_cast<long long>(divider) + RoomBelowDivider > innerHeight)
        return static_cast<int>(std::lround(innerHeight / 2.0));
    return divider;
}

int LowerLine(int divider)
{
    return divider + GuideDistance;
}

SplitterLine LineNear(int y, int divider)
{
    if (std::abs(y - divider) <= SplitterBand)
        return SplitterLine::Upper;
    if (std::abs(y - LowerLine(divider)) <= SplitterBand)
        return SplitterLine::Lower;
    return SplitterLine::None;
}

bool LineInRange(SplitterLine line, int y, int windowHeight)
{
    switch (line) {
    case SplitterLine::Upper:
        return y > NearTop && y < windowHeight - NearBottom;
    case SplitterLine::Lower:
        return y > NearBottom && y < windowHeight - NearTop;
    case SplitterLine::None:
        break;
    }
    return false;
}

int DividerAfterDrag(SplitterLine line, int ghostTop)
{
    // A lower line dropped at 5275 gives 5275 - 1275 = 4000.
    return line == SplitterLine::Lower ? ghostTop - GuideDistance : ghostTop;
}

PanelBlocks ArrangeBlocks(int divider, int innerHeight)
{
    PanelBlocks blocks;
    // Divider 4000 gives a company block 3400 high, the portfolio block at 3460 and the holdings
    // at 5665.
    blocks.companyBlockHeight = divider - GuideLine1 - Inset;
    blocks.portBlockTop = divider - GuideLine1;
    blocks.holdingsBlockTop = blocks.portBlockTop + PortTitleHeight;
    blocks.holdingsBlockHeight = innerHeight - blocks.holdingsBlockTop - Inset - TwipsPerPixelY;
    return blocks;
}

QRegion WindowRegion(QSize windowPixels, QSize tabPixels)
{
    const QRegion whole(0, 0, windowPixels.width(), windowPixels.height());
    const int belowTabLeft = windowPixels.width() - tabPixels.width();
    const QRegion belowTab(belowTabLeft, tabPixels.height(), tabPixels.width(),
                           windowPixels.height() - tabPixels.height());
    return whole.subtracted(belowTab);
}

} // namespace stocklib
