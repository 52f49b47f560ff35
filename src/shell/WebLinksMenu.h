#pragma once

#include "frame/Settings.h"
#include "frame/WebLinksService.h"

#include <QList>
#include <QString>

#include <optional>

// The items of the main window's web-links popup and what a click on one does.
// The first four are fixed ("Manage Web Links", "Harrowgate", "Ambrel", a separator);
// the rest are rebuilt from the settings and the query links.
struct WebLinkItem {
    QString caption; // "-" for a separator
    QString tag;
};

inline constexpr int FirstBuiltWebLinkItem = 4;

inline const QString HarrowgateAddress = QStringLiteral("https://www.harrowgate.com/");
inline const QString AmbrelAddress = QStringLiteral("https://www.ambrel.org/");

// [Internet] ShowClub, ClubName, ClubURL and BrokerURL.
struct WebLinkSettings {
    bool showClub = false;
    QString clubName;
    QString clubUrl;
    QString brokerUrl = IniEmpty;
    static WebLinkSettings fromIni();
};

// The whole popup in order. Without query links (the database did not open) the
// popup ends in "Open Company URL".
QList<WebLinkItem> BuildWebLinkItems(const WebLinkSettings& settings,
                                     const std::optional<QList<WebLinksService::SearchLink>>& queryLinks);

// Built items whose tag holds "$" need a company: shown only while a company window
// is the active window. The fixed items are always shown.
bool WebLinkItemVisible(int index, const WebLinkItem& item, bool companyWindowActive);

struct WebLinkAction {
    enum Kind { ManageWebLinks, OpenCompanyUrl, OpenAddress, Nothing };
    Kind kind = Nothing;
    QString address;
};

// Item 0 manages the links; "$*" opens the active company's own link; a tag with "*"
// takes the active company's ticker (trailing digits removed) and opens nothing
// without one or when the address does not expand; any other tag opens as it is.
WebLinkAction WebLinkClicked(int index, const WebLinkItem& item, const QString& activeTicker);
