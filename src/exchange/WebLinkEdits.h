#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The edits behind the web-links windows, over the open web-links database (UrlDb.h):
// the checks of one link's entries, its address, its deletion, the tab a link belongs
// on and whether an address may be opened. Names and ids go in as bound values.

namespace weblinks {

enum class Tab { Companies = 0, Favorites = 1 };

inline constexpr std::int32_t CompaniesHelpId = 1020;
inline constexpr std::int32_t FavoritesHelpId = 1021;
std::int32_t WindowHelpId(Tab tab);
// The link dialog's help when adding or editing on that tab.
std::int16_t AddHelpId(Tab tab);
std::int16_t EditHelpId(Tab tab);

// The list of each tab, in the list handler's order.
QString TabQuery(Tab tab);

struct LinkEntries {
    QString name;
    QString ticker;
    QString url;
    std::int32_t urlId = 0; // 0 for a new link
};

// The message of the last failing check, "" when the entries pass: quotes in the URL,
// then the name (empty, both quotes, or another link's name in any case), then an
// empty URL. A failure while looking for the name counts as a duplicate.
QString CheckLinkEntries(const LinkEntries& entries);
// Another link than urlId carries this name, compared without regard to case.
bool NameTakenByOtherLink(const QString& name, std::int32_t urlId);

// A link's address; nullopt when there is no such link or it cannot be read.
std::optional<QString> LinkUrl(std::int32_t urlId);
// Deletes the link and lets the registry reload its query links; says "Internet
// address was not deleted" and answers False when that fails.
bool DeleteLink(std::int32_t urlId);

// A link with a ticker is a company's link; any other is a favourite.
Tab TabOfLink(const QString& ticker);
// What the window says when a new link lands on the tab that is not shown; "" when
// it lands on the shown one.
QString PlacementNotice(const QString& ticker, Tab shown);

// What opening a link from the window does: a query link needs a company, and only
// http and https addresses go to the browser.
struct Opening {
    bool open = false;
    QString message; // shown instead when not opened
};
Opening OpeningOf(const QString& url);

} // namespace weblinks
