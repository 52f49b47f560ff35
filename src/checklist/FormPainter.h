#pragma once

// What the two page forms share: a painter that places the items of a form's design
// grid on the page rectangle. Internal to the page forms.

#include "PageForms.h"

#include <QString>

namespace draw {
class Canvas;
}

namespace checklist {

// A page's design grid: width units across W, height units down H; its font scale is W
// over the divisor.
struct Grid {
    double width;
    double height;
    double fontDivisor;
};

constexpr Grid FrontGrid{5790, 3970, 8685};
constexpr Grid BackGrid{5950, 4050, 8925};

enum class Face { Times, Arial };

struct FormFont {
    Face face;
    double points;
    bool bold = false;
    bool italic = false;
};

// A text with the top left corner of its first character at (x, y), in grid units.
struct FormText {
    const char* text; // UTF-8
    FormFont font;
    double x;
    double y;
};

// A ruled line in grid units.
struct FormLine {
    double x1;
    double y1;
    double x2;
    double y2;
};

class FormPainter {
public:
    FormPainter(draw::Canvas& canvas, const PageRect& page, const Grid& grid);

    // Grid units to the target's units.
    double x(double units) const;
    double y(double units) const;

    void setFont(const FormFont& font);
    // At the place, in the current font.
    void print(const QString& text, double x, double y);
    void text(const FormText& item);
    template <typename Items> void texts(const Items& items)
    {
        for (const FormText& item : items)
            text(item);
    }
    // Width and height of a text in the current font, in the target's units.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    void line(const FormLine& l);
    template <typename Items> void lines(const Items& items)
    {
        for (const FormLine& l : items)
            line(l);
    }
    void line(double x1, double y1, double x2, double y2) { line(FormLine{x1, y1, x2, y2}); }
    void hline(double x1, double x2, double yAt) { line(FormLine{x1, yAt, x2, yAt}); }
    void box(double x1, double y1, double x2, double y2);
    // A dotted line; the pen is solid again afterwards.
    void leader(double x1, double x2, double yAt);
    // A section rule: thick, and thicker on the printer.
    void rule(double x1, double x2, double yAt);
    // Thick as a rule, in the target's units from (x1, y1) to (x2, y2).
    void thickStroke(double x1, double y1, double x2, double y2);

    draw::Canvas& canvas() { return m_canvas; }
    const PageRect& page() const { return m_page; }

private:
    draw::Canvas& m_canvas;
    PageRect m_page;
    Grid m_grid;
};

void DrawFrontForm(FormPainter& form);
void DrawBackForm(FormPainter& form);

} // namespace checklist
