#pragma once

#include <cstdint>

class QPainter;

// Screen capture for other programs; the program itself never calls it.
class clsScreen {
public:
    // Copies the screen area under the window with that handle (its frame included)
    // into the picture at (0, 1). Nothing is copied for a handle that names no window
    // of this program or where the platform cannot read the screen.
    void Capture(std::int32_t control_hWnd, QPainter& picSourceHdc);
};
