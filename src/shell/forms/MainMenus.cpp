/*
 * Builds the menu bar and the popup menus once, in the constructor, and turns the choosing of an
 * item into a signal. Items that go through addItem report with the action itself through
 * itemChosen, while the entries of a popup report a number through the signal of their own menu.
 * After building, the window list is refilled whenever its menu is about to open, and SetMDIMenu
 * shows or hides the library menu.
 */
#include "MainMenus.h"

#include "ui/forms/HelpMenus.h"
#include "ui/forms/WindowListMenu.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

// Handed to AddHelpTopics and read back by helpContextOf, so one constant keeps both on the same
// property name.
const char* const HelpContextProperty = "HelpContextID";

// One popup entry: the number its signal carries, which need not be its position in the menu, and
// its caption.
struct IndexedItem {
    int index;
    const char* caption;
};

} // namespace

// The document area is kept by reference and read at each opening of the windows menu, so it must
// outlive this object. The menu bar is a child of the parent widget, which deletes it.
MainMenus::MainMenus(QMdiArea& documents, QWidget* parent)
    : QObject(parent), m_documents(documents), m_menuBar(new QMenuBar(parent))
{
    // The order of these calls is the order of the menus on the bar. The window list is filled
    // during buildWindows, so m_documents has to be bound by then, as the initialiser list sees
    // to.
    buildFile();
    buildEdit();
    buildLibrary();
    buildOptions();
    buildWindows();
    buildHelp();
    buildPopups(parent);
}

// A caption of exactly "-" gives a separator, which is returned without a connection and so emits
// nothing. For other captions the lambda holds the action, because triggered does not tell the
// receiver which item it came from.
QAction* MainMenus::addItem(QMenu& menu, const QString& caption)
{
    if (caption == QStringLiteral("-"))
        return menu.addSeparator();
    QAction* item = menu.addAction(caption);
    connect(item, &QAction::triggered, this, [this, item] { Q_EMIT itemChosen(item); });
    return item;
}

void MainMenus::buildFile()
{
    m_file = m_menuBar->addMenu(QStringLiteral("&File"));
    m_file->setObjectName(QStringLiteral("mnuFile"));
    addItem(*m_file, QStringLiteral("&New Company ..."));
    addItem(*m_file, QStringLiteral("&Open Company ..."))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(*m_file, QStringLiteral("&Delete Companies ..."));
    QMenu* importCompany = m_file->addMenu(QStringLiteral("&Import Company"));
    addItem(*importCompany, QStringLiteral("From my Computer ..."));
    addItem(*importCompany, QStringLiteral("From Subscribed Data ..."));
    QMenu* importSeveral = importCompany->addMenu(QStringLiteral("Import Several at Once"));
    addItem(*importSeveral, QStringLiteral("&Ambrel DataFiles ..."));
    addItem(*importSeveral, QStringLiteral("&Other Data Files ..."));
    // The dashes pass through addItem like the captions, so the separators fall in their places
    // within the run.
    for (const char* caption : {"-", "New &Parivox ...", "Open &Portfolio/Rova ...", "-", "Printer Setup ...",
                                "Printer Margins", "-", "&Update Companies"})
        addItem(*m_file, QString::fromUtf8(caption));
    QMenu* updatePrices = m_file->addMenu(QStringLiteral("Update Prices"));
    for (const char* caption : {"Import Price File", "Import User Defined Price File",
                                "Update all Stock Prices from the Internet", "Manually Enter Prices"})
        addItem(*updatePrices, QString::fromUtf8(caption));
    addItem(*m_file, QStringLiteral("&Export Data"));
    addItem(*m_file, QStringLiteral("E&xit"));
}

void MainMenus::buildEdit()
{
    QMenu* edit = m_menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // A disabled action does not trigger, so these emit no itemChosen while they stay greyed.
    for (const char* caption : {"Cu&t", "&Copy", "&Paste"})
        addItem(*edit, QString::fromUtf8(caption))->setEnabled(false);
}

void MainMenus::buildLibrary()
{
    m_library = m_menuBar->addMenu(QStringLiteral("&Library"));
    m_library->setObjectName(QStringLiteral("mnuLibraryBar"));
    // Hidden one by one, so when the menu itself is shown the manager item below stands alone in
    // it.
    for (const char* caption : {"&Open Library", "&Save Library as", "&New Library"})
        addItem(*m_library, QString::fromUtf8(caption))->setVisible(false);
    addItem(*m_library, QStringLiteral("&Library Manager"));
    // The bar shows a menu through its menuAction, so that is what gets hidden; setVisible on the
    // QMenu would act on the drop-down window instead.
    m_library->menuAction()->setVisible(false);
}

