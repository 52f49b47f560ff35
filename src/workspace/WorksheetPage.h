#pragma once

#include "study/LandingZone.h"

#include "ui/clsCanvasRegistration.h"

#include "platform/draw/Colour.h"
#include "platform/runtime/Date.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsTRS;
namespace draw {
class Canvas;
}

class WorksheetPage;

// A section editor window as a worksheet holds it: the window lives above the worksheets,
// which reach it only through this.
class SectionEditor {
public:
    virtual ~SectionEditor() = default;
    // Binds the worksheet's study on the first call; later calls map the rows again.
    virtual void registerWith(WorksheetPage& page) = 0;
    virtual void showModal() = 0;
    // Something was typed since the window was shown.
    virtual bool changed() const = 0;
    // The window let itself go when it closed.
    virtual bool unloaded() const = 0;
};

// What a worksheet asks of the company window that hosts it.
class WorksheetHost {
public:
    virtual ~WorksheetHost() = default;
    // The section editor of the page, or none where the host offers no windows.
    virtual std::unique_ptr<SectionEditor> newSectionEditor(WorksheetPage& /*page*/) { return nullptr; }
    // The window's Options item "Use Future Earnings".
    virtual bool UseFutureEarnings() const = 0;
    virtual void setBlnDirty(bool dirty) = 0;
};

// What the Holdwick and Rova worksheets share: the host window and study they draw for,
// the registrations through which the host hands them a screen picture or the printer,
// and the hot rectangles of the page as last drawn.
class WorksheetPage {
public:
    WorksheetPage(std::int32_t frontFontScaleFactor, std::int32_t backFontScaleFactor, int zoneCount);
    virtual ~WorksheetPage() = default;
    WorksheetPage(const WorksheetPage&) = delete;
    WorksheetPage& operator=(const WorksheetPage&) = delete;

    // Neither is owned; each call replaces the earlier ones.
    void register_(WorksheetHost* host, clsTRS* study);

    WorksheetHost* parentForm = nullptr;
    clsTRS* trs = nullptr;
    clsCanvasRegistration FrontCanvasReg;
    clsCanvasRegistration BackCanvasReg;

    // The first zone from first to last (1-based) with x1 < x <= x2 and y1 < y <= y2;
    // -1 for none or an empty range.
    std::int16_t FindZone(std::int32_t x, std::int32_t y, std::int16_t first, std::int16_t last) const;
    // All 0 for a zone the page does not have.
    void GetLandingZoneCoords(int zone, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                              std::int16_t& y2) const;
    LandingZone zone(int number) const;
    // The zone's status box on the front canvas, as its kind and the highlighter setting ask.
    void drawBoxAroundLandingZone(int zoneNum);

    // The section editor, created on first use and shown modally; the worksheets without
    // one do nothing. True when something was typed into it.
    virtual bool edit() { return false; }
    // A later edit builds the editor afresh.
    virtual void UnloadForm() { m_editor.reset(); }

protected:
    bool showSectionEditor();
    void setZone(int number, double x1, double y1, double x2, double y2, std::int16_t kind);
    // The printer's footer, centred on the page, its top at y.
    void drawFooter(draw::Canvas& canvas, const clsRectangle& rect, float fontScale, double top) const;

private:
    std::vector<LandingZone> m_zones; // slot 0 unused
    std::unique_ptr<SectionEditor> m_editor;
};

// The footer line of a printed worksheet page.
QString WorksheetFooterText(const QString& preparer, rt::Date now);

// Helpers for the page routines: Int(points * scale) (never below 1), and a text placed
// by its left end or centre.
namespace worksheet_page {
void setFont(draw::Canvas& canvas, const QString& name, double points, float scale, bool bold = false,
             bool italic = false);
void printAt(draw::Canvas& canvas, const QString& text, double x, double y);
void printCentred(draw::Canvas& canvas, const QString& text, double centre, double y);
void useTwipsScale(draw::Canvas& canvas);

// A registration's drawing rectangle and font scale: positions as fractions of it.
struct Frame {
    draw::Canvas& canvas;
    double x1, y1, W, H;
    float s;

    double x(double f) const { return x1 + f * W; }
    double y(double f) const { return y1 + f * H; }
};
Frame frameOf(const clsCanvasRegistration& registration);
} // namespace worksheet_page
