// Every caption of the challenge dialogs fits its box and reads on what it is drawn on, as
// each dialog first shows itself.

#include "CaptionCheck.h"
#include "ChallengeDialogsSupport.h"
#include "ComparisonWindowSupport.h"

#include "comparison/ChallengeStart.h"
#include "comparison/forms/frmAlert.h"
#include "comparison/forms/frmChallengeList.h"
#include "comparison/forms/frmChallengeParms.h"
#include "comparison/forms/frmComparisonOptions.h"
#include "comparison/forms/frmSelectMultiple.h"

#include "frame/Settings.h"
#include "ui/clsCtrlBitmaps.h"

#include <functional>

namespace {

// The fixture puts the holding, the companies and the registries in place before any dialog is
// built, so each row's dialog finds real data to show. The company name has an ampersand and 27
// characters, which tests both the width of a caption and the way an ampersand is drawn.
class ChallengeDialogCaptions : public testing::Test {
protected:
    ChallengeDialogCaptions()
    {
        // The list dialog is built here without the parameters dialog having run first, so the
        // name is put into the collector by hand.
        challenge->item(QStringLiteral("Name"), QStringLiteral("Smith & Wesson Holding Corp"));
        challenge->item(QStringLiteral("shown"), true); // the alert has its own row
    }


    // Each row pairs a form's name with a function that builds it ready to show. The functions
    // capture the fixture, so they may run only while the test object lives.
    std::vector<CaptionRow> rows()
    {
        return {
            {"frmChallengeParms",
             [this] {
                 auto dialog = std::make_unique<frmChallengeParms>();
                 dialog->setParms(challenge);
                 return dialog;
             }},
            {"frmChallengeList",
             [this] {
                 auto dialog = std::make_unique<frmChallengeList>();
                 dialog->setParms(challenge);
                 return dialog;
             }},
            {"frmAlert", [] { return std::make_unique<frmAlert>(); }},
        };
    }

    // Declared before the collector because members are built in this order: holding 7 must be in
    // the portfolio store by the time NewChallengeCollector asks for it.
    ChallengeSetting setting{{ChallengedCompany(QStringLiteral("Smith & Wesson Holding Corp"), QStringLiteral("SWHC"), -2.0f),
                              ChallengedCompany(QStringLiteral("Twelve Co"), QStringLiteral("TWL"), 12.0f),
                              ChallengedCompany(QStringLiteral("Nine Co"), QStringLiteral("NIN"), 9.0f)}};
    std::shared_ptr<clsCollector> challenge = NewChallengeCollector(ChallengeSetting::HoldingID);
};

TEST_F(ChallengeDialogCaptions, EveryCaptionFitsAndReads)
{
    // The rows are handed over as a function, so the check decides when they are made.
    ExpectCaptionsReadable([this] { return rows(); });
}

// A studied company whose evaluation is complete, so that the picker offers it.
CompanyFixture Evaluated(const QString& name, const QString& ticker)
{
    CompanyFixture company = StudiedCompany(name, ticker);
    SetColumn(company, QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    return company;
}

// The comparison window of three evaluated companies, its options and its company picker.
class ComparisonCaptions : public ComparisonWindowTest {
protected:
    ComparisonCaptions()
    {
        setCtrlBitmaps(&ctrlBitmaps);
        // The picker's choice is filled with all three companies in library order;
        // chosenCompanies() then reads it for both the window and the picker dialog.
        picker.choice = {evaluated.load(0), evaluated.load(1), evaluated.load(2)};
    }
    // The registry is cleared in the destructor body, which runs before the bitmaps member is
    // destroyed, so it is not left pointing at a dead object.
    ~ComparisonCaptions() override { setCtrlBitmaps(nullptr); }

    // Wraps the chosen companies in a new collector under "Companies" at each call, so no two
    // forms share a parameter bag.
    std::shared_ptr<clsCollector> chosenCompanies() const
    {
        auto parms = std::make_shared<clsCollector>();
        parms->item(QStringLiteral("Companies"),
                    rt::Variant(rt::ObjectRef(std::make_shared<PVXCompanies>(picker.choice))));
        return parms;
    }

    std::vector<CaptionRow> rows()
    {
        return {
            {"frmParivox",
             [this] {
                 auto window = std::make_unique<frmParivox>();
                 // The parameters have to be in place before load(), and the other two rows keep
                 // the same order.
                 window->parms = chosenCompanies();
                 window->load();
                 window->setTag(QStringLiteral("1"));
                 return window;
             }},
            {"frmComparisonOptions",
             [] {
                 // The options dialog takes no companies; its bag holds only option values, each
                 // stored as a 16-bit integer.
                 auto parms = std::make_shared<clsCollector>();
                 parms->item(QStringLiteral("line23"), rt::Variant(static_cast<std::int16_t>(1)));
                 parms->item(QStringLiteral("Line27"), rt::Variant(static_cast<std::int16_t>(3)));
                 parms->item(QStringLiteral("Line28"), rt::Variant(static_cast<std::int16_t>(0)));
                 parms->item(QStringLiteral("useWeights"), rt::Variant(static_cast<std::int16_t>(1)));
                 auto dialog = std::make_unique<frmComparisonOptions>();
                 dialog->parms = parms;
                 dialog->load();
                 return dialog;
             }},
            {"frmSelectMultiple",
             [this] {
                 auto dialog = std::make_unique<frmSelectMultiple>();
                 dialog->setParms(chosenCompanies());
                 dialog->load();
                 return dialog;
             }},
        };
    }

    clsCtrlBitmaps ctrlBitmaps;
    // One name with an ampersand, one long name and one short one, so the captions are checked
    // against different widths.
    ComparisonLibrary evaluated{{Evaluated(QStringLiteral("Smith & Wesson Holding Corp"), QStringLiteral("SWHC")),
                                 Evaluated(QStringLiteral("Consolidated Edison Inc"), QStringLiteral("ED")),
                                 Evaluated(QStringLiteral("Gamma Foods"), QStringLiteral("GAM"))}};
};

TEST_F(ComparisonCaptions, EveryCaptionFitsAndReads)
{
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
