#pragma once

// Tells owner-drawn controls when the cursor has left them. The polling and the
// registered controls come with the owner-drawn controls.
class clsMouseTracker {
public:
    clsMouseTracker();
};
