#pragma once

#include "PVXScores.h"
#include "clsPVXCompany.h"

#include "ui/clsCanvasRegistration.h"
#include "ui/clsRectangle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class PVXHost;
namespace draw {
class Canvas;
}

// A criteria row's title rectangle in whole sheet twips.
struct PVXZone {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// The drawing rectangle of the last drawing (canvas units), its font scale and half
// the height of the letter "M" in the row-title font.
struct PVXGeometry {
    double L = 0;
    double T = 0;
    double W = 0;
    double H = 0;
    float S = 0;
    double h = 0;
};

// The integer part rounded, halves up: floor(x + 0.5).
std::int32_t RoundedWhole(double x);

// The comparison worksheet of up to five companies: draws the page on the registered
// canvas (a screen picture at any size or the printer), storing every company's value
// of every criterion as it goes, then marks the rows and circles the winners; answers
// the window's hit tests on the row titles and the company headings.
class ClsPVX : public PVXScores {
public:
    ClsPVX();

    // The window that shows the sheet (not owned).
    PVXHost* frmParent = nullptr;
    // Font scale = drawing width / 11510.
    clsCanvasRegistration FrontCanvasReg;
    // The frozen headings: from x 0 to the row titles' right edge and from the heading
    // band's top to row 0's top, each plus one screen pixel.
    clsRectangle headerRect;
    std::array<PVXZone, PVXRowCount> zones{};
    std::int32_t colWidth = 0;
    PVXGeometry geometry;

    // Registers the sheet with the screen margins or the printer with the printer
    // margins of the settings.
    void RegisterCanvas(draw::Canvas* canvas);

    // The page with the hourglass on the main window; the first five companies.
    void draw(const std::vector<clsPVXCompany>& companies);
    void DrawPVXFront(const std::vector<clsPVXCompany>& companies);
    // Before CircleWinners: "X" beside each row not circled, or with weights its digit.
    void CrossOut(bool useWeights);
    // Boxes the winning cells and the headings of the top scorers.
    void CircleWinners(int companyCount);
    // A green box of pen 3 as four lines.
    void DrawBox(draw::Canvas& canvas, double x1, double y1, double x2, double y2) const;

    // The criteria row whose title holds the point (x1 < x <= x2, y1 < y <= y2); -1 for none.
    int FindZone(double x, double y) const;
    // The company column under x, counted from the first column (below 0 left of it).
    int GetCompanyDblClicked(double x) const;
    // The heading under the point, its column in areaType; nothing between headings.
    std::optional<clsRectangle> getCompanyRect(double x, double y) const;

    // The heading band's top in whole twips.
    std::int32_t headingBandTop() const;
    // A company column's left edge.
    double columnLeft(int column) const;

private:
    draw::Canvas* canvas() const;
    void printMark(draw::Canvas& canvas, int row, const QString& mark, double stripTop) const;
};
