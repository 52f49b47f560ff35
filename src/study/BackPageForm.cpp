/*
 * Draws the empty form from the caption and rule tables, mapping their design units onto the
 * target rectangle through one grid. Captions are printed first, grouped by text style, then the
 * rules in a fixed sequence of pen passes. Each pass changes just part of the pen and inherits the
 * rest from the one before. Colours are left to the caller.
 */
#include "BackPageForm.h"

#include "BackPageFormTables.h"

#include "platform/draw/Canvas.h"

#include <cmath>

using namespace backform;

namespace {

void setTextStyle(draw::Canvas& canvas, int style, float fontScale)
{
    // Styles are numbered from 1, so style 1 is entry 0, and a style of 0 would read outside the
    // table.
    const TextStyle& s = TextStyles()[static_cast<std::size_t>(style - 1)];
    canvas.setFontName(QString::fromLatin1(s.font));
    canvas.setFontSize(std::floor(fontScale * s.size));
    canvas.setFontBold(s.bold);
    canvas.setFontItalic(s.italic);
}

void printCaption(draw::Canvas& canvas, const BackPageGrid& grid, const Caption& caption, bool showLTDebt)
{
    // A caption without a debt text keeps its normal text when the debt row is shown.
    const QString text = QString::fromUtf8(showLTDebt && caption.debtText ? caption.debtText : caption.text);
    // The shift for centred and right-aligned captions uses the current font's width, so the
    // caption's style must already be set.
    double x = grid.x(caption.x);
    if (caption.anchor == Anchor::RightEnd)
        x -= canvas.textWidth(text);
    else if (caption.anchor == Anchor::Centre)
        x -= canvas.textWidth(text) / 2;
    canvas.setCurrentX(x);
    canvas.setCurrentY(grid.y(caption.y));
    canvas.print(text);
}

// Style by style, as the form was always printed.
void printCaptions(draw::Canvas& canvas, const BackPageGrid& grid, float fontScale, bool showLTDebt)
{
    for (int style = 1; style <= TextStyleCount; ++style) {
        setTextStyle(canvas, style, fontScale);
        for (const Caption& caption : Captions())
            if (caption.style == style)
                printCaption(canvas, grid, caption, showLTDebt);
    }
}

void setPen(draw::Canvas& canvas, RulePass pass)
{
    // Thin rules rely on the width 1 set for the hatched boxes, and section 5 rules on the
    // transparent fill set for the thin ones. A pass run alone or out of turn would draw with a
    // leftover pen.
    switch (pass) {
    case RulePass::HatchedBoxes:
        canvas.setDrawWidth(1);
        canvas.setFillStyle(draw::FillStyle::DownwardDiagonal);
        break;
    case RulePass::ThinRules:
        canvas.setFillStyle(draw::FillStyle::Transparent);
        break;
    case RulePass::DottedRule:
        canvas.setDrawStyle(draw::DrawStyle::Dot);
        break;
    case RulePass::Section5Rules:
        canvas.setDrawStyle(draw::DrawStyle::Solid);
        break;
    case RulePass::FractionBars:
        canvas.setDrawWidth(2);
        break;
    case RulePass::HeavyRules:
        canvas.setDrawWidth(3);
        break;
    }
}

void drawRule(draw::Canvas& canvas, const BackPageGrid& grid, const Rule& rule)
{
    const double x1 = grid.x(rule.x1);
    const double y1 = grid.y(rule.y1);
    const double x2 = grid.x(rule.x2);
    const double y2 = grid.y(rule.y2);
    if (rule.box)
        canvas.box(x1, y1, x2, y2);
    else
        canvas.line(x1, y1, x2, y2);
}

void drawRules(draw::Canvas& canvas, const BackPageGrid& grid)
{
    for (RulePass pass : {RulePass::HatchedBoxes, RulePass::ThinRules, RulePass::DottedRule, RulePass::Section5Rules,
                          RulePass::FractionBars, RulePass::HeavyRules}) {
        setPen(canvas, pass);
        for (const Rule& rule : Rules())
            if (rule.pass == pass)
                drawRule(canvas, grid, rule);
    }
}

} // namespace

void DrawTRSBackTemplate(draw::Canvas& canvas, float top, float left, std::int16_t height, std::int16_t width,
                         float fontScale, bool showLTDebt)
{
    // The grid takes left before top, the reverse of this function's parameters.
    const BackPageGrid grid{left, top, static_cast<double>(width), static_cast<double>(height)};
    printCaptions(canvas, grid, fontScale, showLTDebt);
    drawRules(canvas, grid);
}
