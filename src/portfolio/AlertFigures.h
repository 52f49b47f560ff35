#pragma once

#include "platform/runtime/Variant.h"

#include <optional>

class clsROVACompany;

// The figures the overview's alert grids and the Rova defense and offense reports share,
// so that both pages judge a holding alike.

// 100 x (change - forecast) / |forecast|: over the forecast's magnitude, so that a change
// worse than a negative forecast still comes out negative. None when either figure is
// missing or the forecast is 0.
std::optional<double> DifferenceFromForecast(const rt::Variant& change, const rt::Variant& forecast);
// A forecast of 0, against which no difference means anything.
bool IsZeroForecast(const rt::Variant& forecast);

// The company's own target return when it has one (0 is a target too), otherwise the
// program's RewardThreshold.
double TargetReturnOf(const clsROVACompany& company);
// The company's own target differs from RewardThreshold (shown in blue).
bool HasOwnTarget(const clsROVACompany& company);
