#pragma once

#include <QString>

class QObject;

// An object that wants to hear when the cursor has left the window it registered
// with a clsMouseTracker. The window is only compared, never used.
class mouseTrackable {
public:
    virtual ~mouseTrackable() = default;

    // Called with the key and window under which the object was registered.
    virtual void mouseExit(const QString& key, const QObject* window)
    {
        (void)key;
        (void)window;
    }
};