void MainMenus::buildOptions()
{
    QMenu* options = m_menuBar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    for (const char* caption : {"&Preferences", "&Compact Database", "&Database Utilities", "-", "&Internet Access",
                                "&Financial Calculator", "&Company Locator"})
        addItem(*options, QString::fromUtf8(caption));
}

void MainMenus::buildWindows()
{
    m_windows = m_menuBar->addMenu(QStringLiteral("&Windows"));
    m_windows->setObjectName(QStringLiteral("mnuWindows"));
    // Shown but never acting: closing everything goes through the File menu's Exit.
    m_windows->addAction(QStringLiteral("&Close all"))->setEnabled(false);
    // aboutToShow comes before the menu appears, so windows opened or closed since the last time
    // are taken into account. The direct call below fills the list once before any opening.
    connect(m_windows, &QMenu::aboutToShow, this, &MainMenus::listWindows);
    listWindows();
}

void MainMenus::listWindows()
{
    ListOpenWindows(*m_windows, m_documents);
}

void MainMenus::buildHelp()
{
    m_help = m_menuBar->addMenu(QStringLiteral("&Help"));
    m_help->setObjectName(QStringLiteral("mnuHelp"));
    // The callback lets the help topics be added through addItem, so that they emit itemChosen as
    // the other menu bar items do.
    AddHelpTopics(*m_help, HelpContextProperty,
                  [this](QMenu& menu, const QString& caption) { return addItem(menu, caption); });
    addItem(*m_help, QStringLiteral("-"));
    addItem(*m_help, QStringLiteral("Check For Updates"));
    addItem(*m_help, QStringLiteral("&About Veldrin ..."))->setObjectName(QStringLiteral("mnuAbout"));
}

std::int32_t MainMenus::helpContextOf(const QAction& item)
{
    // An action without the property gives an invalid QVariant, whose toInt is 0.
    return item.property(HelpContextProperty).toInt();
}

// The menu is a child of the parent widget but is not put on the menu bar, so it stays unseen
// until something pops it up.
QMenu* MainMenus::popup(const QString& title, const QString& name, QWidget* parent)
{
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(name);
    return menu;
}

void MainMenus::buildPopups(QWidget* parent)
{
    // The last argument points to one of the signals, and calling it emits that signal. The number
    // is copied for the lambda, because the list it comes from is gone when the item is chosen.
    // Choosing "Add To Selected Portfolio", fourth in its menu, emits libActionChosen(50).
    const auto fill = [this](QMenu& menu, std::initializer_list<IndexedItem> items, void (MainMenus::*chosen)(int)) {
        for (const IndexedItem& item : items) {
            QAction* action = menu.addAction(QString::fromUtf8(item.caption));
            const int index = item.index;
            connect(action, &QAction::triggered, this, [this, chosen, index] { (this->*chosen)(index); });
        }
    };
    m_stockLibrary = popup(QStringLiteral("Stock Library Actions"), QStringLiteral("StockLibraryBar"), parent);
    fill(*m_stockLibrary,
         {{10, "Open Company"}, {20, "Delete Company"}, {30, "Export Company"}, {50, "Add To Selected Portfolio"}},
         &MainMenus::libActionChosen);
    m_holdings = popup(QStringLiteral("Holdings Actions"), QStringLiteral("HoldingsBar"), parent);
    fill(*m_holdings,
         {{10, "Open Company"}, {15, "Change Shares"}, {20, "Remove Company"}, {30, "Export Company"},
          {40, "Challenge"}},
         &MainMenus::holdingActionChosen);
    m_optionalFields =
        popup(QStringLiteral("Optional Fields"), QStringLiteral("stockLibraryOptionalFieldsBar"), parent);
    fill(*m_optionalFields, {{10, "Date Updated"}, {20, "Date of Data"}, {30, "Price Date"}},
         &MainMenus::optionalFieldChosen);
    m_priceUpdate = popup(QStringLiteral("StalePrices"), QStringLiteral("mnuPriceUpdateBar"), parent);
    fill(*m_priceUpdate, {{10, "Update All Prices"}, {20, "Show Stale Prices"}}, &MainMenus::priceUpdateChosen);
    // Starts empty and is reached through mnuWebLinksBar; this class has no signal for its items.
    m_webLinks = popup(QStringLiteral("WebLinks"), QStringLiteral("mnuWebLinksBar"), parent);
}

void MainMenus::SetMDIMenu(bool showLibraryOptions)
{
    // Shows the menu's entry on the bar; the three items hidden in buildLibrary stay hidden.
    m_library->menuAction()->setVisible(showLibraryOptions);
}
