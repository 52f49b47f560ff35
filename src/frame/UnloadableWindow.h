#pragma once

// A window that can be asked to close. The interfaces through which other areas hold a
// window derive from it virtually, so that one implementation (the document window's)
// answers for all of them.
class UnloadableWindow {
public:
    virtual ~UnloadableWindow() = default;
    // Every request to close: runs the close question; True when the window unloaded,
    // False when it refused.
    virtual bool unload() = 0;
};
