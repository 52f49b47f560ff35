#pragma once

namespace forms {

// The hourglass over the whole program. Turning it on twice needs one off; off while
// it is off does nothing.
void SetBusyCursor(bool on);
bool BusyCursorShown();

} // namespace forms
