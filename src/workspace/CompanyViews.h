#pragma once

#include "study/SheetCanvasSize.h"

#include "platform/draw/Colour.h"

#include <cstdint>

class clsTRS;

// What each of the company window's seven worksheet views (numbered as SheetView
// numbers them) needs of the window.
namespace CompanyView {
constexpr int Count = SheetView::ROVAB;

// The views whose pages the window can draw: all seven.
bool isOffered(int view);
// Whether the study's view may be shown (and so printed): the Holdwick views need a
// stored company and a finished evaluation; every other offered view may.
bool mayShow(int view, const clsTRS& trs);
// Rova pages lie on their side; their zoom sizes the width.
bool isLandscape(int view);
draw::Colour canvasColour(int view);
std::int32_t helpContext(int view);
// The view that "Flip the Page" shows; the view itself when it has no other side.
int flipped(int view);
} // namespace CompanyView
