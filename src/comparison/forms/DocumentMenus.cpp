#include "DocumentMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

DocumentMenus::DocumentMenus(QWidget& window) : QObject(&window), m_window(window), m_bar(new QMenuBar(&window))
{
    m_bar->setObjectName(QStringLiteral("menuBar"));
}

std::int32_t DocumentMenus::helpContextOf(const QAction& item)
{
    return item.property(HelpContextProperty).toInt();
}

QAction* DocumentMenus::item(QMenu& menu, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu.addAction(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Several windows are open at once: each one's keys act in that window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_window.addAction(action);
    }
    connect(action, &QAction::triggered, this, [this, action] { Q_EMIT triggered(action); });
    return action;
}
