/*
 * Keeps a constant table with one row per step and answers questions about it: Step() checks the
 * number and hands back the row, and StepFrame and ScrollPosition turn that row's fractions into
 * canvas places. StepNavigator moves round the steps and remembers which page form is drawn, so
 * the caller moves first, then asks pageToDraw, and draws a form when the answer is not None.
 */
#include "QuennetSteps.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <algorithm>

namespace checklist {

namespace {

using enum QuennetPage;

constexpr StepInfo Steps[LastStep] = {
    {Front, 3801, "txtName", .52, .01007557, .9827288, .1624685, .01007557},
    {Front, 3802, "txtSales(1)", .01381693, .2115869, .7858377, .26, .2115869},
    {Front, 3802, "txtSales(6)", .01381693, .2997481, .7858377, .3564232, .4},
    {Front, 3803, "txtEPS(1)", .01381693, .597, .7858377, .647, .597},
    {Front, 3803, "txtEPS(6)", .01381693, .695, .7858377, .745, .92},
    {Front, 3804, "txtGrowthDiff", .01381693, .84, .99, .99, .95},
    {Back, 3805, "ckReason(0)", .01381693, .0115869, .8858377, .153, .0115869},
    {Back, 3806, "rGrowth", .01381693, .153, .8858377, .19, .0115869},
    {Back, 3807, "txtPrice", .01381693, .232, .8858377, .255, .232},
    {Back, 3808, "txtData(0)", .08067227, .2617284, .6689076, .4246913, .2617284},
    {Back, 3809, "", .08067227, .5, .99, .655, .6},
    {Back, 3810, "", .08067227, .5, .99, .655, .6},
    {Back, 3811, "", .08067227, .655, .99, .78, .7},
    {Back, 3812, "", .08067227, .815, .99, .94, 1},
};

} // namespace

const StepInfo& Step(int step)
{
    if (step < FirstStep || step > LastStep)
        throw rt::Error::subscript();
    return Steps[step - 1];
}

QRectF StepFrame(int step, const PageRect& page)
{
    const StepInfo& s = Step(step);
    return QRectF(QPointF(page.x(s.x1), page.y(s.y1)), QPointF(page.x(s.x2), page.y(s.y2)));
}

int ScrollPosition(int step, double pageHeight, double canvasHeight)
{
    const double a = Step(step).scrollFraction * pageHeight;
    // A canvas too small to give a step of at least one unit answers 0, which also keeps the
    // division below from a zero divisor. Step 5 with page and canvas both 1000 high: 920 / 125 =
    // 7.36, so position 7.
    const double n = rt::RoundHalfEven(canvasHeight / 8);
    if (n <= 0)
        return 0;
    return std::clamp(static_cast<int>(rt::RoundHalfEven(a / n)), 0, 8);
}

double CanvasTop(int position, double frameInnerHeight, double canvasHeight)
{
    // With a frame of 400 and a canvas of 1000, position 4 gives -600 / 8 * 4 = -300.
    return rt::RoundHalfEven(frameInnerHeight - canvasHeight) / 8 * position;
}

void StepNavigator::next()
{
    moveTo(m_current == LastStep ? FirstStep : m_current + 1);
}

void StepNavigator::back()
{
    moveTo(m_current == FirstStep ? LastStep : m_current - 1);
}

void StepNavigator::moveTo(int step)
{
    m_previous = m_current;
    m_current = step;
}

QuennetPage StepNavigator::pageToDraw()
{
    const QuennetPage wanted = Step(m_current).page;
    if (wanted == m_pageShown)
        return None;
    m_pageShown = wanted;
    return wanted;
}

} // namespace checklist
