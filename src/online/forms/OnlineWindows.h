#pragma once

// The windows of the online services behind the gatekeeper and the study: the
// connection check and the price update status. Unregister undoes it.
void RegisterOnlineWindows();
void UnregisterOnlineWindows();
