#pragma once

#include "platform/draw/Colour.h"

#include <cstdint>

// The seven worksheet views of a company window and what each one needs of the window.
namespace CompanyView {
constexpr int TRSFront = 1;
constexpr int TRSBack = 2;
constexpr int HWKFront = 3;
constexpr int HWKBack = 4;
constexpr int ROVAA = 5;
constexpr int ROVAAGraph = 6;
constexpr int ROVAB = 7;
constexpr int Count = 7;

// The views whose pages the window can draw so far: the two Tressel pages.
bool isOffered(int view);
// Rova pages lie on their side; their zoom sizes the width.
bool isLandscape(int view);
draw::Colour canvasColour(int view);
std::int32_t helpContext(int view);
// The view that "Flip the Page" shows; the view itself when it has no other side.
int flipped(int view);
} // namespace CompanyView
