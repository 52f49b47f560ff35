/*
 * Builds the entries of the web-links popup and decides what a click on each one does. The tag
 * carries the meaning: "$" ties an item to a company window, "*" marks the place of a ticker, and
 * other text is opened as an address. WebLinkClicked returns an action for the caller to carry out
 * and opens nothing itself.
 */
#include "WebLinksMenu.h"

#include "frame/Settings.h"
#include "frame/TextProcedures.h"

namespace {

const QString InternetSection = QStringLiteral("Internet");
const QString CompanyUrlTag = QStringLiteral("$*");

} // namespace

WebLinkSettings WebLinkSettings::fromIni()
{
    WebLinkSettings settings;
    // Any spelling other than "True", such as "true" or "1", leaves the club hidden.
    settings.showClub = GetIniSetting(InternetSection, QStringLiteral("ShowClub")) == QStringLiteral("True");
    settings.clubName = GetIniSetting(InternetSection, QStringLiteral("ClubName"));
    settings.clubUrl = GetIniSetting(InternetSection, QStringLiteral("ClubURL"));
    settings.brokerUrl = GetIniSetting(InternetSection, QStringLiteral("BrokerURL"));
    return settings;
}

QList<WebLinkItem> BuildWebLinkItems(const WebLinkSettings& settings,
                                     const std::optional<QList<WebLinksService::SearchLink>>& queryLinks)
{
    QList<WebLinkItem> items{
        {QStringLiteral("Manage Web Links"), QString()},
        {QStringLiteral("Harrowgate"), HarrowgateAddress},
        {QStringLiteral("Ambrel"), AmbrelAddress},
        {QStringLiteral("-"), QString()},
    };
    const bool hasBroker = settings.brokerUrl != IniEmpty;
    if (hasBroker || settings.showClub) {
        if (settings.showClub)
            items.append({settings.clubName, settings.clubUrl});
        if (hasBroker)
            items.append({QStringLiteral("Online Broker"), settings.brokerUrl});
        // The "$" lets this separator vanish together with the company items below it when no
        // company window is active.
        items.append({QStringLiteral("-"), QStringLiteral("$")});
    }
    items.append({QStringLiteral("Open Company URL"), CompanyUrlTag});
    if (queryLinks) {
        for (const auto& link : *queryLinks)
            items.append({link.name, link.url});
    }
    return items;
}

bool WebLinkItemVisible(int index, const WebLinkItem& item, bool companyWindowActive)
{
    // The index test comes first, so the four fixed items stay visible whatever their tags hold.
    if (index < FirstBuiltWebLinkItem || !item.tag.contains(QLatin1Char('$')))
        return true;
    return companyWindowActive;
}

WebLinkAction WebLinkClicked(int index, const WebLinkItem& item, const QString& activeTicker)
{
    if (index == 0)
        return {WebLinkAction::ManageWebLinks, {}};
    // Must come before the test for "*", which "$*" would also meet.
    if (item.tag == CompanyUrlTag)
        return {WebLinkAction::OpenCompanyUrl, {}};
    if (item.tag.isEmpty())
        return {};
    if (!item.tag.contains(QLatin1Char('*')))
        return {WebLinkAction::OpenAddress, item.tag};
    // A tag with "*" but no "$" stays visible without a company, so a click can arrive here with
    // no ticker.
    if (activeTicker.isEmpty())
        return {};
    // A ticker "ABC2" is looked up as "ABC".
    const QString address = ExpandTickerUrl(item.tag, StripTrailingDigits(activeTicker));
    if (address.isEmpty())
        return {};
    return {WebLinkAction::OpenAddress, address};
}
