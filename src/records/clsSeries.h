#pragma once

#include "clsRange.h"

#include "platform/runtime/Variant.h"

#include <array>

// Ten values of a chart series, each with a present mark and an outlier mark.
class clsSeries {
public:
    static constexpr int NumSlots = 10;

    // A numeric value is stored and marks the slot present; anything else (Null
    // included) marks it absent and keeps the stored number.
    void setDataValue(int slot, const rt::Variant& value);
    double DataValue(int slot) const;
    bool isNull(int slot) const;
    bool Outlier(int slot) const;
    void setOutlier(int slot, bool on);
    bool PointOkToPlot(int slot) const;
    // The present values; with ignoreNegative only those above 0.
    clsRange getDataRange(bool ignoreNegative = false) const;

private:
    struct Slot {
        double value = 0;
        bool present = false;
        bool outlier = false;
    };
    const Slot& at(int slot) const { return m_slots[checked(slot)]; }
    Slot& at(int slot) { return m_slots[checked(slot)]; }
    static std::size_t checked(int slot);

    std::array<Slot, NumSlots> m_slots{};
};
