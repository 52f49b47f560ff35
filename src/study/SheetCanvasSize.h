#pragma once

#include <QSizeF>
#include <QString>

// The company window's worksheet views, numbered as it numbers them.
namespace SheetView {
constexpr int TRSFront = 1;
constexpr int TRSBack = 2;
constexpr int HWKFront = 3;
constexpr int HWKBack = 4;
constexpr int ROVAA = 5;
constexpr int ROVAAGraph = 6;
constexpr int ROVAB = 7;
} // namespace SheetView

// The name under which a view's size is remembered in [DefaultOpen] (followed by
// "Width" and "Height"); empty for any other kind.
QString SheetViewName(int viewKind);

// A view's canvas size in twips: the size remembered for the view, else a letter page,
// upright 11 inches high for the Tressel and Holdwick views, lying 90 % of 11 inches wide
// for the Rova views. Any other kind takes the main window's inner width and a height of
// 11 / 8.5 of it. A remembered size is used only when both values are whole numbers of
// 1 to 30000 twips, the largest page a view shows.
QSizeF SizeSheetCanvas(int viewKind, double mainWindowScaleWidth);
