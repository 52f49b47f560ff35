// Every caption of the company windows' dialogs fits its box and reads on what it is
// drawn on, as each dialog first shows itself.

#include "CaptionCheck.h"
#include "CompanyWindowSupport.h"
#include "FakeMessageService.h"

#include "workspace/clsCompanies.h"
#include "workspace/forms/frmCompPicker.h"
#include "workspace/forms/frmData.h"
#include "workspace/forms/frmDelete.h"
#include "workspace/forms/frmGraph.h"
#include "workspace/forms/frmGrowth.h"
#include "workspace/forms/frmNewCompany.h"
#include "workspace/forms/frmPrintASCII.h"
#include "workspace/forms/frmPrintCompany.h"
#include "workspace/forms/frmQuickGraph.h"
#include "workspace/forms/frmSaveAs.h"
#include "workspace/forms/frmSplit.h"
#include "workspace/forms/frmStartProjectionOptions.h"
#include "workspace/forms/frmTRSGraph.h"
#include "workspace/forms/frmUpdate.h"
#include "workspace/forms/frmUpdateData.h"
#include "workspace/forms/frmZoom.h"

#include "study/LogChart.h"

#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"
#include "ui/clsCtrlBitmaps.h"

#include <functional>

namespace {

// Builds each company dialog the way it is first shown and hands it to the shared caption check.
// The bags and the study are members, so they outlive the dialogs that receive them by reference.
class CompanyDialogCaptions : public CompanyWindowTest {
protected:
    // The bitmaps and the company registry are reached through global pointers, so they are set
    // here, before a test body builds a dialog.
    CompanyDialogCaptions()
    {
        setCtrlBitmaps(&bitmaps);
        setCompanies(&registry);
    }
    // Runs before the members are destroyed, so the globals never point at a dead registry or dead
    // bitmaps.
    ~CompanyDialogCaptions() override
    {
        setCompanies(nullptr);
        setCtrlBitmaps(nullptr);
    }

    FakeMessageService messages;
    clsCtrlBitmaps bitmaps;
    clsCompanies registry;
    clsCollector parms;
    clsStrPass pass;
    // Shared ownership is needed because frmTRSGraph and frmData take the study through an
    // ObjectRef; the other dialogs get it by reference.
    std::shared_ptr<clsTRS> study = judgedStudy();
    std::shared_ptr<clsStrPass> strPass = std::make_shared<clsStrPass>();

    // Pairs each dialog's name with a function that builds it. Nothing is built here: the
    // functions run later and fill the shared bags just before their own dialog needs them.
    std::vector<CaptionRow> rows()
    {
        return {
            {"frmPrintCompany", [this] { return std::make_unique<frmPrintCompany>(parms); }},
            {"frmPrintASCII", [this] { return std::make_unique<frmPrintASCII>(parms); }},
            {"frmCompPicker",
             [this] {
                 // The text has to be in place first, because the constructor already receives
                 // pass.
                 pass.strResult = QStringLiteral("Select Company Record to Open");
                 return std::make_unique<frmCompPicker>(pass, 1000);
             }},
            {"frmDelete", [] { return std::make_unique<frmDelete>(); }},
            {"frmNewCompany",
             [this] {
                 // parms is one bag shared by four rows. This dialog takes it through setParms,
                 // after construction, so the entries are written before that call.
                 parms.item(QStringLiteral("Caption"), rt::Variant(QStringLiteral("Stock Study - Acquire Data")));
                 parms.item(QStringLiteral("HelpTopic"), rt::Variant(std::int32_t{2900}));
                 parms.item(QStringLiteral("useQNT"), rt::Variant(false));
                 auto dialog = std::make_unique<frmNewCompany>();
                 dialog->setParms(parms);
                 return dialog;
             }},
            {"frmUpdateData",
             [this] {
                 // A fixed date keeps the dialog from depending on the day the test runs.
                 return std::make_unique<frmUpdateData>(parms, built.database.get(), rt::DateSerial(2005, 6, 15));
             }},
            {"frmUpdate", [] { return std::make_unique<frmUpdate>(); }},
            {"frmStartProjectionOptions",
             [this] { return std::make_unique<frmStartProjectionOptions>(*study); }},
            {"frmGrowth",
             [this] {
                 auto growth = std::make_unique<frmGrowth>();
                 // The data goes in before the dialog is handed over, so that the captions are
                 // checked as they read with a study loaded.
                 growth->plotdata(*study);
                 return growth;
             }},
            {"frmGraph",
             [this] {
                 auto graph = std::make_unique<frmGraph>();
                 graph->plotdata(*study, 2);
                 return graph;
             }},
            {"frmTRSGraph",
             [this] {
                 // The scale is chosen before the study goes into the bag, since the graph is
                 // constructed from that bag.
                 SetBestGraphScale(*study);
                 auto bag = std::make_shared<clsCollector>();
                 // add takes the value first and the key second, the reverse of item.
                 bag->add(rt::Variant(rt::ObjectRef(study)), QStringLiteral("trs"));
                 return std::make_unique<frmTRSGraph>(bag);
             }},
            {"frmQuickGraph", [] { return std::make_unique<frmQuickGraph>(); }},
            {"frmSplit",
             [this] {
                 strPass->strTitle = QStringLiteral("Stock Split: Ashgrove Instruments");
                 auto dialog = std::make_unique<frmSplit>();
                 dialog->istr_pass = strPass;
                 return dialog;
             }},
            {"frmSaveAs",
             [this] {
                 strPass->strResult = QStringLiteral("AGI");
                 strPass->strResult2 = QStringLiteral("Ashgrove Instruments");
                 auto dialog = std::make_unique<frmSaveAs>();
                 dialog->istr_pass = strPass;
                 return dialog;
             }},
            {"frmZoom",
             [this] {
                 strPass->intResult = 100;
                 // strPass is shared with the frmSaveAs row, which leaves a ticker in strResult;
                 // it is cleared so that the result does not depend on the order of the rows.
                 strPass->strResult.clear();
                 auto dialog = std::make_unique<frmZoom>();
                 dialog->istr_pass = strPass;
                 return dialog;
             }},
            {"frmData-basic", [this] { return dataEntry(frmData::Basic); }},
            {"frmData-annual", [this] { return dataEntry(frmData::Annual); }},
            {"frmData-quarterly", [this] { return dataEntry(frmData::Quarterly); }},
        };
    }

    // Builds the data entry dialog with one tab in front. The study goes in before the tab is
    // chosen, and each call makes a new dialog, so the three tabs are checked apart.
    std::unique_ptr<QWidget> dataEntry(frmData::Tab tab)
    {
        dataBag.item(QStringLiteral("trs"), rt::Variant(rt::ObjectRef(study)));
        auto entry = std::make_unique<frmData>();
        entry->parmameters(dataBag);
        entry->showTab(tab);
        return entry;
    }

    clsCollector dataBag;
};

TEST_F(CompanyDialogCaptions, EveryCaptionFitsAndReads)
{
    // Passes a function rather than a finished list, so the check can ask for fresh rows.
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
