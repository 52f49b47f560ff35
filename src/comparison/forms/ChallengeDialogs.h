#pragma once

#include <QtGlobal>

#include <cstdint>
#include <memory>

class QWidget;
class clsCollector;

// The start of a challenge of the holding up to the choice of the challenger: the
// challenge collector, the parameters dialog, then the candidate list. The collector
// after OK in both; nullptr after a Cancel in either (or for an unknown holding).
std::shared_ptr<clsCollector> ChooseChallenge(std::int32_t holdingID, QWidget* parent = nullptr);
