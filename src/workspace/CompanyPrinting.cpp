/*
 * Translates between page flags and the values that the print dialog exchanges. PreselectedPages
 * starts from the view on screen, SelectionsValue packs flags into a variant array, and
 * ChosenPages and CopiesOf turn loosely typed answers back into bounded ones.
 */
#include "CompanyPrinting.h"

#include "platform/runtime/Convert.h"

#include <algorithm>

namespace CompanyPrinting {

std::array<bool, Pages> PreselectedPages(int view)
{
    std::array<bool, Pages> pages{};
    if (view < 1 || view > Pages)
        return pages;
    // An odd view starts its pair: view 4 gives first 3 and last 4.
    const int first = view == Pages ? Pages : (view % 2 == 1 ? view : view - 1);
    const int last = view == Pages ? Pages : first + 1;
    for (int page = first; page <= last; ++page)
        pages[static_cast<std::size_t>(page - 1)] = true;
    return pages;
}

std::array<bool, Pages> ChosenPages(const rt::Variant& selections)
{
    std::array<bool, Pages> chosen{};
    if (!selections.isArray())
        return chosen;
    const rt::VariantArray& flags = selections.array();
    for (std::size_t i = 0; i < chosen.size() && i < flags.size(); ++i)
        chosen[i] = !flags[i].isNull() && !flags[i].isEmpty() && rt::CBool(flags[i]);
    return chosen;
}

rt::Variant SelectionsValue(const std::array<bool, Pages>& pages)
{
    rt::VariantArray flags;
    for (bool page : pages)
        flags.push_back(rt::Variant(page));
    return rt::Variant(std::move(flags));
}

int CopiesOf(const rt::Variant& copies)
{
    // Clamping comes before the cast, which keeps a huge number within int: 25 becomes 10, and 0
    // becomes 1.
    const double n = copies.isNull() || copies.isEmpty() ? 1 : rt::Val(rt::CStr(copies));
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(MostCopies)));
}

} // namespace CompanyPrinting
