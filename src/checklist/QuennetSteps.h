#pragma once

// The fourteen steps of a check list: which page each fills, its help topic, the control
// that takes the focus, the frame drawn round its section and where the page scrolls,
// and moving between them. No widgets: the window asks and shows.

#include "PageForms.h"

#include <QRectF>

namespace checklist {

enum class QuennetPage { None, Front, Back };

struct StepInfo {
    QuennetPage page;
    int helpId;
    const char* firstControl; // the control's name and index, "" when no control takes the focus
    // The frame round the step's section, in fractions of the page.
    double x1, y1, x2, y2;
    double scrollFraction; // of the page's height
};

constexpr int FirstStep = 1;
constexpr int LastStep = 14;

// The step's row of the table; rt::Error subscript outside 1 to 14.
const StepInfo& Step(int step);

// The frame round the step's section on a page drawn at that rectangle.
QRectF StepFrame(int step, const PageRect& page);

// The scroll bar's position (0 to 8) that brings the step's section into view on a
// canvas of that height showing a page of height pageHeight; halves go to the even.
int ScrollPosition(int step, double pageHeight, double canvasHeight);

// The canvas's top in its frame at that scroll position: 0 at the top, the page's foot
// flush with the frame at 8.
double CanvasTop(int position, double frameInnerHeight, double canvasHeight);

// Where the current step stands and which page form is drawn.
class StepNavigator {
public:
    int current() const { return m_current; }
    int previous() const { return m_previous; }
    QuennetPage pageShown() const { return m_pageShown; }

    // One step on or back, 14 going to 1 and 1 to 14; never refused.
    void next();
    void back();

    // The page form to draw before showing the current step, or None when the one shown
    // is right; the page then counts as shown.
    QuennetPage pageToDraw();
    // After a resize or printing: the form is drawn again at the next show.
    void forgetPage() { m_pageShown = QuennetPage::None; }

private:
    void moveTo(int step);

    int m_current = FirstStep;
    int m_previous = FirstStep;
    QuennetPage m_pageShown = QuennetPage::None;
};

} // namespace checklist
