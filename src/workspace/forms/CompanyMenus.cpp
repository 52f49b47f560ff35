/*
 * Builds the company window's menu bar and a separate popup of internet links, and tells the
 * window which item was chosen. Every item is made by item(), which ties its action to the one
 * triggered signal, so the window gets a pointer and finds its meaning with the lookup methods or
 * by comparing it with the public members. The lookups depend on arrays and lists filled while the
 * menus are built, where an item's position stands for its view number, projection index or link
 * index. Only the internet links are rebuilt later, by setSearchLinks().
 */
#include "CompanyMenus.h"

#include "workspace/CompanyViews.h"
#include "ui/forms/WindowListMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// The Help items' topics: "&Help" opens the contents, each "How Do I" item its own page.
constexpr std::int32_t HelpContents = 1;
// The "How Do I" topics are numbered upwards from here in menu order: the fourth, "Import Data",
// gets 2004 and the eleventh and last 2011. Inserting or moving a topic shifts the numbers of
// those after it.
constexpr std::int32_t FirstHowDoI = 2001;

QMenu* submenu(QMenu& parent, const QString& caption)
{
    return parent.addMenu(caption);
}

} // namespace

// The menus stand in the bar in the order of these calls. The internet menu is built with them but
// isn't added to the bar.
CompanyMenus::CompanyMenus(QWidget& window) : QObject(&window), m_window(window), m_bar(new QMenuBar(&window))
{
    m_bar->setObjectName(QStringLiteral("menuBar"));
    buildFile();
    buildEdit();
    buildView();
    buildOptions();
    buildWindows();
    buildHelp();
    buildInternet();
}

// Every clickable item must be made here, or the window will not hear of it through triggered.
// Captions alone do not identify an item, since two of the views share the start of theirs.
QAction* CompanyMenus::item(QMenu& menu, const QString& caption, const QKeySequence& shortcut)
{
    QAction* action = menu.addAction(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Several company windows are open at once: each one's keys act in that window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // With this shortcut context the keys work only for a widget that holds the action and has
        // the focus in itself or a child, so the action is added to the window as well as to the
        // menu.
        m_window.addAction(action);
    }
    connect(action, &QAction::triggered, this, [this, action] { Q_EMIT triggered(action); });
    return action;
}

