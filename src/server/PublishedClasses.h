#pragma once

class AutomationEndpoint;

// The classes the server offers other programs besides its entry class: the zip class,
// which they create, and the public classes that no member of any published class
// hands out, so that no client can reach one.
void PublishClasses(AutomationEndpoint& endpoint);
