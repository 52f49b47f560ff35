#pragma once

#include "platform/runtime/Convert.h"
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
