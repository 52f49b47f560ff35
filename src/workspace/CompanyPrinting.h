#pragma once

#include "platform/runtime/Variant.h"

#include <array>

// The choices of the company window's print dialog, as the bag carries them.
namespace CompanyPrinting {

constexpr int Pages = 7;
constexpr int MostCopies = 10;

// The page flags the dialog opens with: both pages of the view's worksheet (views 1
// and 2, 3 and 4, 5 and 6), the Rova-B page alone for view 7, none for another view.
std::array<bool, Pages> PreselectedPages(int view);
// "selections" as flags: entry n - 1 for page n, further entries ignored, missing ones
// (or no array at all) not chosen.
std::array<bool, Pages> ChosenPages(const rt::Variant& selections);
rt::Variant SelectionsValue(const std::array<bool, Pages>& pages);
// "Copies", a text or a number, as 1 to 10.
int CopiesOf(const rt::Variant& copies);

} // namespace CompanyPrinting
