#include "ChallengeMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <utility>
#include <vector>

ChallengeMenus::ChallengeMenus(QWidget& window) : DocumentMenus(window)
{
    buildFile();
    buildEdit();
    buildOptions();
    QMenu* windows = m_bar->addMenu(QStringLiteral("&Windows"));
    item(*windows, QStringLiteral("&Close All"));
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
    item(help, QStringLiteral("&Help"))->setProperty(HelpContextProperty, 1);
    QMenu* howDoI = help.addMenu(QStringLiteral("How &Do I"));
    const std::vector<std::pair<const char*, int>> topics{
        {"Begin a new TRS", 500},
        {"Use the Judgement Audit", 6899},
        {"Add Stocks to a Portfolio", 501},
        {"Import Data", 2200},
        {"Use the Stock Library", 7500},
        {"Change Stock Prices", 504},
        {"Change Number of Shares in a Portfolio", 502},
        {"Add Notes to a Stock", 1007},
        {"Compare a Stock", 2700},
        {"Challenge a Stock", 6000},
        {"Backup My Data", 505},
    };
    for (const auto& [caption, contextId] : topics)
        item(*howDoI, QString::fromUtf8(caption))->setProperty(HelpContextProperty, contextId);
    item(help, QStringLiteral("&About Veldrin ..."));
}
