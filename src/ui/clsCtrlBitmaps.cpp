#include "clsCtrlBitmaps.h"

clsCtrlBitmaps::clsCtrlBitmaps() = default;
