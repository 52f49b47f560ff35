#pragma once

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

#include <optional>

// Study figures are single precision; these convert as the original did.

// Into single precision, with the original's overflow error past its range.
inline float single(double value)
{
    return rt::CSng(rt::Variant(value));
}

// The number a variant holds (Empty counts as 0); none for Null and for text that is no number.
inline std::optional<double> numberOf(const rt::Variant& value)
{
    if (!rt::IsNumeric(value))
        return std::nullopt;
    return rt::CDbl(value);
}

// A judgement input that was made: none for Null and for a value never set.
inline std::optional<double> judgedValue(const rt::Variant& value)
{
    return value.isEmpty() ? std::nullopt : numberOf(value);
}

// A step of a page or evaluation that cannot be computed is skipped; the rest go on.
template <class Step>
void attempt(Step&& step)
{
    try {
        step();
    } catch (const rt::Error&) {
    }
}

// The study stores a current P/E of 0 when the last four quarters hold no EPS to divide
// by; such a P/E, and the relative value built on it, show as "NMF".
inline bool hasCurrentPE(float currentPE)
{
    return currentPE != 0;
}

// Division with the original's error kinds (x/0 and 0/0 raise).
inline double divide(double a, double b)
{
    return rt::Divide(a, b);
}
