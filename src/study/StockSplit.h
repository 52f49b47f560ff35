#pragma once

#include <optional>

// A stock split divides every stored per-share figure of a company by the ratio (new
// shares per old share) and multiplies every share count by it (clsTRS::splitstock).

// The ratio "from To to" as the split takes it, single precision; none unless both
// numbers are above 0 and the ratio is a finite single above 0. A zero, negative or
// infinite ratio would corrupt every figure of the company in one commit.
std::optional<float> SplitRatio(double from, double to);

// Whether the split takes that ratio.
bool IsSplitRatio(float ratio);
