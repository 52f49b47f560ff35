/*
 * Turns places on a form's design grid into places on the page and draws them on the canvas. Texts
 * and lines pass through x() and y(), so one set of form tables fits a page rectangle of another
 * size. The canvas keeps the font and pen between calls: text() sets its font first, while line()
 * uses the pen as it stands. The dotted and thick strokes therefore put the pen back to solid and
 * to width 1.
 */
#include "FormPainter.h"

#include "platform/draw/Canvas.h"

namespace checklist {

namespace {

// Pen widths are device pixels: a printer's pixels are far finer than the screen's.
constexpr int ScreenRuleWidth = 3;
constexpr int PrinterRuleWidth = 10;

} // namespace

// The canvas is held by reference and must outlive the painter; the page and grid are copied.
FormPainter::FormPainter(draw::Canvas& canvas, const PageRect& page, const Grid& grid)
    : m_canvas(canvas), m_page(page), m_grid(grid)
{
}

double FormPainter::x(double units) const
{
    // On the back grid, 2975 of 5950 units lands half of W from the left edge.
    return m_page.left + units / m_grid.width * m_page.W;
}

double FormPainter::y(double units) const
{
    return m_page.top + units / m_grid.height * m_page.H;
}

void FormPainter::setFont(const FormFont& font)
{
    m_canvas.setFontName(font.face == Face::Times ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
    m_canvas.setFontSize(static_cast<float>(font.points * m_page.fontScale));
    m_canvas.setFontBold(font.bold);
    m_canvas.setFontItalic(font.italic);
}

void FormPainter::print(const QString& text, double atX, double atY)
{
    m_canvas.setCurrentX(atX);
    m_canvas.setCurrentY(atY);
    m_canvas.printInline(text);
}

void FormPainter::text(const FormText& item)
{
    setFont(item.font);
    print(QString::fromUtf8(item.text), x(item.x), y(item.y));
}

double FormPainter::textWidth(const QString& text) const
{
    return m_canvas.textWidth(text);
}

double FormPainter::textHeight(const QString& text) const
{
    return m_canvas.textHeight(text);
}

void FormPainter::line(const FormLine& l)
{
    m_canvas.line(x(l.x1), y(l.y1), x(l.x2), y(l.y2));
}

void FormPainter::box(double x1, double y1, double x2, double y2)
{
    // Four lines, so that the target's fill is neither used nor changed.
    hline(x1, x2, y1);
    hline(x1, x2, y2);
    line(x1, y1, x1, y2);
    line(x2, y1, x2, y2);
}

void FormPainter::leader(double x1, double x2, double yAt)
{
    m_canvas.setDrawStyle(draw::DrawStyle::Dot);
    hline(x1, x2, yAt);
    m_canvas.setDrawStyle(draw::DrawStyle::Solid);
}

void FormPainter::rule(double x1, double x2, double yAt)
{
    thickStroke(x(x1), y(yAt), x(x2), y(yAt));
}

void FormPainter::thickStroke(double x1, double y1, double x2, double y2)
{
    // The ends are already in the target's units, so only the width depends on the target.
    // Afterwards it becomes 1, whatever it was before.
    m_canvas.setDrawWidth(m_canvas.isPrinter() ? PrinterRuleWidth : ScreenRuleWidth);
    m_canvas.line(x1, y1, x2, y2);
    m_canvas.setDrawWidth(1);
}

} // namespace checklist
