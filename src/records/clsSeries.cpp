/*
 * Keeps a fixed set of chart values and tells which of them can be drawn. A slot's present and
 * outlier marks are independent, so a new value does not lift an outlier mark. Slot numbers
 * outside 0 to 9 throw a subscript error.
 */
#include "clsSeries.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

std::size_t clsSeries::checked(int slot)
{
    if (slot < 0 || slot >= NumSlots)
        throw rt::Error::subscript();
    return static_cast<std::size_t>(slot);
}

void clsSeries::setDataValue(int slot, const rt::Variant& value)
{
    Slot& s = at(slot);
    if (!value.isNull() && rt::IsNumeric(value)) {
        s.value = rt::CDbl(value);
        s.present = true;
    } else {
        s.present = false;
    }
}

double clsSeries::DataValue(int slot) const { return at(slot).value; }
bool clsSeries::isNull(int slot) const { return !at(slot).present; }
bool clsSeries::Outlier(int slot) const { return at(slot).outlier; }
void clsSeries::setOutlier(int slot, bool on) { at(slot).outlier = on; }
bool clsSeries::PointOkToPlot(int slot) const { return at(slot).present && !at(slot).outlier; }

// Outliers count here as well. Without a matching value the starting limits come back, so Max
// stays below 0.
clsRange clsSeries::getDataRange(bool ignoreNegative) const
{
    clsRange r;
    r.initRange(clsRange::NoDataMin, clsRange::NoDataMax);
    for (const Slot& s : m_slots) {
        if (s.present && (!ignoreNegative || s.value > 0))
            r.include(s.value);
    }
    return r;
}
