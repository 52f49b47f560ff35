#pragma once

#include <QRegion>
#include <QSize>

#include <cstdint>

// The stock library panel's geometry, in twips unless a name says pixels: the design
// sizes, where the divider may stand, and the window's shape (its body with the tab
// standing out at the top right).
namespace stocklib {

constexpr int PanelWidth = 5310;
constexpr int TabWidth = 195;
constexpr int TabHeight = 780;
constexpr int Inset = 60;               // the frame of edges round the blocks
constexpr int CompanyTitleHeight = 600;
constexpr int PortTitleHeight = 2205;   // the portfolio title picture
constexpr int CompanyToolbarTop = 15;
constexpr int ToolbarHeight = 390;
constexpr int GuideLine1 = 540;         // the divider runs along it
constexpr int SelectorTop = 855;
constexpr int PortToolbarTop = 1275;
constexpr int GuideLine2 = 1815;        // the lower splitter line
constexpr int GuideDistance = GuideLine2 - GuideLine1;
constexpr int SplitterBand = 60;        // how near a line the pointer grabs it
constexpr int GhostBarHeight = 75;

// [StockLibrary] DividingLine1, when numeric; 0 when not.
int StoredDivider();
void storeDivider(int divider);

// The divider, or half the inner height when it is 0 or less or leaves less than 3200
// twips below it.
int CheckedDivider(int divider, int innerHeight);
int LowerLine(int divider);

enum class SplitterLine { None, Upper, Lower };
// The line a press at y grabs: the upper one first.
SplitterLine LineNear(int y, int divider);
// Whether a dragged line may stand at y in a window of that height.
bool LineInRange(SplitterLine line, int y, int windowHeight);
// The divider once the dragged line is dropped with the ghost bar's top at y.
int DividerAfterDrag(SplitterLine line, int ghostTop);

// Where the blocks stand for a divider, in a window of that inner height.
struct PanelBlocks {
    int companyBlockHeight = 0;
    int portBlockTop = 0;
    int holdingsBlockTop = 0;
    int holdingsBlockHeight = 0;
};
PanelBlocks ArrangeBlocks(int divider, int innerHeight);

// The window's shape in pixels: the whole window less the part below the tab.
QRegion WindowRegion(QSize windowPixels, QSize tabPixels);

} // namespace stocklib
