// The Internet access window and its link dialog over a real Urldb.mdb, with the
// dialog scripted, the shell recorded and the messages answered.

#include "exchange/forms/WebLinksWindows.h"
#include "exchange/forms/frmAddURL.h"
#include "exchange/forms/frmInternet.h"

#include "exchange/UrlDb.h"

#include "FakeMessageService.h"
#include "FakeShellService.h"
#include "TempHome.h"
#include "WidgetReview.h"

#include "frame/CommonDialogs.h"
#include "frame/clsStrPass.h"
#include "ui/clsLightMenu.h"
#include "ui/forms/gelButtonPanel.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <stdexcept>

#include <gtest/gtest.h>

using weblinks::Tab;

namespace {

// One scripted reply of the link dialog. Replies are used up front to back, one for each opening
// of the dialog, and an opening with none left counts as a cancel.
struct DialogAnswer {
    QString name, ticker, url;
};

// Looks a toolbar button up by its exact, case-sensitive key, counting buttons from 1. An unknown
// key throws, so a mistyped key ends the test instead of reading the state of some other button.
const LightMenuButton& button(const clsLightMenu& bar, const char* key)
{
    for (int i = 1; i <= bar.buttonCount(); ++i) {
        if (bar.button(i).key == QString::fromLatin1(key))
            return bar.button(i);
    }
    throw std::logic_error("no such button");
}

// Reads column 1 from row 1 down, leaving out row 0. Entry i of the result therefore stands in
// grid row i + 1, which clickRow relies on to turn a name back into a row.
QStringList names(grid::FlexGrid& list)
{
    QStringList shown;
    for (int row = 1; row < list.Rows(); ++row)
        shown << list.TextMatrix(row, 1);
    return shown;
}

class WebLinksWindowTest : public ::testing::Test {
protected:
    // Seeds one link with a ticker and two without, so Companies gets one of them and Favorites
    // gets two. The window is made later, on the first call of internet(), and so finds these rows
    // at its first load.
    WebLinksWindowTest()
    {
        EXPECT_TRUE(OpenUrlDb());
        save(QStringLiteral("Ashgrove"), QStringLiteral("AGI"), QStringLiteral("https://ashgrove.example/"));
        save(QStringLiteral("Harbour News"), QString(), QStringLiteral("https://news.example/"));
        save(QStringLiteral("Local Tool"), QString(), QStringLiteral("file:///usr/bin/xterm"));
    }
    // The window goes before the database it works on is closed. If it was already destroyed
    // during the test, the QPointer is null and the delete does nothing.
    ~WebLinksWindowTest() override
    {
        delete window.data();
        CloseUrlDb();
    }

    // Stores a link through the same SaveUrl call the program offers. lngResult keeps its initial
    // 0, unlike the record passed for editing an existing link, where it is positive.
    void save(const QString& name, const QString& ticker, const QString& url)
    {
        clsStrPass link;
        link.strResult = name;
        link.strResult2 = ticker;
        link.strResult3 = url;
        EXPECT_TRUE(SaveUrl(link));
    }

    // Makes the window on first use, so a test can save further rows before it loads. Later calls
    // return the same window until it is destroyed; the QPointer then reads null and a new one
    // would be made.
    frmInternet& internet()
    {
        if (!window) {
            window = new frmInternet;
            window->showLinkDialog = [this](clsStrPass& link) {
                // The copy is taken before any field is overwritten, so asked holds what the
                // window passed in, not the scripted reply.
                asked.push_back(link);
                // Returning with blnResult untouched is how a cancelled dialog looks to the
                // caller.
                if (answers.empty())
                    return;
                link.strResult = answers.front().name;
                link.strResult2 = answers.front().ticker;
                link.strResult3 = answers.front().url;
                link.blnResult = true;
                answers.erase(answers.begin());
            };
            window->show();
        }
        return *window;
    }

    // A click on the row of that name in the current list.
    void clickRow(Tab tab, const QString& name)
    {
        grid::FlexGrid& list = internet().list(tab);
        // indexOf gives -1 for an absent name, which becomes row 0 and fails the assertion below.
        // In the favourites list "Harbour News" is entry 1 and so row 2. The assertion leaves only
        // this helper, not the calling test.
        const int row = static_cast<int>(names(list).indexOf(name)) + 1;
        ASSERT_GT(row, 0) << name.toStdString();
        // The row is selected first because the mouse signal sent afterwards carries the same
        // fixed position, 10, 10, whichever row is meant.
        list.select(row, 0, row, 2);
        auto* view = internet().findChild<grid::FlexGridView*>(tab == Tab::Companies ? QStringLiteral("gdCompanies")
                                                                                     : QStringLiteral("gdFavorites"));
        Q_EMIT view->mouseUp(Qt::LeftButton, Qt::NoModifier, 10, 10);
    }

