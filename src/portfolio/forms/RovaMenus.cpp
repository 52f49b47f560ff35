/*
 * Builds the menu bar of one Rova window and reports a chosen entry through the one signal
 * triggered. The build routines make their entries with item(), which connects them, and store
 * those the window must enable, check or recognise in public members. A receiver gets the bare
 * action and can sort it out with viewOf, sortKeyOf and helpContextOf or by its caption.
 */
#include "RovaMenus.h"

#include "portfolio/RovaWindowRules.h"
#include "ui/forms/HelpMenus.h"
#include "ui/forms/WindowListMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

constexpr const char* HelpContextProperty = "helpContext";

} // namespace

// The order of the build calls is the left-to-right order of the menus. The bar and this object
// are both children of the window and are deleted with it.
RovaMenus::RovaMenus(QWidget& window) : QObject(&window), m_window(window), m_bar(new QMenuBar(&window))
{
    m_bar->setObjectName(QStringLiteral("menuBar"));
    buildFile();
    buildEdit();
    buildView();
    buildOptions();
    buildSort();
    QMenu* windows = m_bar->addMenu(QStringLiteral("&Windows"));
    item(*windows, QStringLiteral("&Close All"));
    KeepWindowList(*windows, m_window);
    buildHelp();
}

std::int32_t RovaMenus::helpContextOf(const QAction& item)
{
    // An action without the property yields an invalid QVariant, which toInt() turns into 0.
    return item.property(HelpContextProperty).toInt();
}

int RovaMenus::viewOf(const QAction* item) const
{
    // The test for a null item is needed because a slot of views that has not been filled is null
    // too and would otherwise match it.
    for (std::size_t view = 0; view < views.size(); ++view)
        if (item && views[view] == item)
            return static_cast<int>(view);
    return -1;
}

std::int16_t RovaMenus::sortKeyOf(const QAction* item) const
{
    for (const auto& [key, action] : sortKeys)
        if (item && action == item)
            return key;
    return -1;
}

// Makes one entry and ties it to triggered, passing the action along so that a single slot can
// serve the whole bar. An entry added to a menu without this routine would raise no signal here.
QAction* RovaMenus::item(QMenu& menu, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu.addAction(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Several windows are open at once: each one's keys act in that window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // With this shortcut context the keys work only while the focus is in a widget that holds
        // the action, or in one of its children. The menu alone is not such a widget, so the
        // action is added to the window as well.
        m_window.addAction(action);
    }
    connect(action, &QAction::triggered, this, [this, action] { Q_EMIT triggered(action); });
    return action;
}

void RovaMenus::buildFile()
{
    QMenu& file = *m_bar->addMenu(QStringLiteral("&File"));
    item(file, QStringLiteral("&New Company ..."));
    item(file, QStringLiteral("&Open Company ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    item(file, QStringLiteral("&Close"));
    save = item(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Qt also disables an action that is hidden, so Ctrl+S does nothing until save is made
    // visible.
    save->setVisible(false);
    item(file, QStringLiteral("&Delete Companies ..."));
    QMenu* import = file.addMenu(QStringLiteral("&Import Company"));
    item(*import, QStringLiteral("From my Computer ..."));
    item(*import, QStringLiteral("From Subscribed Data ..."));
    QMenu* several = import->addMenu(QStringLiteral("Import Several at Once"));
    item(*several, QStringLiteral("&Ambrel DataFiles ..."));
    item(*several, QStringLiteral("&Other Data Files ..."));
    file.addSeparator();
    item(file, QStringLiteral("New &Parivox ..."));
    // The router knows the portfolio item by this caption only.
    item(file, QStringLiteral("Open &Portfolio/Rova ..."));
    QAction* challenge = item(file, QStringLiteral("New &Challenge"));
    challenge->setVisible(false);
    challenge->setEnabled(false);
    file.addSeparator();
    item(file, QStringLiteral("Printer Setup ..."));
    item(file, QStringLiteral("Printer Margins"));
    print = item(file, QStringLiteral("Print ..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    file.addSeparator();
    item(file, QStringLiteral("&Update Companies"));
    QMenu* prices = file.addMenu(QStringLiteral("Update Prices"));
    for (const char* caption : {"Import Price File", "Import User Defined Price File",
                                "Update all Stock Prices from the Internet", "Manually Enter Prices"})
        item(*prices, QString::fromLatin1(caption));
    item(file, QStringLiteral("&Export Data"));
    item(file, QStringLiteral("E&xit"));
}

void RovaMenus::buildEdit()
{
    QMenu& edit = *m_bar->addMenu(QStringLiteral("&Edit"));
    cut = item(edit, QStringLiteral("Cu&t"));
    copy = item(edit, QStringLiteral("&Copy"));
    paste = item(edit, QStringLiteral("&Paste"));
    for (QAction* action : {cut, copy, paste})
        action->setEnabled(false);
}

void RovaMenus::buildView()
{
    QMenu& view = *m_bar->addMenu(QStringLiteral("&View"));
    zoom = item(view, QStringLiteral("&Zoom"));
    view.addSeparator();
    // Entries appear in the table's order but are stored under their view number, which is what
    // viewOf returns. The index is not checked, so a view number in the table must stay within 0
    // to 4.
    for (const RovaViewInfo& info : RovaViewTable())
        views[static_cast<std::size_t>(info.view)] = item(view, QString::fromUtf8(info.menuItem));
    view.addSeparator();
    nextPage = item(view, QStringLiteral("&Next Page"), QKeySequence(Qt::CTRL | Qt::Key_N));
    previousPage = item(view, QStringLiteral("&Previous Page"), QKeySequence(Qt::CTRL | Qt::Key_B));
}

void RovaMenus::buildOptions()
{
    QMenu& options = *m_bar->addMenu(QStringLiteral("&Options"));
    item(options, QStringLiteral("&Preferences"));
    enterEstimatedEps = item(options, QStringLiteral("Enter Estimated EPS"));
    item(options, QStringLiteral("&Internet Access"))->setVisible(false);
    item(options, QStringLiteral("&Financial Calculator"));
    item(options, QStringLiteral("&Company Locator"));
}

void RovaMenus::buildSort()
{
    sortMenu = m_bar->addMenu(QStringLiteral("&Sort"));
    // Stored by sort key and not by menu position, so the table can be reordered freely. Keys must
    // be unique: a second row with the same key would replace the first action, and sortKeyOf
    // would then return -1 for it.
    for (const RovaSortKey& key : RovaSortKeys()) {
        QAction* action = item(*sortMenu, QString::fromUtf8(key.menuItem));
        // No action group joins these entries, so checking one does not uncheck the others;
        // whoever handles the choice must set the marks. The same holds for the two order entries
        // below.
        action->setCheckable(true);
        sortKeys[key.key] = action;
    }
    sortMenu->addSeparator();
    ascending = item(*sortMenu, QStringLiteral("Ascending"));
    decending = item(*sortMenu, QStringLiteral("Decending"));
    ascending->setCheckable(true);
    decending->setCheckable(true);
}

void RovaMenus::buildHelp()
{
    QMenu& help = *m_bar->addMenu(QStringLiteral("&Help"));
    // The property name handed over is the one helpContextOf reads, and the callback has the
    // topics made by item(), so they raise triggered like other entries.
    AddHelpTopics(help, HelpContextProperty,
                  [this](QMenu& menu, const QString& caption) { return item(menu, caption); });
    item(help, QStringLiteral("&About Veldrin ..."));
}
