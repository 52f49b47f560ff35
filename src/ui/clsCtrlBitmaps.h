#pragma once

// The check-box and radio-button pictures that the graphic controls share. The
// pictures come with those controls.
class clsCtrlBitmaps {
public:
    clsCtrlBitmaps();
};
