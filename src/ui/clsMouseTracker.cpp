#include "clsMouseTracker.h"

clsMouseTracker::clsMouseTracker() = default;
