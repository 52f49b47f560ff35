/*
 * Turns a help request into the path of a local HTML page and hands its URL to the opener given at
 * construction. Both show calls meet in openPage, which reports a failure in a message box, so
 * callers get no result back.
 */
#include "QtHelpService.h"

#include "frame/MessageService.h"
#include "frame/PathProcedures.h"

#include <utility>

QtHelpService::QtHelpService(QString helpFolder, UrlOpener opener)
    : m_folder(std::move(helpFolder)), m_open(std::move(opener))
{
}

QString QtHelpService::topicPage(std::int32_t contextId) const
{
    return AddBackslash(m_folder) + QString::number(contextId) + QStringLiteral(".html");
}

QString QtHelpService::indexPage() const
{
    return AddBackslash(m_folder) + QStringLiteral("index.html");
}

void QtHelpService::showContext(std::int32_t contextId)
{
    openPage(topicPage(contextId), QString(), QStringLiteral("The help topic %1").arg(contextId));
}

void QtHelpService::showKeyword(const QString& keyword)
{
    // The keyword travels as the URL's fragment, so the browser can jump only to an anchor of that
    // name in the index page; an empty keyword opens the page without one.
    openPage(indexPage(), keyword, QStringLiteral("The help index"));
}

void QtHelpService::openPage(const QString& page, const QString& fragment, const QString& what)
{
    if (!FileExists(page)) {
        ShowMessage(QStringLiteral("%1 could not be found.").arg(what), MessageButtons::OK, MessageIcon::Exclamation);
        return;
    }
    // The fragment is set separately because fromLocalFile would take a "#" in the path as part of
    // the file name.
    QUrl url = QUrl::fromLocalFile(page);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    // With no program to show it (no desktop), the user can still open the file by hand.
    if (!m_open(url))
        ShowMessage(QStringLiteral("%1 could not be opened. Open the file %2 in a web browser.").arg(what, page),
                    MessageButtons::OK, MessageIcon::Exclamation);
}
