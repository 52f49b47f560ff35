/*
 * Runs the company finder against a small database and checks how typing, the industry box and the
 * ticker button change the list and the bag the caller reads. The fixture builds and opens the
 * database and keeps the bag that each finder window works on. Typing goes in as key events, and
 * runQuery carries out a pending search at once, so that no test waits for the pause. The window
 * for finding a database is checked by the choice it returns.
 */
#include "library/CompanyLocator.h"
#include "library/clsCompanyDBMgr.h"
#include "library/forms/frmCompanyFinder.h"
#include "library/forms/frmOpenCompanyDB.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "platform/grid/QueryModel.h"
#include "ui/cButtonRoundRect.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include "FakeMessageService.h"
#include "FinderBuilder.h"
#include "TempHome.h"
#include "ReviewPictures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Sends key presses instead of setting the text, so the box behaves as it does for a user. The key
// code counts from A: "i" becomes I, 8 past A, which is Key_I. This mapping suits letters only.
void typeInto(QLineEdit& box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c.toUpper().unicode() - u'A'), Qt::NoModifier, c);
        QCoreApplication::sendEvent(&box, &press);
    }
}

// Reads the rows behind the table in their current order, so tests can check sorting as well as
// content.
QStringList tickersShown(const frmCompanyFinder& window)
{
    QStringList tickers;
    for (int row = 0; row < window.rows().recordCount(); ++row)
        tickers << window.rows().fieldValue(row, QStringLiteral("Ticker")).toString();
    return tickers;
}

class CompanyFinderWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        BuildFinderDatabase(home.file(QStringLiteral("Company.mdb")));
        bag = OpenFinderDatabase();
        ASSERT_TRUE(bag->item(QStringLiteral("result")).toBoolean());
    }

    TempHome home;
    FakeMessageService messages;
    std::shared_ptr<clsCollector> bag;
};

} // namespace

TEST_F(CompanyFinderWindowTest, TypingSearchesAfterAPauseAndTheBoxesClearEachOther)
{
    frmCompanyFinder window(*bag);
    window.show();
    EXPECT_EQ(tickersShown(window).size(), 7);
    EXPECT_FALSE(window.buttonPanel().okEnabled());

    typeInto(window.tickerBox(), QStringLiteral("ib"));
    EXPECT_TRUE(window.searchPending());
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    window.runQuery();
    // Orders by the first column, so that the result can be compared as a fixed list.
    window.headClick(0, false);
    EXPECT_EQ(tickersShown(window), (QStringList{"IBKR", "IBM"}));
    SaveForReview(window.grab().toImage(), QStringLiteral("company-locator"));

    typeInto(window.companyBox(), QStringLiteral("general"));
    EXPECT_TRUE(window.tickerBox().text().isEmpty());
    window.runQuery();
    EXPECT_EQ(tickersShown(window), (QStringList{"GE", "GM"}));
}

TEST_F(CompanyFinderWindowTest, RetrieveNeedsATickerAndHandsItBack)
{
    frmCompanyFinder window(*bag);
    window.useTicker();
    EXPECT_EQ(messages.last().text, QStringLiteral("Please supply a ticker symbol."));
    // The set-up left "result" true, so false here shows that the refused attempt cleared it.
    EXPECT_FALSE(bag->item(QStringLiteral("result")).toBoolean());

    window.tickerBox().setText(QStringLiteral("GM"));
    window.show();
    auto* useIt = window.findChild<DrawnControl*>(QStringLiteral("cmdUseIt"));
    ASSERT_NE(useIt, nullptr);
    EXPECT_EQ(useIt->painter().Caption(), QStringLiteral("<-Use it"));
    EXPECT_TRUE(static_cast<const cButtonRoundRect&>(useIt->painter()).captionFits());
    Q_EMIT useIt->clicked();
    EXPECT_TRUE(bag->item(QStringLiteral("result")).toBoolean());
    EXPECT_EQ(bag->item(QStringLiteral("ticker")).toString(), QStringLiteral("GM"));
}

TEST_F(CompanyFinderWindowTest, TheIndustryBoxFiltersTheList)
{
    frmCompanyFinder window(*bag);
    window.show();
    EXPECT_EQ(window.industryBox().itemText(0), QStringLiteral(" [All Industries]"));
    // The entry for all industries plus three industries.
    EXPECT_EQ(window.industryBox().count(), 4);
    window.industryBox().lineEdit()->clear();
    typeInto(*window.industryBox().lineEdit(), QStringLiteral("Ba"));
    EXPECT_EQ(window.industryBox().lineEdit()->text(), QStringLiteral("Banking"));
    // The box completes "Ba" to "Banking" and selects the part not typed, so that a further key
    // replaces it.
    EXPECT_EQ(window.industryBox().lineEdit()->selectedText(), QStringLiteral("nking"));
    QStringList shown = tickersShown(window);
    // Sorted here because only the membership matters. The filter has taken effect without a call
    // to runQuery.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"IBKR", "IBZA"}));
}

TEST_F(CompanyFinderWindowTest, TheFindDatabaseWindowOpensOrCancels)
{
    {
        frmOpenCompanyDB window;
        window.show();
        SaveForReview(window.grab().toImage(), QStringLiteral("find-company-database"));
        window.buttonPanel().cancelClick();
        EXPECT_EQ(window.result(), OpenCompanyDBChoice::Cancel);
        EXPECT_FALSE(window.buttonPanel().okVisible());
    }
    frmOpenCompanyDB window;
    window.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
    EXPECT_EQ(window.result(), OpenCompanyDBChoice::OpenExisting);
}
