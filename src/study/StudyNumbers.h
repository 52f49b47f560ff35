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

// Division with the original's error kinds (x/0 and 0/0 raise).
inline double divide(double a, double b)
{
    return rt::Divide(a, b);
}