    // Counts in the database itself, so a test can tell a stored change from one that merely shows
    // in the list. The name is bound as a parameter and needs no quoting.
    int rowsNamed(const QString& name)
    {
        db::Snapshot rows =
            UrlDb().openQuery(QStringLiteral("SELECT COUNT(*) FROM URLS WHERE Name = ?"), {rt::Variant(name)});
        return static_cast<int>(rows.field(0).toLong());
    }

    // Members are built in this order before the constructor body opens the database, and are
    // destroyed in reverse after the destructor body has closed it. The home directory therefore
    // outlasts everything else here.
    TempHome home;
    FakeMessageService messages;
    FakeShellService shell;
    QPointer<frmInternet> window;
    std::vector<DialogAnswer> answers;
    std::vector<clsStrPass> asked;
};

TEST_F(WebLinksWindowTest, TheTabsListCompanyLinksAndFavouritesAndNothingIsChosenAtFirst)
{
    frmInternet& w = internet();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Internet Access"));
    EXPECT_EQ(names(w.list(Tab::Companies)), QStringList{QStringLiteral("Ashgrove")});
    EXPECT_EQ(w.property(gelButtonPanel::HelpContextProperty).toInt(), 1020);
    // Edit and Delete are present but disabled while no row is chosen, whereas Internet is hidden
    // altogether. Add needs no row and stays enabled.
    EXPECT_FALSE(button(w.toolbar(), "Internet").visible);
    EXPECT_FALSE(button(w.toolbar(), "Edit").enabled);
    EXPECT_FALSE(button(w.toolbar(), "Delete").enabled);
    EXPECT_TRUE(button(w.toolbar(), "Add").enabled);
    SaveWidgetForReview(w, QStringLiteral("internet-access-companies"));

    w.selectTab(Tab::Favorites);
    EXPECT_EQ(w.property(gelButtonPanel::HelpContextProperty).toInt(), 1021);
    // The fixture saved just two of these four; the other two are already in the newly opened
    // database. The names are expected in alphabetical order.
    EXPECT_EQ(names(w.list(Tab::Favorites)),
              (QStringList{"FreeEDGAR Company SEC filings", "Harbour News", "Local Tool",
                           "Yahoo! FINANCE Stock Price Quote"}))
        << "the query links have no ticker either";
    clickRow(Tab::Favorites, QStringLiteral("Harbour News"));
    EXPECT_TRUE(button(w.toolbar(), "Internet").visible);
    EXPECT_TRUE(button(w.toolbar(), "Edit").enabled);
    SaveWidgetForReview(w, QStringLiteral("internet-access-favorites"));
}

TEST_F(WebLinksWindowTest, ANewLinkLandsOnTheTabOfItsTickerAndSaysSoFromTheOther)
{
    frmInternet& w = internet();
    w.selectTab(Tab::Favorites);
    // Both links are added from Favorites. The first has a ticker and must move to Companies with
    // a notice, the second has none and must stay without one.
    answers = {{QStringLiteral("Brightwater"), QStringLiteral("BRW"), QStringLiteral("https://brw.example/")},
               {QStringLiteral("Almanac"), QString(), QStringLiteral("https://almanac.example/")}};
    w.mb_click(QStringLiteral("Add"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].strTitle, QStringLiteral("Add New Internet Address"));
    EXPECT_EQ(asked[0].intResult, 1136);
    EXPECT_EQ(messages.last().text, QStringLiteral("The URL entry had a ticker so it was added to the Company Tab"));
    EXPECT_EQ(names(w.list(Tab::Companies)), (QStringList{QStringLiteral("Ashgrove"), QStringLiteral("Brightwater")}));
    EXPECT_EQ(rowsNamed(QStringLiteral("Brightwater")), 1);

    // last() would still return the earlier notice, so silence is checked by an unchanged number
    // of calls.
    const std::size_t shown = messages.calls().size();
    // The key is given in lower case here, and must work just like "Add" above.
    w.mb_click(QStringLiteral("add"));
    EXPECT_EQ(messages.calls().size(), shown) << "a favourite added on Favorites needs no notice";
    // Saved last but listed first: the new link is put in its place by name, not appended.
    EXPECT_EQ(names(w.list(Tab::Favorites)).first(), QStringLiteral("Almanac"));

    w.mb_click(QStringLiteral("Add")); // the dialog cancelled
    // The third record shows that the dialog did open, although no scripted reply was left and
    // nothing was added.
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(messages.calls().size(), shown);
}

// Takes one link through edit, a refused delete and a confirmed delete, in that order; each step
// builds on the row the previous one left chosen.
TEST_F(WebLinksWindowTest, ALinkIsRenamedInPlaceAndDeletedAfterTheQuestion)
{
    frmInternet& w = internet();
    clickRow(Tab::Companies, QStringLiteral("Ashgrove"));
    answers = {{QStringLiteral("Ashgrove Industries"), QStringLiteral("AGI"), QStringLiteral("https://agi.example/")}};
    w.mb_click(QStringLiteral("Edit"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].strTitle, QStringLiteral("Edit Internet Address"));
    EXPECT_EQ(asked[0].intResult, 1138);
    EXPECT_EQ(asked[0].strResult3, QStringLiteral("https://ashgrove.example/"));
    // A new clsStrPass holds 0 here, so a positive value shows that the window passed the identity
    // of the stored link along with its texts.
    EXPECT_GT(asked[0].lngResult, 0);
    EXPECT_EQ(names(w.list(Tab::Companies)), QStringList{QStringLiteral("Ashgrove Industries")});
    // The two counts belong together: 0 for the old name and 1 for the new one prove that the row
    // was changed, not that a second one was inserted beside it.
    EXPECT_EQ(rowsNamed(QStringLiteral("Ashgrove")), 0);
    EXPECT_EQ(rowsNamed(QStringLiteral("Ashgrove Industries")), 1);
    EXPECT_TRUE(button(w.toolbar(), "Delete").enabled) << "the edited row stays chosen";

    // The answer has to be scripted before the click, since the question is asked and answered
    // inside mb_click.
    messages.script({MessageAnswer::No});
    w.mb_click(QStringLiteral("Delete"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Delete Internet Address"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(rowsNamed(QStringLiteral("Ashgrove Industries")), 1);

    messages.script({MessageAnswer::Yes});
    w.mb_click(QStringLiteral("Delete"));
    EXPECT_EQ(rowsNamed(QStringLiteral("Ashgrove Industries")), 0);
    // The filter matches part of a name, so it would catch the link under its old name as well as
    // its new one.
    EXPECT_TRUE(names(w.list(Tab::Companies)).filter(QStringLiteral("Ashgrove")).isEmpty());
    EXPECT_FALSE(button(w.toolbar(), "Internet").visible);
    EXPECT_FALSE(button(w.toolbar(), "Delete").enabled);
    const std::size_t shown = messages.calls().size();
    w.mb_click(QStringLiteral("Delete"));
    EXPECT_EQ(messages.calls().size(), shown) << "nothing chosen: nothing asked";
}

TEST_F(WebLinksWindowTest, OpenSendsOnlyWebAddressesToTheBrowser)
{
    save(QStringLiteral("Quotes"), QString(), QStringLiteral("https://quotes.example/q?s=$*"));
    frmInternet& w = internet();
    w.selectTab(Tab::Favorites);
    clickRow(Tab::Favorites, QStringLiteral("Harbour News"));
    w.mb_click(QStringLiteral("Internet"));
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("https://news.example/")});

    clickRow(Tab::Favorites, QStringLiteral("Local Tool"));
    w.mb_click(QStringLiteral("Internet"));
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Only web addresses that begin with http:// or https:// can be opened."));
    // Still the one address from the first click: the refused link must not reach the shell in
    // addition to raising the message.
    EXPECT_EQ(shell.opened.size(), 1);

    clickRow(Tab::Favorites, QStringLiteral("Quotes"));
    w.mb_click(QStringLiteral("Internet"));
    EXPECT_EQ(messages.last().text, QStringLiteral("This URL appears to be a company-specific URL and must be opened "
                                                   "from the company screen."));
    EXPECT_EQ(shell.opened.size(), 1);
}

TEST_F(WebLinksWindowTest, TheServiceMakesOneWindowAndAddsACompanyLinkThroughIt)
{
    WebLinksWindows windows;
    windows.ShowInternetAccess();
    frmInternet* first = windows.window();
    ASSERT_NE(first, nullptr);
    // Handing the window to the fixture's pointer lets the destructor delete it even if an
    // assertion below ends the test early.
    window = first; // deleted with the test
    EXPECT_TRUE(first->isVisible());
    // Replaced before AddCompanyURL runs so that no real dialog opens and waits for input. It
    // leaves blnResult false, so the call is treated as cancelled and just the prefilled record is
    // checked.
    first->showLinkDialog = [this](clsStrPass& link) { asked.push_back(link); };
    windows.AddCompanyURL(QStringLiteral("ZEP"), QStringLiteral("Zephyr Mills"));
    EXPECT_EQ(windows.window(), first);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].strResult, QStringLiteral("Zephyr Mills"));
    EXPECT_EQ(asked[0].strResult2, QStringLiteral("ZEP"));
    EXPECT_EQ(asked[0].intResult, 1135);
    first->okClick();
    // No event loop runs here, so a deletion posted by closing would stay pending; this call
    // delivers it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.window(), nullptr) << "closing forgets the window";
}

