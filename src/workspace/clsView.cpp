/*
 * Maps a view number to the stem of its settings keys, and keeps the page's place as whole twips
 * with two 16-bit scroll values.
 */
#include "clsView.h"

#include <array>
#include <cmath>

QString clsView::viewName() const
{
    // The window's own names; the page-size keys spell view 6 "ROVAAGraph" and compare
    // without regard to case.
    static const std::array<const char*, 7> names = {"TRSFront", "TRSBack",    "HWKFront", "HWKBack",
                                                     "ROVAA",    "ROVAAGRAPH", "ROVAB"};
    // The initial type 0 falls out here with an empty name; view 1 is names[0].
    if (m_viewType < 1 || m_viewType > static_cast<std::int32_t>(names.size()))
        return {};
    return QString::fromLatin1(names[static_cast<std::size_t>(m_viewType - 1)]);
}

void clsView::saveState(const QRectF& canvasTwips, int verticalValue, int horizontalValue)
{
    // Halves round away from zero: 10.5 becomes 11 and -10.5 becomes -11.
    const auto whole = [](double twips) { return static_cast<int>(std::lround(twips)); };
    m_canvasRect = QRect(whole(canvasTwips.left()), whole(canvasTwips.top()), whole(canvasTwips.width()),
                         whole(canvasTwips.height()));
    m_vertical = static_cast<std::int16_t>(verticalValue);
    m_horizontal = static_cast<std::int16_t>(horizontalValue);
}
