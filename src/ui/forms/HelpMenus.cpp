/*
 * Fills a Help menu with one general item and a submenu built from a fixed table of captions and
 * context ids. The caller's makeItem creates each action, and the context id is then stored on it
 * as a dynamic property, so makeItem must return a valid action.
 */
#include "HelpMenus.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t HelpContents = 1;

constexpr HelpTopic HowDoITopics[] = {
    {"Begin a new TRS", 1000},
    {"Use the Judgement Audit", 6899},
    {"Add Stocks to a Portfolio", 501},
    {"Import Data", 2200},
    {"Use the Stock Library", 7500},
    {"Change Stock Prices", 504},
    {"Change Number of Shares in a Portfolio", 502},
    {"Add Notes to a Stock", 1007},
    {"Compare a Stock", 2700},
    {"Challenge a Stock", 6000},
    {"Backup My Data", 505},
};

// Captions are compared by content, letter case included. An own entry {"Import Data", 90} turns
// the shared 2200 into 90; the first match wins, and an own caption absent from the shared table
// adds no item.
std::int32_t ContextOf(const HelpTopic& topic, std::span<const HelpTopic> ownTopics)
{
    const auto own = std::ranges::find_if(ownTopics, [&topic](const HelpTopic& candidate) {
        return std::strcmp(candidate.caption, topic.caption) == 0;
    });
    return own == ownTopics.end() ? topic.contextId : own->contextId;
}

} // namespace

void AddHelpTopics(QMenu& help, const char* contextProperty, const HelpItemMaker& makeItem,
                   std::span<const HelpTopic> ownTopics)
{
    makeItem(help, QStringLiteral("&Help"))->setProperty(contextProperty, HelpContents);
    QMenu* howDoI = help.addMenu(QStringLiteral("How &Do I"));
    for (const HelpTopic& topic : HowDoITopics)
        makeItem(*howDoI, QString::fromUtf8(topic.caption))
            ->setProperty(contextProperty, ContextOf(topic, ownTopics));
}