// What is typed into the link dialog and what must come of pressing OK.
struct FormCase {
    const char* name;
    const char* url;
    QString message; // "" when OK closes the dialog
};

TEST_F(WebLinksWindowTest, TheLinkDialogChecksItsEntriesBeforeItCloses)
{
    // In the second case both name and URL are unusable and the URL message is expected, so the
    // URL is checked before the name, and the bare start text counts as no URL. In the third,
    // ASHGROVE clashes with the seeded Ashgrove, so names are compared without regard to case.
    const std::vector<FormCase> cases{
        {"Ashgrove Mills", "https://mills.example/", {}},
        {"", "http://", QStringLiteral("Please provide a URL for this entry")},
        {"ASHGROVE", "https://mills.example/",
         QStringLiteral("This Name already exists in the URL database.  Please modifiy the name to make it unique.")},
    };
    for (const FormCase& c : cases) {
        // The dialog writes its result back into this record, so the record is declared first and
        // outlives it. Each case starts with a new one, which keeps blnResult false until OK
        // succeeds.
        clsStrPass link;
        link.strTitle = QStringLiteral("Add New Internet Address");
        link.intResult = 1135;
        link.strResult = QStringLiteral("prefilled");
        link.strResult2 = QStringLiteral("AGI");
        frmAddURL dialog(link);
        EXPECT_EQ(dialog.windowTitle(), link.strTitle);
        EXPECT_EQ(dialog.txtURL().text(), QStringLiteral("http://")) << "an empty URL keeps the start text";
        EXPECT_EQ(dialog.txtName().text(), QStringLiteral("prefilled"));
        // The ticker field holds at most six characters, even for text set by code: eight letters
        // come back as ABCDEF.
        dialog.txtTicker().setText(QStringLiteral("ABCDEFGH"));
        EXPECT_EQ(dialog.txtTicker().text(), QStringLiteral("ABCDEF"));
        dialog.txtTicker().setText(QStringLiteral("AGM"));
        dialog.txtName().setText(QString::fromUtf8(c.name));
        dialog.txtURL().setText(QString::fromUtf8(c.url));
        dialog.show();
        if (c.message.isEmpty())
            SaveWidgetForReview(dialog, QStringLiteral("url-maintenance"));
        // Taken after the dialog is shown and before OK, so the comparison below covers just the
        // messages that OK raises.
        const std::size_t shown = messages.calls().size();
        dialog.buttonPanel().okClick();
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.calls().size(), shown) << c.name;
            EXPECT_TRUE(link.blnResult);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(link.strResult, QString::fromUtf8(c.name));
            EXPECT_EQ(link.strResult2, QStringLiteral("AGM"));
            EXPECT_EQ(link.strResult3, QString::fromUtf8(c.url));
        } else {
            EXPECT_EQ(messages.last().text, c.message) << c.name;
            EXPECT_FALSE(link.blnResult);
            EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
            // The name field held another text by then, so the old value shows that entries are
            // copied into the record only once they pass the checks.
            EXPECT_EQ(link.strResult, QStringLiteral("prefilled"));
        }
    }
}

} // namespace
