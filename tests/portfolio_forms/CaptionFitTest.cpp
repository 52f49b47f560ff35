// Every caption of the portfolio dialogs fits its box and reads on what it is drawn on, as
// each dialog first shows itself.

#include "CaptionCheck.h"
#include "PortfolioDialogsSupport.h"
#include "PortfolioOverviewSupport.h"

#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "portfolio/forms/frmAddPortfolio.h"
#include "portfolio/forms/frmAddToPortfolio.h"
#include "portfolio/forms/frmHoldings.h"
#include "portfolio/forms/frmPortImport.h"
#include "portfolio/forms/frmPortShares.h"
#include "portfolio/forms/frmPrintROVA.h"
#include "portfolio/forms/frmRovaEPS.h"
#include "portfolio/forms/frmSelectPort.h"
#include "portfolio/forms/frmTargetReward.h"

#include <functional>

namespace {

// Opens each portfolio dialog, and then the portfolio overview on both of its pages, and has the
// shared caption check judge them. Each window is a row: a name and a factory that builds it from
// the fixture's library, bags and records. The factories run inside the check, so what they
// capture lives in the fixture and not in rows(). The base class builds the library with two
// companies before this constructor adds a portfolio, a holding and one record per company.
class PortfolioDialogCaptions : public PortfolioDialogsTest {
protected:
    PortfolioDialogCaptions()
        : PortfolioDialogsTest({company(QStringLiteral("Smith & Wesson Holding Corp"), QStringLiteral("SWHC"), 1),
                                company(QStringLiteral("Other Co"), QStringLiteral("OTH"), 2)})
    {
        const std::int32_t growth = AddPortfolio(*built.database, QStringLiteral("Bob's Growth"));
        AddHolding(*built.database, growth, built.companyIds[0], 100.0f);
        for (std::size_t i = 0; i < built.companyIds.size(); ++i) {
            auto record = std::make_shared<clsROVACompany>();
            record->Id = built.companyIds[i];
            // The number is padded to two digits, so the two records read "Company 01" and
            // "Company 02".
            record->Name = QStringLiteral("Company %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            records.push_back(record);
        }
    }


    std::vector<CaptionRow> rows()
    {
        return {
            {"frmAddPortfolio",
             [this] {
                 auto dialog = std::make_unique<frmAddPortfolio>();
                 dialog->setParameters(addBag);
                 return dialog;
             }},
            {"frmAddToPortfolio",
             [this] {
                 auto dialog = std::make_unique<frmAddToPortfolio>();
                 dialog->setParms(pickBag);
                 return dialog;
             }},
            {"frmHoldings", [this] { return std::make_unique<frmHoldings>(built.companyIds[0]); }},
            {"frmPortImport",
             [] { return std::make_unique<frmPortImport>([](const QString&, std::int16_t) {}); }},
            {"frmPortShares",
             [this] {
                 // The pass is filled before the dialog is constructed, because frmPortShares
                 // takes its title and starting count from it.
                 pass.strTitle = QStringLiteral("Add to Portfolio");
                 pass.strResult = QStringLiteral("How many shares of SWHC?");
                 pass.sngResult = 100.0f;
                 return std::make_unique<frmPortShares>(pass);
             }},
            {"frmTargetReward",
             [this] {
                 targetBag.item(QStringLiteral("Name"), rt::Variant(QStringLiteral("Smith & Wesson")));
                 targetBag.item(QStringLiteral("TargetReturn"), rt::Variant(15.0));
                 auto dialog = std::make_unique<frmTargetReward>();
                 dialog->setParms(targetBag);
                 return dialog;
             }},
            {"frmSelectPort",
             [this] {
                 selectBag.item(QStringLiteral("Caption"), QStringLiteral("Choose the portfolio to evaluate:"));
                 selectBag.item(QStringLiteral("HelpTopic"), 4101);
                 const std::vector<PortfolioService::PortfolioEntry> entries = {
                     {-1, QStringLiteral("*Stock Library*")}, {3, QStringLiteral("Bob's Growth")}};
                 // The callback answers false and leaves both references as they were, so it never
                 // supplies a portfolio.
                 return std::make_unique<frmSelectPort>(selectBag, entries,
                                                        [](QString&, std::int32_t&) { return false; });
             }},
            {"frmRovaEPS",
             [this] {
                 auto dialog = std::make_unique<frmRovaEPS>();
                 dialog->setCompanies(records);
                 return dialog;
             }},
            {"frmPrintROVA", [this] { return std::make_unique<frmPrintROVA>(printBag); }},
        };
    }

    // One bag per dialog keeps the keys apart: targetBag receives a "Name", while addBag gets no
    // values here, so frmAddPortfolio opens as a new portfolio and not as an edit. The dialogs
    // write their answers back into these objects, so they must outlive the windows.
    clsCollector addBag;
    clsCollector pickBag;
    clsCollector targetBag;
    clsCollector selectBag;
    clsCollector printBag;
    clsStrPass pass;
    RovaCompanies records;
};

TEST_F(PortfolioDialogCaptions, EveryCaptionFitsAndReads)
{
    ExpectCaptionsReadable([this] { return rows(); });
}

class PortfolioOverviewCaptions : public OverviewLibraryTest {
protected:
    std::vector<CaptionRow> rows()
    {
        return {
            {"frmPortSummary", [this] { return overview(false); }},
            {"frmPortSummary-alerts", [this] { return overview(true); }},
        };
    }

    // Builds the overview window on the "growth" portfolio and, if asked, turns it to the Alerts
    // page. The order matters: the portfolio is given first, showing loads it, and the button is
    // clicked on the loaded window.
    std::unique_ptr<QWidget> overview(bool alerts)
    {
        auto window = std::make_unique<frmPortSummary>(manager);
        window->parameters(portBag(growth));
        window->showInFront(); // loads the portfolio as the program does
        if (alerts)
            window->buttonClick(QStringLiteral("Alerts"));
        // The unique_ptr to the derived window converts to one of QWidget; QWidget's virtual
        // destructor makes deleting through it correct.
        return window;
    }
};

TEST_F(PortfolioOverviewCaptions, EveryCaptionFitsAndReads)
{
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
