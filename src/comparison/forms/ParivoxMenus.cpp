/*
 * Assembles the comparison window's menu bar from the shared item groups and the window's own Edit
 * and View commands. The constructor calls the builders in bar order, and they store the actions
 * the window must recognise in public members. Clicks on stored and unstored commands alike come
 * out through triggered, where the unstored ones are told apart by caption.
 */
#include "ParivoxMenus.h"

#include "ui/forms/HelpMenus.h"
#include "ui/forms/WindowListMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

ParivoxMenus::ParivoxMenus(QWidget& window) : DocumentMenus(window)
{
    buildFile();
    buildEdit();
    buildView();
    buildOptions();
    QMenu* windows = m_bar->addMenu(QStringLiteral("&Windows"));
    item(*windows, QStringLiteral("&Close All"));
    KeepWindowList(*windows, m_window);
    buildHelp();
}

void ParivoxMenus::buildFile()
{
    QMenu& file = *m_bar->addMenu(QStringLiteral("&File"));
    item(file, QStringLiteral("&New Company ..."));
    item(file, QStringLiteral("&Open Company ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    item(file, QStringLiteral("&Close"));
    // While Save is hidden, Qt keeps its Ctrl+S inactive as well.
    item(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S))->setVisible(false);
    addImportItems(file);
    file.addSeparator();
    item(file, QStringLiteral("New &Parivox ..."));
    // The router knows the portfolio item by this caption only.
    item(file, QStringLiteral("Open &Portfolio/Rova ..."));
    item(file, QStringLiteral("New &Challenge"));
    file.addSeparator();
    print = addPrintItems(file);
    file.addSeparator();
    addUpdateAndExitItems(file);
}

void ParivoxMenus::buildEdit()
{
    QMenu& edit = *m_bar->addMenu(QStringLiteral("&Edit"));
    addDisabledClipboardItems(edit);
    // The clipboard entries above stay disabled, so these two are the menu's working commands.
    circleAll = item(edit, QStringLiteral("Circle &All"));
    circleNone = item(edit, QStringLiteral("Circle &None"));
}

void ParivoxMenus::buildView()
{
    QMenu& view = *m_bar->addMenu(QStringLiteral("&View"));
    zoom = item(view, QStringLiteral("&Zoom"));
    // The separator is stored because it has to be hidden and shown together with Zoom; alone it
    // would be a line with nothing above it.
    zoomSeparator = view.addSeparator();
    // Shown once the sheet is set up.
    zoom->setVisible(false);
    zoomSeparator->setVisible(false);
    selectCompanies = item(view, QStringLiteral("Select &Companies"));
    customizeCriteria = item(view, QStringLiteral("&Customize Criteria"));
}

void ParivoxMenus::buildOptions()
{
    QMenu& options = *m_bar->addMenu(QStringLiteral("&Options"));
    for (const char* caption :
         {"&Preferences", "&Internet Access", "&Financial Calculator", "&Company Locator"})
        item(options, QString::fromLatin1(caption));
}

void ParivoxMenus::buildHelp()
{
    QMenu& help = *m_bar->addMenu(QStringLiteral("&Help"));
    // No topic list of its own is passed, unlike in the challenge window, so the topics come as
    // AddHelpTopics supplies them.
    AddHelpTopics(help, HelpContextProperty,
                  [this](QMenu& menu, const QString& caption) { return item(menu, caption); });
    item(help, QStringLiteral("&About Veldrin ..."));
}
