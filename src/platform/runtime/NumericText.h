#pragma once

#include "Decimal.h"

#include <QStringView>

#include <optional>

namespace rt::detail {

// The IsNumeric grammar (see Convert.h); nullopt when the text is no number.
std::optional<Decimal> parseNumber(QStringView text);
// The leading numeric value as Val reads it.
Decimal leadingNumber(QStringView text);

} // namespace rt::detail
