#pragma once

#include "clsROVACompany.h"

#include "study/LandingZone.h"
#include "ui/clsCanvasRegistration.h"
#include "ui/clsRectangle.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What the trend report reads of its window: the portfolio's value and the value held
// in each size class.
class RovaParent {
public:
    virtual ~RovaParent() = default;
    virtual double TotalValue() const = 0;
    virtual double Small() const = 0;
    virtual double Medium() const = 0;
    virtual double Large() const = 0;
};

// The report set of one Rova window: a canvas registration per report, the column and
// line layout of each page, the page count and current page of each report, the landing
// zones of the headings and bodies with their hit tests, and the sort order of the
// company list. Reports are numbered as the window's views: 0 evaluation page, 1 trend
// report, 3 defense report, 4 offense report (2, the text summary, is the window's own).
class clsRova {
public:
    static constexpr int EvaluationReport = 0;
    static constexpr int TrendReport = 1;
    static constexpr int DefenseReport = 3;
    static constexpr int OffenseReport = 4;
    static constexpr int ZoneCount = 15;

    clsRova();

    clsCanvasRegistration RovaCanvasReg;
    clsCanvasRegistration TrendCanvasReg;
    clsCanvasRegistration DefenseCanvasReg;
    clsCanvasRegistration OffenseCanvasReg;
    clsCanvasRegistration AsciiCanvasReg;
    // The frozen heading of the last filled evaluation, defense or offense page, and of
    // the trend report.
    clsRectangle headerRect;
    clsRectangle TrendRect;
    RovaParent* parentForm = nullptr; // not owned
    QString portName;

    bool isAPortfolio() const { return m_isAPortfolio; }
    void setIsAPortfolio(bool value) { m_isAPortfolio = value; }
    std::int16_t CurrentSortField() const { return m_sortField; }
    void setCurrentSortField(std::int16_t key) { m_sortField = key; }
    std::int16_t CurrentSortOrder() const { return m_sortOrder; }
    void setCurrentSortOrder(std::int16_t order) { m_sortOrder = order; }

    std::int16_t NumPages(int whichpage) const;
    // Also puts the report back on its first page.
    void setNumPages(int whichpage, std::int16_t pages);
    std::int16_t CurrentPage(int SheetSide) const;
    // A page outside 1 to the report's page count is ignored.
    void setCurrentPage(int SheetSide, std::int16_t page);
    // One page back (direction 0 or less) or forward, within the report's pages.
    void turnpage(int whichpage, int direction);

    // Sorts by CurrentSortField and CurrentSortOrder (stable; Nulls first ascending, last
    // descending) and writes both to [RovaSort]. An empty list stays as it is.
    void SortCollection(RovaCompanies& companies) const;

    // The first zone from first to last whose x range holds x; -1 when none.
    int FindZoneColumn(double x, int first, int last) const;
    int FindZone(double x, double y, int first, int last) const;
    void GetLandingZoneCoords(int zone, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2) const;
    std::int16_t ZoneHeight(int whichzone) const;
    // The sort key of the heading column under x (measured from the zone's left edge) in
    // heading zone HighlighterNum; 0 outside the table.
    std::int16_t GetSortConstantFromHighlighterandX(int HighlighterNum, double x) const;
    // The 1-based list position of the row under y in body zone 5, 8, 12 or 15; Empty for
    // any other zone.
    rt::Variant getCompanyFromHighlighterandY(int highlighter, double y) const;

    // The evaluation page: the printed form with its landing zones 1 to 5, then the
    // heading and the companies of the current page, with their marks; sets headerRect.
    // Both draw on the canvas bound to RovaCanvasReg.
    void DrawROVAFRONT();
    void PutDataIntoRova(const RovaCompanies& companies);

    // ---- what the page routines share ----
    // Column boundaries as fractions of the drawing width (boundary 0 is 0).
    const std::vector<double>& columns(int report) const;
    // Heading top, heading middle, heading bottom, body bottom, foot line, as fractions
    // of the drawing height; set afresh and snapped to whole screen pixels by the
    // report's drawing on the canvas now bound to registration.
    const std::array<double, 5>& lines(int report) const;
    void snapLines(int report, const clsCanvasRegistration& registration);
    LandingZone& landingZone(int zone) { return m_zones[static_cast<std::size_t>(zone)]; }
    const LandingZone& landingZone(int zone) const { return m_zones[static_cast<std::size_t>(zone)]; }
    // Sets the frozen-heading rectangle of the report from its drawn heading.
    void setFrozenHeading(int report, const clsCanvasRegistration& registration);
    clsCanvasRegistration& registration(int report);
    const clsCanvasRegistration& registration(int report) const;
    // "No companies are available for ROVA. ..." of a filling routine given no companies.
    static void ShowNoCompanies();

private:
    static std::size_t slot(int report);

    bool m_isAPortfolio = false;
    std::int16_t m_sortField = 0;
    std::int16_t m_sortOrder = 0;
    std::array<std::int16_t, 5> m_pages{};
    std::array<std::int16_t, 5> m_currentPages{};
    std::array<std::vector<double>, 5> m_columns;
    std::array<std::array<double, 5>, 5> m_lines{};
    std::array<LandingZone, ZoneCount + 1> m_zones{};
};
