/*
 * Supplies the menu bar and the building blocks for the document windows' menus. Derived classes
 * add menus to m_bar and create commands with item, which joins them to the one triggered signal;
 * a receiver tells them apart by the action it is given. This object and its bar are children of
 * the window and are deleted with it.
 */
#include "DocumentMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

DocumentMenus::DocumentMenus(QWidget& window)
    : QObject(&window), m_window(window), m_bar(new QMenuBar(&window))
{
    m_bar->setObjectName(QStringLiteral("menuBar"));
}

std::int32_t DocumentMenus::helpContextOf(const QAction& item)
{
    // An action without the property yields an invalid QVariant, which converts to 0.
    return item.property(HelpContextProperty).toInt();
}

QAction* DocumentMenus::item(QMenu& menu, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu.addAction(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Several windows are open at once: each one's keys act in that window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut limited to a widget works only through widgets that hold the action, so the
        // window itself must hold it besides the menu.
        m_window.addAction(action);
    }
    // QAction's own signal carries only the checked state, so the lambda adds which action it was.
    // Using this as context ends the connection with the object.
    connect(action, &QAction::triggered, this, [this, action] { Q_EMIT triggered(action); });
    return action;
}

void DocumentMenus::addImportItems(QMenu& file)
{
    item(file, QStringLiteral("&Delete Companies ..."));
    QMenu* import = file.addMenu(QStringLiteral("&Import Company"));
    item(*import, QStringLiteral("From my Computer ..."));
    item(*import, QStringLiteral("From Subscribed Data ..."));
    QMenu* several = import->addMenu(QStringLiteral("Import Several at Once"));
    item(*several, QStringLiteral("&Ambrel DataFiles ..."));
    item(*several, QStringLiteral("&Other Data Files ..."));
}

QAction* DocumentMenus::addPrintItems(QMenu& file)
{
    item(file, QStringLiteral("Printer Setup ..."));
    item(file, QStringLiteral("Printer Margins"));
    return item(file, QStringLiteral("Print ..."), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void DocumentMenus::addUpdateAndExitItems(QMenu& file)
{
    item(file, QStringLiteral("&Update Companies"));
    QMenu* prices = file.addMenu(QStringLiteral("Update Prices"));
    item(*prices, QStringLiteral("Import Price File"));
    item(*prices, QStringLiteral("Update all Stock Prices from the Internet"));
    item(*prices, QStringLiteral("Manually Enter Prices"));
    item(file, QStringLiteral("&Export Data"));
    item(file, QStringLiteral("E&xit"));
}

void DocumentMenus::addDisabledClipboardItems(QMenu& edit)
{
    for (const char* caption : {"Cu&t", "&Copy", "&Paste"})
        item(edit, QString::fromLatin1(caption))->setEnabled(false);
}
