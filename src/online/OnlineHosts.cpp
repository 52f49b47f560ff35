/*
 * Gives the host of each outside service, taking the built-in name when the setting reads as
 * IniEmpty.
 */
#include "OnlineHosts.h"


#include "frame/Settings.h"

namespace {

QString hostSetting(const QString& key, const QString& fallback)
{
    // Read anew on every call, with nothing kept here. The value is passed on as written, so a
    // scheme or port in it reaches the caller.
    const QString value = GetIniSetting(QStringLiteral("Internet"), key);
    return value == IniEmpty ? fallback : value;
}

} // namespace

QString DataServiceHost()
{
    return hostSetting(QStringLiteral("DataServiceHost"), QStringLiteral("data.harrowgate.com"));
}

QString AmbrelDataHost()
{
    return hostSetting(QStringLiteral("AmbrelDataHost"), QStringLiteral("data.ambrel.org"));
}

QString QuoteServiceHost()
{
    return hostSetting(QStringLiteral("QuoteHost"), QStringLiteral("download.finance.yahoo.com"));
}

QString QuotePagesHost()
{
    return hostSetting(QStringLiteral("QuotePagesHost"), QStringLiteral("finance.yahoo.com"));
}

QString UpdateServiceHost()
{
    return hostSetting(QStringLiteral("UpdateHost"), QStringLiteral("updates.harrowgate.com"));
}
