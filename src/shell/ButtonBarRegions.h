#pragma once

#include <QRect>
#include <QString>

#include <array>

// The hot regions of the main window's button bar, in the order they are registered:
// 0 to 12 on the full bar, 13 on the collapsed strip. Places are in twips on their bar.
struct ButtonBarRegion {
    const char* tag;
    QRect twips;
};

inline constexpr int FullBarRegionCount = 13;
inline constexpr int CollapsedStripRegion = 13;
inline constexpr int RetrieveRegion = 3;

const std::array<ButtonBarRegion, 14>& ButtonBarRegions();

// The string-table text of the region's tooltip (texts 20 to 33); empty past them.
QString ButtonBarToolTip(int region);

// Sizes of the bar's pictures, in pixels.
inline constexpr int FullBarWidthPx = 730;
inline constexpr int FullBarHeightPx = 53;
inline constexpr int CollapsedStripWidthPx = 733;
inline constexpr int CollapsedStripHeightPx = 13;
inline constexpr int LogoWidthPx = 56;
inline constexpr int LogoHeightPx = 53;
inline constexpr int LogoFrameCount = 15;
inline constexpr int LogoFrameWidthPx = 56;
inline constexpr int LogoFrameHeightPx = 49;

// The busy logo shows every second frame: 0, 2, ..., 14 and again from 0.
int NextLogoFrame(int frame);
// Where the animation copies a frame from in the strip of all frames, in pixels.
QRect LogoFrameSource(int frame);
