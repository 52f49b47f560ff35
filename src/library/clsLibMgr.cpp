#include "clsLibMgr.h"

clsLibMgr::clsLibMgr() = default;
