/*
 * Fills the menu bar of a note window and connects its items. Company, option and similar items go
 * through routed, which sends the caption to DoMenuCommand; Edit items act on the text box that
 * m_shownPage returns; Help items open a topic by number. The build methods run in the order in
 * which the menus stand on the bar. The object is a child of the window and is deleted with it.
 */
#include "NoteMenus.h"

#include "frame/CommonDialogs.h"
#include "frame/MenuCommandService.h"
#include "ui/forms/WindowListMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>

#include <cstdint>

namespace {

constexpr std::int32_t HelpContents = 1;
constexpr std::int32_t FirstHowDoI = 2001;

} // namespace

NoteMenus::NoteMenus(QWidget& window, std::function<QPlainTextEdit*()> shownPage)
    : QObject(&window), m_window(window), m_shownPage(std::move(shownPage)), m_bar(new QMenuBar(&window))
{
    m_bar->setObjectName(QStringLiteral("menuBar"));
    buildFile();
    buildEdit();
    buildOptions();
    buildWindows();
    buildHelp();
}

// The caption is both the visible text and the command's key, with its ampersand and dots, so
// rewording an item also changes what the router receives. The lambda keeps the pointer and not a
// copy: pass string literals, which live as long as the program.
QAction* NoteMenus::routed(QMenu& menu, const char* caption)
{
    QAction* action = menu.addAction(QString::fromLatin1(caption));
    connect(action, &QAction::triggered, this, [caption] { DoMenuCommand(QString::fromLatin1(caption)); });
    return action;
}

void NoteMenus::buildFile()
{
    QMenu* file = m_bar->addMenu(QStringLiteral("&File"));
    for (const char* caption : {"&New Company ...", "&Open Company ...", "&Delete Companies ..."})
        routed(*file, caption);
    // Items of this submenu send their own caption alone, without the submenu's name, so each must
    // be distinct to the router by itself.
    QMenu* import = file->addMenu(QStringLiteral("&Import Company"));
    for (const char* caption : {"From my Computer ...", "From Subscribed Data ..."})
        routed(*import, caption);
    file->addSeparator();
    for (const char* caption : {"New &Parivox ...", "Open &Portfolio/Rova ..."})
        routed(*file, caption);
    file->addSeparator();
    for (const char* caption : {"Printer Setup ...", "Printer Margins"})
        routed(*file, caption);
    file->addSeparator();
    for (const char* caption : {"&Update Companies", "&Export Data", "E&xit"})
        routed(*file, caption);
}

// The page is asked for at each click and not when the menu is built, so the commands follow a
// change of page. The result is used without a check: shownPage must return a text box whenever an
// Edit item can be clicked.
void NoteMenus::buildEdit()
{
    QMenu* edit = m_bar->addMenu(QStringLiteral("&Edit"));
    connect(edit->addAction(QStringLiteral("Cu&t")), &QAction::triggered, this, [this] { m_shownPage()->cut(); });
    connect(edit->addAction(QStringLiteral("&Copy")), &QAction::triggered, this, [this] { m_shownPage()->copy(); });
    connect(edit->addAction(QStringLiteral("&Paste")), &QAction::triggered, this, [this] { m_shownPage()->paste(); });
}

void NoteMenus::buildOptions()
{
    QMenu* options = m_bar->addMenu(QStringLiteral("&Options"));
    routed(*options, "&Preferences");
    options->addSeparator();
    for (const char* caption : {"&Internet Access", "&Financial Calculator", "&Company Locator"})
        routed(*options, caption);
}

void NoteMenus::buildWindows()
{
    QMenu* windows = m_bar->addMenu(QStringLiteral("&Windows"));
    routed(*windows, "&Close All");
    KeepWindowList(*windows, m_window);
}

void NoteMenus::buildHelp()
{
    QMenu* helpMenu = m_bar->addMenu(QStringLiteral("&Help"));
    connect(helpMenu->addAction(QStringLiteral("&Help")), &QAction::triggered, this,
            [] { help().showContext(HelpContents); });
    QMenu* howDoI = helpMenu->addMenu(QStringLiteral("How &Do I"));
    std::int32_t context = FirstHowDoI;
    for (const char* topic : {"Begin a new TRS", "Use the Judgement Audit", "Add Stocks to a Portfolio",
                              "Import Data", "Use the Stock Library", "Change Stock Prices",
                              "Change Number of Shares in a Portfolio", "Add Notes to a Stock", "Compare a Stock",
                              "Challenge a Stock", "Backup My Data"}) {
        // A topic's number comes from its place in the list: "Import Data" is fourth and opens
        // 2004. Inserting or moving a topic shifts the numbers of those after it. The copy gives
        // each lambda its own number while context counts on.
        const std::int32_t topicContext = context++;
        connect(howDoI->addAction(QString::fromLatin1(topic)), &QAction::triggered, this,
                [topicContext] { help().showContext(topicContext); });
    }
    helpMenu->addSeparator();
    routed(*helpMenu, "&About Veldrin ...");
}
