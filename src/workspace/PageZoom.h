#pragma once

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>

// The arithmetic of the company window's zoom: how large a page is at a zoom, whether a
// zoom typed into the window's zoom box is taken, and how the window sizes itself round
// its page. Pure functions; the window reads its widgets, calls these and applies the
// answers. All lengths are twips.

// ---- the page size ----

// The long side of a page at 100 %: eleven inches.
constexpr double PageLongSideAt100 = 15840;
// The largest side a page ever gets, reached from 190 % on (189 % gives 29938).
constexpr double LargestPageSide = 30000;

// The canvas of a view at a zoom percentage: the long side is 15840 * percent / 100
// rounded to a whole number of twips, at most 30000; the short side is the long side
// times 8.5 / 11, not rounded. The long side is the height on the upright views 1-4
// (the Tressel and Holdwick pages) and the width on the lying views 5-7 (the Rova
// pages); any other view number is taken as upright. The percentage is used as given:
// the callers pass a checked zoom.
QSizeF PageCanvasSize(int view, int percent);

// One line of a page's text at a zoom, in whole pixels (at least 1): a sixth of an inch
// (240 twips) at 100 %, growing with the zoom. The scroll bars' arrow step; a wheel notch
// moves the desktop's wheel lines of it (three by default).
constexpr double PageLineAt100 = 240;
int PageLinePixels(int percent, double twipsPerPixel);

// ---- a zoom typed into the window's zoom box ----

// The range the zoom box takes. Its list runs from 60 % to 160 %, but a typed zoom may go
// up to the zoom dialog's 200 %, and the refusal names the same bounds.
constexpr int TypedZoomMinimum = 60;
constexpr int TypedZoomMaximum = 200;
// A zoom as the zoom box shows it: "85%".
QString ZoomText(int percent);
// The message (default title, OK) that refuses a typed zoom.
QString TypedZoomRefusal();

struct TypedZoomCheck {
    // The text is shorter than six characters and its leading number lies in the range.
    bool accepted = false;
    // The zoom to apply when accepted: the number, halves to even.
    std::int16_t percent = 0;
    // Accepted and not the current zoom: the window applies percent.
    bool changesZoom = false;
    // What the box shows afterwards: the typed text with a "%" appended when it has none,
    // or, when refused, the current zoom followed by "%". The window selects all of it
    // when accepted.
    QString boxText;
    // Empty when accepted; otherwise the message the window shows (TypedZoomRefusal).
    QString refusal;
};

// Commits the text of the zoom box on Enter or when the box loses the focus (and is the
// box's validation, which keeps the focus in the box when refused). The number of the text
// is its leading number ("150%" is 150, "abc" is 0).
TypedZoomCheck CheckTypedZoom(const QString& typed, int currentZoom);

// ---- the window round its page ----

// What fitWindowToPage measures, in twips.
struct WindowFitInputs {
    double a = 0;  // frame allowance across: FitWidthAllowance
    double b = 0;  // frame allowance down: FitHeightAllowance
    double W = 0;  // the main window's inner width
    double H = 0;  // the main window's inner height
    double cw = 0; // the canvas width
    double ch = 0; // the canvas height
    double vw = 0; // the vertical scroll bar's width
    double hh = 0; // the horizontal scroll bar's height
    double bh = 0; // the button bar's height
    // The width that shows every button of the tool strip; 0 for no minimum.
    double minimumWidth = 0;
    // The window is neither minimised nor maximised; only then is it moved and sized.
    bool normalState = true;
};

struct WindowFit {
    bool tooWide = false;
    bool tooTall = false;
    // Whether the window is to be sized at all (it is in the normal state).
    bool resize = false;
    // The new outer width and height of the window (when resize).
    double width = 0;
    double height = 0;
    // A too wide window moves to the left edge 0 and a too tall one to the top edge 0;
    // otherwise the edge stays where it is (no value).
    std::optional<double> left;
    std::optional<double> top;
};

// 180 twips plus one pixel's width.
double FitWidthAllowance(double pixelWidth);
// The window's height less its inner height, plus the client area's height less its
// inner height, plus one pixel's height.
double FitHeightAllowance(double windowHeight, double windowInnerHeight, double clientAreaHeight,
                          double clientAreaInnerHeight, double pixelHeight);

// Too wide when (vw if too tall, else 0) + a + cw exceeds W; too tall when (hh if too
// wide, else 0) + ch + bh + b exceeds H. The two tests run twice in that order (too wide,
// too tall, too wide, too tall), each with the other's latest answer, starting from not
// too tall, so that a scroll bar needed one way is allowed for the other way. A window
// in the normal state then takes the width W at the left edge 0 when too wide, else
// (vw if too tall, else 0) + a + cw; and the height H at the top edge 0 when too tall,
// else (hh if too wide, else 0) + ch + bh + b. A width under minimumWidth grows to it (at
// most W) at the left edge 0, so that the tool strip shows whole.
WindowFit FitWindowToPage(const WindowFitInputs& in);
