// The stock library panel over the real portfolio manager: every change shows at once.

#include "FakeMainWindowService.h"
#include "PortfolioFixture.h"

#include "frame/MainWindowService.h"
#include "frame/PortfolioService.h"
#include "shell/StockLibraryLists.h"
#include "shell/forms/StockLibraryListView.h"
#include "shell/forms/frmStockLibrary.h"

#include "platform/runtime/Convert.h"

#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace {

// Drives the stock library panel through its toolbar and menu handlers and reads the result from
// its own widgets. The real portfolio manager is set as the portfolio service before the panel is
// built, while dialogs and message boxes are answered from scripts. Each answer must therefore be
// queued before the click that uses it. The lists are read straight after each action, without a
// refresh by the test, so they show whether the change reached the panel by itself.
class PortfolioPanel : public PortfolioFixture {
protected:
    PortfolioPanel()
    {
        setPortfolioService(&manager);
        main.mainWidget = &host;
        host.resize(900, 700);
        panel = new frmStockLibrary(&host);
        panel->show();
    }
    ~PortfolioPanel() override
    {
        // Deleted by hand while the service is still set; left to host, it would go only after the
        // service was cleared.
        delete panel;
        setPortfolioService(nullptr);
    }

    // These lookups go by object name and dereference the result, so the panel must contain a
    // child with exactly that name and type.
    QComboBox& selector() { return *panel->findChild<QComboBox*>(QStringLiteral("PortFolioList")); }
    StockLibraryListView& holdings() { return *panel->findChild<StockLibraryListView*>(QStringLiteral("portfolioHoldings")); }
    StockLibraryListView& companies() { return *panel->findChild<StockLibraryListView*>(QStringLiteral("CompanyList")); }
    QStringList portfoliosShown()
    {
        QStringList shown;
        for (int i = 0; i < selector().count(); ++i)
            shown << selector().itemText(i);
        return shown;
    }
    // Name and shares of each listed holding.
    QStringList holdingsShown()
    {
        QStringList shown;
        // Starts at 1 because row 0 holds no holding.
        for (int r = 1; r < holdings().list().Rows(); ++r)
            shown << holdings().list().TextMatrix(r, stocklib::holding::Ticker) + QStringLiteral(" ") +
                         holdings().list().TextMatrix(r, stocklib::holding::Shares);
        return shown;
    }

    QWidget host;
    FakeMainWindowService main;
    frmStockLibrary* panel = nullptr;
};

TEST_F(PortfolioPanel, PortfoliosAndHoldingsChangeFromThePanelAndShowAtOnce)
{
    AddPortfolio(library(), QStringLiteral("Income"));
    // AddPortfolio writes to the library without an event, so the panel made by the fixture has
    // not heard of Income.
    delete panel; // built again over the library with its portfolio
    panel = new frmStockLibrary(&host);
    ASSERT_EQ(portfoliosShown(), QStringList{QStringLiteral("Income")});

    dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("Growth")));
    panel->PortToolbarCtrl_click(QStringLiteral("New"));
    // Growth was added last but is listed first, and it becomes the selected portfolio.
    EXPECT_EQ(portfoliosShown(), (QStringList{QStringLiteral("Growth"), QStringLiteral("Income")}));
    EXPECT_EQ(selector().currentText(), QStringLiteral("Growth"));
    // Kept to show after the rename that the same portfolio is still selected.
    const std::int32_t growth = panel->currentPortfolioId();

    // The picker's company with 10 shares, then the company list's "Add To Selected Portfolio".
    const std::int32_t picked = ashgrove();
    // The picked id is captured by value because the answer runs later, inside the click. The
    // shares are given as text, "10", and listed as 10.0.
    dialogs.addToPortfolio.push_back([picked](clsCollector& bag) {
        bag.item(QStringLiteral("result"), true);
        bag.item(QStringLiteral("companyID"), picked);
        bag.item(QStringLiteral("Shares"), QStringLiteral("10"));
    });
    panel->HoldingsToolbarCtrl_click(QStringLiteral("Add"));
    EXPECT_EQ(holdingsShown(), QStringList{QStringLiteral("AGI 10.0")});
    companies().selectDataRow(2); // Birchmont Foods
    ASSERT_EQ(companies().currentId(), birchmont());
    // The share count is asked for in a dialog of its own here, unlike in the picker above.
    dialogs.shares.push_back(5.0f);
    panel->mnuLibAction(50);
    EXPECT_EQ(holdingsShown(), (QStringList{QStringLiteral("AGI 10.0"), QStringLiteral("BMF 5.0")}));

    holdings().selectDataRow(1);
    dialogs.shares.push_back(25.0f);
    // This menu action changes the shares of the selected row: AGI goes from 10 to 25 and BMF
    // stays at 5.
    panel->mnuHoldingAction(15);
    EXPECT_EQ(holdingsShown(), (QStringList{QStringLiteral("AGI 25.0"), QStringLiteral("BMF 5.0")}));
    holdings().selectDataRow(2);
    // Deleting a holding asks first; without the scripted Yes there would be no consent to act on.
    messages.script({MessageAnswer::Yes});
    panel->HoldingsToolbarCtrl_click(QStringLiteral("Delete"));
    EXPECT_EQ(holdingsShown(), QStringList{QStringLiteral("AGI 25.0")});

    dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("Core Growth")));
    panel->PortToolbarCtrl_click(QStringLiteral("Rename"));
    EXPECT_EQ(portfoliosShown(), (QStringList{QStringLiteral("Core Growth"), QStringLiteral("Income")}));
    EXPECT_EQ(panel->currentPortfolioId(), growth);

    messages.script({MessageAnswer::Yes});
    panel->PortToolbarCtrl_click(QStringLiteral("Delete"));
    EXPECT_EQ(portfoliosShown(), QStringList{QStringLiteral("Income")});
    // AGI was still held when the portfolio was deleted, so zero rows means its holding went with
    // it.
    EXPECT_EQ(count("PortfolioShares"), 0);
}

TEST_F(PortfolioPanel, HoldingsShowsThePortfoliosOfTheSelectedCompany)
{
    // The first data row is Ashgrove; the dialog must receive that company's id, not the row
    // number.
    companies().selectDataRow(1);
    panel->companyToolbarCtrl_click(QStringLiteral("Holdings"));
    EXPECT_EQ(dialogs.holdingsShown, std::vector<std::int32_t>{ashgrove()});
}

} // namespace
