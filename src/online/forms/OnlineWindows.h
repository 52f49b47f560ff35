#pragma once

// The windows of the online services behind the gatekeeper and the study: the
// connection check, the price update status, the data-subscription set-up and the
// login of a data service. Unregister undoes it.
void RegisterOnlineWindows();
void UnregisterOnlineWindows();
