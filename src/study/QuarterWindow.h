#pragma once

#include "QuarterCollection.h"

#include <cstdint>

// How a study's eight visible quarters follow its last quarter of data. The visible
// window is positions FirstQuarterPos to FirstQuarterPos + 7; its last is that quarter.

// An empty collection: eight new records ending with the last quarter, oldest first.
void BuildQuarterWindow(QuarterCollection& quarters, std::int32_t companyId, int lastYear, int lastQuarter);

// A stored company: the window moves over the records it has, and new records are
// added at the end (later) or in front (earlier or the same date) where it reaches
// past them. Answers the new FirstQuarterPos.
std::int16_t SlideQuarterWindow(QuarterCollection& quarters, std::int32_t companyId, int lastYear,
                                int lastQuarter, bool later);

// A new company or one being parsed: the first eight records keep their figures and
// positions and take the labels of the eight quarters ending with the last quarter.
// Relabelling runs in the direction of the move, so that no two records share a key.
void RelabelQuarterWindow(QuarterCollection& quarters, int lastYear, int lastQuarter, bool later);
