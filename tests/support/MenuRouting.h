#pragma once

// Whether every item of a document window's menu bar is acted on: by the window
// itself, or by the central command router, which acts on an item's caption only.
// An item whose caption the router does not know, or that reaches neither, does nothing.

#include "FakeMainWindowService.h"

#include "shell/MenuCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <functional>

struct MenuRouting {
    // The items chosen, in the bar's order.
    QStringList routed;
    // Chosen, but the router got nothing, got another caption, or does not act on it.
    QStringList actedOnByNeither;
    // Items the window says it acts on that the bar does not hold.
    QStringList ownMissing;
};

// Chooses every enabled leaf item of the bar (hidden ones too when asked) that the
// window does not act on itself; own names those by caption.
inline MenuRouting ChooseEveryRoutedItem(QMenuBar& bar, RecordingRouter& router, const QStringList& own,
                                         const std::function<bool(const QAction&)>& alsoOwn = {},
                                         bool hiddenToo = false)
{
    MenuRouting routing;
    QStringList ownSeen;
    std::function<void(QMenu&)> chooseLeaves = [&](QMenu& menu) {
        for (QAction* item : menu.actions()) {
            if (item->menu()) {
                chooseLeaves(*item->menu());
                continue;
            }
            if (item->isSeparator())
                continue;
            if (own.contains(item->text()) || (alsoOwn && alsoOwn(*item))) {
                ownSeen << item->text();
                continue;
            }
            // A hidden item reads as disabled whatever it would be when shown.
            if (item->isVisible() ? !item->isEnabled() : !hiddenToo)
                continue;
            const QString caption = item->text();
            router.captions.clear();
            item->trigger();
            routing.routed << caption;
            if (router.captions != QStringList{caption} || ActionForCaption(caption) == MenuAction::None)
                routing.actedOnByNeither << caption;
        }
    };
    for (QAction* title : bar.actions())
        if (title->menu())
            chooseLeaves(*title->menu());
    for (const QString& caption : own)
        if (!ownSeen.contains(caption))
            routing.ownMissing << caption;
    return routing;
}

// The menu titles in order.
inline QStringList MenuTitles(const QMenuBar& bar)
{
    QStringList titles;
    for (const QAction* title : bar.actions())
        titles << title->text();
    return titles;
}
