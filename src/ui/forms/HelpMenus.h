#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class QAction;
class QMenu;

// A Help menu item and the help context id it opens.
struct HelpTopic {
    const char* caption;
    std::int32_t contextId;
};

// Makes one item of a window's menus, wired as the window's other items are.
using HelpItemMaker = std::function<QAction*(QMenu& menu, const QString& caption)>;

// Adds the "&Help" item and the "How &Do I" submenu that every document window's Help
// menu shares; each item holds its help context id in the property contextProperty.
// A topic of ownTopics replaces the shared topic of the same caption.
void AddHelpTopics(QMenu& help, const char* contextProperty, const HelpItemMaker& makeItem,
                   std::span<const HelpTopic> ownTopics = {});
