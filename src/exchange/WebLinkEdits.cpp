/*
 * Checks, reads and deletes single rows of URLS for the link windows, and chooses their tab, help
 * id and messages. The functions that touch the database call OpenUrlDb first and turn an
 * rt::Error into the cautious answer: name taken, no address, or not deleted. Whether the ticker
 * is empty decides between favourite and company link, in TabQuery as in TabOfLink, so the two
 * have to stay in step.
 */
#include "WebLinkEdits.h"

#include "UrlDb.h"

#include "frame/MessageService.h"
#include "frame/WebAddress.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"
#include "workspace/clsCompanies.h"

namespace weblinks {

namespace {

bool hasBothQuotes(const QString& text)
{
    // One kind of quote passes, so Joe's is accepted; only a text holding both kinds is refused.
    return text.contains(QLatin1Char('"')) && text.contains(QLatin1Char('\''));
}

QString nameMessage(const LinkEntries& entries)
{
    if (entries.name.trimmed().isEmpty())
        return QStringLiteral("Please provide a Name for this company or URL");
    if (hasBothQuotes(entries.name))
        return QStringLiteral("You have used both Single and Double Quotes in the name field, only one or the other "
                              "is permitted.");
    // Asked last, so the database is read only for a name that passed the text checks. Passing
    // urlId leaves the link's own row out, which lets an edited link keep its name.
    if (NameTakenByOtherLink(entries.name, entries.urlId))
        return QStringLiteral("This Name already exists in the URL database.  Please modifiy the name to make it "
                              "unique.");
    return {};
}

} // namespace

std::int32_t WindowHelpId(Tab tab)
{
    return tab == Tab::Companies ? CompaniesHelpId : FavoritesHelpId;
}

std::int16_t AddHelpId(Tab tab)
{
    return tab == Tab::Companies ? 1135 : 1136;
}

std::int16_t EditHelpId(Tab tab)
{
    return tab == Tab::Companies ? 1138 : 1137;
}

QString TabQuery(Tab tab)
{
    return tab == Tab::Companies ? QStringLiteral("Select URLID, Name, Ticker From URLS WHERE Ticker <> '' ")
                                 : QStringLiteral("Select URLID, Name, Ticker From URLS WHERE Ticker=''");
}

QString CheckLinkEntries(const LinkEntries& entries)
{
    // Each later check overwrites the message of an earlier one. With both name and URL empty, the
    // user sees only the request for a URL.
    QString message;
    if (hasBothQuotes(entries.url))
        message = QStringLiteral("You have used both Single and Double Quotes in the URL, only one or the other is "
                                 "permitted.");
    if (const QString name = nameMessage(entries); !name.isEmpty())
        message = name;
    const QString url = entries.url.trimmed();
    if (url.isEmpty() || url.toUpper() == QStringLiteral("HTTP://"))
        message = QStringLiteral("Please provide a URL for this entry");
    return message;
}

bool NameTakenByOtherLink(const QString& name, std::int32_t urlId)
{
    try {
        // A database that does not open answers True like a failed query, so CheckLinkEntries
        // refuses a name it could not verify.
        if (!OpenUrlDb())
            return true;
        db::Snapshot rows = UrlDb().openQuery(
            QStringLiteral("SELECT COUNT(*) FROM URLS WHERE Name = ? COLLATE NOCASE AND URLID <> ?"), {name, urlId});
        return rows.eof() || rows.field(0).toLong() > 0;
    } catch (const rt::Error&) {
        return true;
    }
}

std::optional<QString> LinkUrl(std::int32_t urlId)
{
    try {
        if (!OpenUrlDb())
            return std::nullopt;
        db::Snapshot rows = UrlDb().openQuery(QStringLiteral("SELECT URL FROM URLS WHERE URLID = ?"), {urlId});
        if (rows.eof())
            return std::nullopt;
        const rt::Variant url = rows.field(0);
        // A row whose URL is NULL gives an empty string, which keeps it apart from the nullopt of
        // a missing row.
        return url.isNull() ? QString() : url.toString();
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

bool DeleteLink(std::int32_t urlId)
{
    try {
        // Thrown so that an unopened database takes the same path as a failed DELETE: one message,
        // then False.
        if (!OpenUrlDb())
            throw rt::Error(3078, QStringLiteral("The web-links database is not open"));
        UrlDb().execute(QStringLiteral("DELETE FROM URLS WHERE URLID = ?"), {urlId});
    } catch (const rt::Error&) {
        ShowMessage(QStringLiteral("Internet address was not deleted"));
        return false;
    }
    // Reached only after the DELETE went through; there may be no registry to tell. Unlike
    // SaveUrl, this fires no URLUpdateEvent.
    if (clsCompanies* companies = Companies())
        companies->SearchURLsInited = false;
    return true;
}

Tab TabOfLink(const QString& ticker)
{
    return ticker.isEmpty() ? Tab::Favorites : Tab::Companies;
}

QString PlacementNotice(const QString& ticker, Tab shown)
{
    const Tab target = TabOfLink(ticker);
    if (target == shown)
        return {};
    return target == Tab::Companies ? QStringLiteral("The URL entry had a ticker so it was added to the Company Tab")
                                    : QStringLiteral("The URL had no ticker so it was added to the Favorites Tab");
}

Opening OpeningOf(const QString& url)
{
    if (url.contains(QLatin1Char('$')))
        return {false, QStringLiteral("This URL appears to be a company-specific URL and must be opened from the "
                                      "company screen.")};
    if (!IsWebAddress(url))
        return {false, NotAWebAddressText()};
    return {true, {}};
}

} // namespace weblinks
