#pragma once

// The library manager: holds the open stock library. Created after the event bus;
// opening and publishing a library come with its own work.
class clsLibMgr {
public:
    clsLibMgr();
};
