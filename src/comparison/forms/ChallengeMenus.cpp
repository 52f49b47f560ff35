/*
 * Builds the challenge window's menu bar in the constructor, combining its own entries with the
 * item groups of DocumentMenus. Commands made through item report their clicks by the triggered
 * signal, and only the print action is kept as a member for the window to recognise. Study
 * commands with no use here are created but hidden.
 */
#include "ChallengeMenus.h"

#include "ui/forms/HelpMenus.h"
#include "ui/forms/WindowListMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// A new study's topic is another page here than in the other windows.
constexpr HelpTopic OwnTopics[] = {
    {"Begin a new TRS", 500},
};

} // namespace

// The order of these calls is the order of the menus in the bar, which is why the short Windows
// menu is built between Options and Help.
ChallengeMenus::ChallengeMenus(QWidget& window) : DocumentMenus(window)
{
    buildFile();
    buildEdit();
    buildOptions();
    QMenu* windows = m_bar->addMenu(QStringLiteral("&Windows"));
    item(*windows, QStringLiteral("&Close All"));
    KeepWindowList(*windows, m_window);
    buildHelp();
}

void ChallengeMenus::buildFile()
{
    QMenu& file = *m_bar->addMenu(QStringLiteral("&File"));
    item(file, QStringLiteral("&New Company ..."));
    item(file, QStringLiteral("&Open Company ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    item(file, QStringLiteral("&Close"));
    item(file, QStringLiteral("&Save"))->setVisible(false);
    item(file, QStringLiteral("Save Company As ..."))->setVisible(false);
    addImportItems(file);
    file.addSeparator();
    item(file, QStringLiteral("New &Parivox ..."));
    item(file, QStringLiteral("Open &Portfolio/Rova ..."));
    file.addSeparator();
    // Only the "Print ..." action comes back; printer set-up and margins are known by their
    // captions alone.
    print = addPrintItems(file);
    file.addSeparator();
    addUpdateAndExitItems(file);
}

void ChallengeMenus::buildEdit()
{
    QMenu& edit = *m_bar->addMenu(QStringLiteral("&Edit"));
    addDisabledClipboardItems(edit);
}

void ChallengeMenus::buildOptions()
{
    QMenu& options = *m_bar->addMenu(QStringLiteral("&Options"));
    // The router goes by these captions, so a changed spelling here has to be matched there.
    for (const char* caption :
         {"&Preferences", "&Internet Access", "&Financial Calculator", "&Company Locator"})
        item(options, QString::fromLatin1(caption));
    // The study's items, which have nothing to act on here.
    for (const char* caption :
         {"&Split Stock", "Syncronize &Outliers", "Start Projection From", "&Judgement Items",
          "&Reset Judgment Items", "Show &Missing Judgment Items", "Use Future Earnings"})
        item(options, QString::fromLatin1(caption))->setVisible(false);
}

void ChallengeMenus::buildHelp()
{
    QMenu& help = *m_bar->addMenu(QStringLiteral("&Help"));
    // The topics are made through the callback, so they reach triggered like other items. The
    // property name is the one helpContextOf reads.
    AddHelpTopics(help, HelpContextProperty,
                  [this](QMenu& menu, const QString& caption) { return item(menu, caption); }, OwnTopics);
    item(help, QStringLiteral("&About Veldrin ..."));
}
