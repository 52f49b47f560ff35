/*
 * Rebuilds the open-window entries of a menu each time it is about to show. A property marks the
 * entries made here, which lets a rebuild remove them and leave the menu's own items alone.
 */
#include "WindowListMenu.h"

#include "frame/forms/FormLoad.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

const char* const ListEntryProperty = "openWindowEntry";

void removeListEntries(QMenu& menu)
{
    // actions() returns a copy of the list, so removing while looping is sound. deleteLater keeps
    // the action alive until control is back in the event loop.
    for (QAction* action : menu.actions()) {
        if (action->property(ListEntryProperty).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
}

} // namespace

void ListOpenWindows(QMenu& menu, QMdiArea& documents)
{
    removeListEntries(menu);
    // Read after the old entries are gone, so that the insertion point is an own item. With none,
    // a null position makes insertAction append.
    const QList<QAction*> own = menu.actions();
    QAction* before = own.isEmpty() ? nullptr : own.first();
    const QList<QMdiSubWindow*> open = documents.subWindowList();
    QPointer<QMdiArea> area(&documents);
    for (int i = 0; i < open.size(); ++i) {
        QMdiSubWindow* window = open[i];
        // A title's own "&" (as in "S & P Fund") is shown, not taken for a shortcut.
        const QString title = window->windowTitle().replace(QLatin1Char('&'), QLatin1String("&&"));
        // The title goes in last, so a "%1" inside it stays plain text.
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title), &menu);
        item->setProperty(ListEntryProperty, true);
        item->setCheckable(true);
        item->setChecked(window == documents.activeSubWindow());
        // The window may close before the entry is chosen; the guarded pointer is then null and
        // the choice does nothing.
        QPointer<QMdiSubWindow> target(window);
        QObject::connect(item, &QAction::triggered, &menu, [area, target] {
            if (area && target)
                area->setActiveSubWindow(target);
        });
        menu.insertAction(before, item);
    }
}

void KeepWindowList(QMenu& menu, QWidget& document)
{
    QPointer<QWidget> window(&document);
    // The menu is the connection's context, so the captured reference cannot outlive it. The
    // document is looked up at each opening, as it may have moved or gone.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, window] {
        QMdiSubWindow* frame = window ? DocumentFrame(*window) : nullptr;
        if (QMdiArea* area = frame ? frame->mdiArea() : nullptr)
            ListOpenWindows(menu, *area);
        else
            removeListEntries(menu);
    });
}

QEvent::Type DocumentActivatedEventType()
{
    // Each registration yields a new number; the static keeps one value for sender and receivers.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
