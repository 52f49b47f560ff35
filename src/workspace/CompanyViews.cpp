/*
 * Answers questions about a worksheet view from one constant table, indexed by the view number
 * less one. For a number outside the table facts gives null, and its callers fall back to
 * portrait, white, help 0 or the same view. Only mayShow also looks at the study.
 */
#include "CompanyViews.h"

#include "study/clsTRS.h"

#include <array>

namespace CompanyView {

namespace {

using namespace SheetView;

constexpr draw::Colour RovaGreen = 0x008080;

struct ViewFacts {
    bool landscape;
    draw::Colour colour;
    std::int32_t help;
    int other;
};

// Rows must stay in view order. The last field is the view on the other side: fronts and backs
// name each other, and ROVAB names itself, so flipping it changes nothing.
constexpr std::array<ViewFacts, Count> Facts = {{
    {false, draw::White, 1002, TRSBack},
    {false, draw::White, 345, TRSFront},
    {false, draw::White, 8100, HWKBack},
    {false, draw::White, 8100, HWKFront},
    {true, RovaGreen, 9001, ROVAAGraph},
    {true, draw::White, 9003, ROVAA},
    {true, RovaGreen, 15000, ROVAB},
}};

const ViewFacts* facts(int view)
{
    if (view < 1 || view > Count)
        return nullptr;
    return &Facts[static_cast<std::size_t>(view - 1)];
}

} // namespace

bool isOffered(int view)
{
    return view >= SheetView::TRSFront && view <= SheetView::ROVAB;
}

bool mayShow(int view, const clsTRS& trs)
{
    if (!isOffered(view))
        return false;
    if (view != SheetView::HWKFront && view != SheetView::HWKBack)
        return true;
    // Reached only for the two Holdwick views.
    return trs.TRSDataLoadSource() != clsTRS::New && trs.StockStudyDone;
}

bool isLandscape(int view)
{
    const ViewFacts* f = facts(view);
    return f && f->landscape;
}

draw::Colour canvasColour(int view)
{
    const ViewFacts* f = facts(view);
    return f ? f->colour : draw::White;
}

std::int32_t helpContext(int view)
{
    const ViewFacts* f = facts(view);
    return f ? f->help : 0;
}

int flipped(int view)
{
    const ViewFacts* f = facts(view);
    if (!f || !isOffered(f->other))
        return view;
    return f->other;
}

} // namespace CompanyView
