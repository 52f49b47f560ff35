#pragma once

#include "clsRedFlag.h"

#include <cstdint>
#include <memory>

class clsTRS;

// The caution flags of the judgement audit, beside clsTRS::getYellowFlags.

// A new flag with the id, appended to the collection.
std::shared_ptr<clsRedFlag> addRedFlag(RedFlagCollection& collection, std::int16_t id);

// The growth a company should at least show, as a fraction, by the size of its last
// fiscal year's sales (in millions): 0.20 up to 50, 0.12 up to 400, 0.095 up to 4000,
// 0.07 above.
double GrowthThreshold(clsTRS& trs);
