// Every caption of the judgement dialogs and the data update alerts fits its box and reads
// on what it is drawn on, as each dialog first shows itself.

#include "CaptionCheck.h"
#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "EvaluationSupport.h"

#include "study/PrefProcCalculator.h"
#include "study/forms/frmAvgPayout.h"
#include "study/forms/frmDataDiscrepancy.h"
#include "study/forms/frmHiLoPe.h"
#include "study/forms/frmJudgement.h"
#include "study/forms/frmLowPrice.h"
#include "study/forms/frmLowEPS.h"
#include "study/forms/frmMissingJudgment.h"
#include "study/forms/frmPrefProc.h"
#include "study/forms/frmRedLightDetails.h"
#include "study/forms/frmSalesEPS.h"
#include "study/forms/frmSplitConfirm.h"

#include "frame/clsCollector.h"
#include "ui/clsCtrlBitmaps.h"

#include <functional>

namespace {

using V = rt::Variant;

class StudyDialogCaptions : public ::testing::Test {
protected:
    StudyDialogCaptions() { setCtrlBitmaps(&bitmaps); }
    ~StudyDialogCaptions() override { setCtrlBitmaps(nullptr); }

    static clsCollector& alertParms(clsCollector& parms, const QString& infoText)
    {
        parms.item(QStringLiteral("Name"), V(QStringLiteral("Ashgrove Instruments")));
        parms.item(QStringLiteral("ticker"), V(QStringLiteral("AGI")));
        parms.item(QStringLiteral("InfoText"), V(infoText));
        return parms;
    }


    std::vector<CaptionRow> rows()
    {
        return {
            {"frmSalesEPS", [this] { return std::make_unique<frmSalesEPS>(*trs, 4); }},
            {"frmHiLoPe", [this] { return std::make_unique<frmHiLoPe>(*trs, 12); }},
            {"frmLowEPS", [this] { return std::make_unique<frmLowEPS>(*trs); }},
            {"frmAvgPayout", [this] { return std::make_unique<frmAvgPayout>(*trs); }},
            {"frmPrefProc", [this] { return std::make_unique<frmPrefProc>(*trs, PrefProcCalculator::EstimateEPS); }},
            {"frmRedLightDetails",
             [this] {
                 trs->ProjSalesGrowth = 50.0;
                 return std::make_unique<frmRedLightDetails>(QStringLiteral("Forecast Sales Growth"),
                                                             trs->getYellowFlags(4), 6904);
             }},
            {"frmSplitConfirm",
             [this] {
                 clsCollector& alert = alertParms(splitParms, QStringLiteral("Your data indicates that you have not yet accounted for a "
                                                   "2.00:1 stock split that occurred recently."));
                 return std::make_unique<frmSplitConfirm>(alert);
             }},
            {"frmDataDiscrepancy",
             [this] {
                 clsCollector& alert = alertParms(discrepancyParms, QStringLiteral("There appears to be an inconsistency between the new data and "
                                                   "that in your database that might be accounted for by either a "
                                                   "restatement of earnings, by your modification of existing data, "
                                                   "or by mixing data sources."));
                 return std::make_unique<frmDataDiscrepancy>(alert);
             }},
            {"frmMissingJudgment",
             [this] { return std::make_unique<frmMissingJudgment>(listParms, built.database.get()); }},
            {"frmJudgement",
             [this] {
                 trs->ProjSalesGrowth = 10.0;
                 trs->ProjEPSGrowth = 9.0;
                 trs->SelectedLowPrice = 20;
                 trs->RelativeValue = 95;
                 return std::make_unique<frmJudgement>(*trs, [] {});
             }},
            {"frmLowPrice",
             [this] {
                 auto study = std::make_shared<clsTRS>(nullptr);
                 study->lowPriceCandidates = {12.0f, 14.5f, 11.0f, 9.8f};
                 lowPriceParms.item(QStringLiteral("SelectedLowPrice"), V(14.5f));
                 lowPriceParms.item(QStringLiteral("LowPriceSelection"), V(static_cast<std::int16_t>(1)));
                 lowPriceParms.item(QStringLiteral("trs"), V(rt::ObjectRef(study)));
                 rt::VariantArray prices;
                 for (float price : study->lowPriceCandidates)
                     prices.emplace_back(price);
                 lowPriceParms.item(QStringLiteral("Lowprices"), V(std::move(prices)));
                 auto window = std::make_unique<frmLowPrice>();
                 window->setParameters(lowPriceParms);
                 return window;
             }},
        };
    }

    FakeMessageService messages;
    clsCtrlBitmaps bitmaps;
    std::unique_ptr<clsTRS> trs = BareStudy();
    clsCollector splitParms;
    clsCollector discrepancyParms;
    clsCollector listParms;
    clsCollector lowPriceParms;
    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()});
};

TEST_F(StudyDialogCaptions, EveryCaptionFitsAndReads)
{
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
