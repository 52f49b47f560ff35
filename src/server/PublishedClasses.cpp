/*
 * Registers one class with a factory that makes a new object on each call, and four more by name
 * alone.
 */
#include "PublishedClasses.h"

#include "exchange/ZipSupportObject.h"
#include "frame/AutomationEndpoint.h"

#include <memory>

void PublishClasses(AutomationEndpoint& endpoint)
{
    endpoint.publish(QStringLiteral("clsZipSupport"), [] { return std::make_unique<ZipSupportObject>(); });
    for (const char* name : {"clsFileFinder", "clsFindReceiver", "clsScreen", "clsTask"})
        endpoint.publish(QString::fromLatin1(name));
}