void CompanyMenus::buildFile()
{
    m_file = m_bar->addMenu(QStringLiteral("&File"));
    QMenu& file = *m_file;
    item(file, QStringLiteral("&New Company ..."));
    item(file, QStringLiteral("&Open Company ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    item(file, QStringLiteral("&Close"));
    save = item(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAs = item(file, QStringLiteral("Save Company As ..."));
    item(file, QStringLiteral("&Delete Companies ..."));
    QMenu* import = submenu(file, QStringLiteral("&Import Company"));
    item(*import, QStringLiteral("From my Computer ..."));
    item(*import, QStringLiteral("From Subscribed Data ..."));
    QMenu* several = submenu(*import, QStringLiteral("Import Several at Once"));
    item(*several, QStringLiteral("&Ambrel DataFiles ..."));
    item(*several, QStringLiteral("&Other Data Files ..."));
    file.addSeparator();
    item(file, QStringLiteral("New &Parivox ..."));
    item(file, QStringLiteral("Open &Portfolio/Rova ..."));
    file.addSeparator();
    item(file, QStringLiteral("Printer Setup ..."));
    item(file, QStringLiteral("Printer Margins"));
    item(file, QStringLiteral("Print ..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    file.addSeparator();
    item(file, QStringLiteral("&Update Companies"));
    QMenu* prices = submenu(file, QStringLiteral("Update Prices"));
    item(*prices, QStringLiteral("Import Price File"));
    item(*prices, QStringLiteral("Update all Stock Prices from the Internet"));
    item(*prices, QStringLiteral("Manually Enter Prices"));
    item(file, QStringLiteral("&Export Data"));
    item(file, QStringLiteral("E&xit"));
    // Collects the clickable items for isFileItem(); separators and the titles of submenus are
    // skipped. This must stay behind the last item() call of the File menu, and a new submenu has
    // to be added to the list by hand.
    for (QMenu* menu : {m_file, import, several, prices})
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && !action->menu())
                m_fileItems << action;
}

void CompanyMenus::buildEdit()
{
    QMenu* edit = m_bar->addMenu(QStringLiteral("&Edit"));
    // The three items start disabled and no member keeps them.
    for (const char* caption : {"Cu&t", "&Copy", "&Paste"})
        item(*edit, QString::fromLatin1(caption))->setEnabled(false);
}

void CompanyMenus::buildView()
{
    m_view = m_bar->addMenu(QStringLiteral("&View"));
    QMenu& view = *m_view;
    zoom = item(view, QStringLiteral("&Zoom...."));
    view.addSeparator();
    item(view, QStringLiteral("&Expand Chart"))->setVisible(false);
    QAction* compress = item(view, QStringLiteral("&Compress Chart"));
    compress->setVisible(false);
    compress->setEnabled(false);
    view.addSeparator()->setVisible(false);
    flip = item(view, QStringLiteral("Flip the Page"), QKeySequence(Qt::CTRL | Qt::Key_F));
    flipSeparator = view.addSeparator();
    struct ViewItem {
        const char* caption;
        QKeySequence shortcut;
    };
    // The order is that of the view numbers: index 0 is view 1, and "ROVA - A" at index 4 is view
    // 5, though its key is Ctrl+F3. A view can't be moved here without changing its number.
    const std::array<ViewItem, 7> items = {{
        {"Tressel (&Front)", QKeySequence(Qt::CTRL | Qt::Key_F1)},
        {"Tressel (&Back)", {}},
        {"&Holdwick (Front)", QKeySequence(Qt::CTRL | Qt::Key_F2)},
        {"&Holdwick (Back)", {}},
        {"ROVA - A", QKeySequence(Qt::CTRL | Qt::Key_F3)},
        {"ROVA - A Graphs", {}},
        {"ROVA - B", QKeySequence(Qt::CTRL | Qt::Key_F5)},
    }};
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const int number = static_cast<int>(i) + 1;
        views[i + 1] = item(view, QString::fromLatin1(items[i].caption), items[i].shortcut);
        // A view that isn't offered is hidden, not left out, so its slot in the array is filled
        // and the numbers of the others don't shift. Slot 0 stays null.
        views[i + 1]->setVisible(CompanyView::isOffered(number));
    }
}

void CompanyMenus::buildOptions()
{
    QMenu* options = m_bar->addMenu(QStringLiteral("&Options"));
    item(*options, QStringLiteral("&Preferences"));
    splitStock = item(*options, QStringLiteral("&Split Stock"));
    item(*options, QStringLiteral("Syncronize &Outliers"))->setVisible(false);
    editData = item(*options, QStringLiteral("Edit Data"), QKeySequence(Qt::CTRL | Qt::Key_D));
    QMenu* projection = submenu(*options, QStringLiteral("Start Projection From"));
    // A submenu is shown and hidden through the action that stands for it in its parent menu, so
    // this pointer is kept and not the menu.
    startProjection = projection->menuAction();
    startProjection->setVisible(false);
    // Same order and number as projectionFrom, whose index projectionIndexOf() returns: "Last
    // Quarter" gives 1.
    const char* points[] = {"Last Year Data", "Last Quarter", "Trend Line"};
    for (std::size_t i = 0; i < projectionFrom.size(); ++i) {
        projectionFrom[i] = item(*projection, QString::fromLatin1(points[i]));
        // No action group ties the three together, so checking one leaves the marks of the others
        // alone.
        projectionFrom[i]->setCheckable(true);
    }
    judgmentSeparator = options->addSeparator();
    judgmentAudit = item(*options, QStringLiteral("Judgment Audit"), QKeySequence(Qt::CTRL | Qt::Key_J));
    useFutureEarnings = item(*options, QStringLiteral("Use Future Earnings"));
    useFutureEarnings->setCheckable(true);
    options->addSeparator();
    item(*options, QStringLiteral("&Internet Access"));
    item(*options, QStringLiteral("&Financial Calculator"));
    item(*options, QStringLiteral("&Company Locator"));
}

void CompanyMenus::buildWindows()
{
    QMenu* windows = m_bar->addMenu(QStringLiteral("&Windows"));
    item(*windows, QStringLiteral("&Close All"));
    KeepWindowList(*windows, m_window);
}

void CompanyMenus::buildHelp()
{
    QMenu* helpMenu = m_bar->addMenu(QStringLiteral("&Help"));
    QAction* contents = item(*helpMenu, QStringLiteral("&Help"));
    contents->setData(HelpContents);
    m_helpItems << contents;
    QMenu* howDoI = submenu(*helpMenu, QStringLiteral("How &Do I"));
    const char* topics[] = {"Begin a new TRS",
                            "Use the Judgement Audit",
                            "Add Stocks to a Portfolio",
                            "Import Data",
                            "Use the Stock Library",
                            "Change Stock Prices",
                            "Change Number of Shares in a Portfolio",
                            "Add Notes to a Stock",
                            "Compare a Stock",
                            "Challenge a Stock",
                            "Backup My Data"};
    std::int32_t context = FirstHowDoI;
    for (const char* topic : topics) {
        QAction* action = item(*howDoI, QString::fromLatin1(topic));
        // The topic number travels in the action's data, where helpContextOf() reads it back.
        action->setData(context++);
        m_helpItems << action;
    }
    helpMenu->addSeparator();
    item(*helpMenu, QStringLiteral("&About Veldrin ..."));
}

void CompanyMenus::buildInternet()
{
    // The bar is the parent only so that it deletes the menu; without addMenu the bar shows no
    // title for it.
    m_internet = new QMenu(QStringLiteral("Internet Company Research"), m_bar);
    m_internet->setObjectName(QStringLiteral("mnuInternetCalls"));
    openCompanyUrl = item(*m_internet, QStringLiteral("Open Company URL"));
}

// The old links are deleted at once, which also takes them out of the menu, so pointers to them
// must not be kept across this call, nor may it run while one of them is still sending triggered.
// "Open Company URL" is not in the list and stays.
void CompanyMenus::setSearchLinks(const QStringList& names)
{
    for (QAction* old : m_searchItems)
        delete old;
    m_searchItems.clear();
    for (const QString& name : names)
        m_searchItems << item(*m_internet, name);
    // Only a flag: the popup itself isn't touched, so the window has to ask internetMenuHidden()
    // before it opens the menu. Until the first call the flag is false.
    m_internetHidden = names.isEmpty();
}

int CompanyMenus::searchIndexOf(const QAction* action) const
{
    if (action == openCompanyUrl)
        return 0;
    // The list holds only the links, so their positions are moved up by one to leave 0 for "Open
    // Company URL": the third link gives 3. The const_cast is there just to match the list's
    // element type.
    const auto index = m_searchItems.indexOf(const_cast<QAction*>(action));
    return index < 0 ? -1 : static_cast<int>(index) + 1;
}

bool CompanyMenus::isFileItem(const QAction* action) const
{
    return m_fileItems.contains(const_cast<QAction*>(action));
}

std::int32_t CompanyMenus::helpContextOf(const QAction* action) const
{
    // Membership is tested first, so the data of other items is not read and a null action gives
    // 0. The About item isn't in the list and gives 0 as well.
    return m_helpItems.contains(const_cast<QAction*>(action)) ? action->data().toInt() : 0;
}

int CompanyMenus::viewOf(const QAction* action) const
{
    // Starts at 1, past the null in slot 0, so that 0 can mean "not a view" and a null action
    // doesn't match that slot.
    for (std::size_t view = 1; view < views.size(); ++view)
        if (views[view] == action)
            return static_cast<int>(view);
    return 0;
}

int CompanyMenus::projectionIndexOf(const QAction* action) const
{
    for (std::size_t i = 0; i < projectionFrom.size(); ++i)
        if (projectionFrom[i] == action)
            return static_cast<int>(i);
    // Index 0 is a real choice here, "Last Year Data", so a miss is -1 and not 0 as in viewOf().
    return -1;
}
