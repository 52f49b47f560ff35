/*
 * Carries out the window's commands: matching menus and buttons to the study, saving, export, the
 * editors, the price update, judgement and the company's web page. A command that alters the study
 * typically checks that window and trs are still there, lets a dialog or the study do the work,
 * drops the cached pictures the change touches, sets the dirty flag and draws the view shown.
 * Pictures are cached per view, so one left in place can go on showing old figures. Dialogs
 * receive the live trs object in a clsCollector bag.
 */
#include "frmCompany.h"

#include "CompanyButtonBar.h"
#include "CompanyMenus.h"
#include "frmHWKEdit.h"
#include "frmRovaAEdit.h"
#include "frmTRSGraph.h"

#include "workspace/CompanyDialogs.h"
#include "workspace/CompanyViews.h"
#include "workspace/DataEntryModel.h"
#include "workspace/clsHWK.h"
#include "workspace/clsRovaa.h"
#include "workspace/clsView.h"

#include "frame/clsCollector.h"

#include "study/clsTRS.h"
#include "study/forms/frmJudgement.h"

#include "frame/DialogProcedures.h"
#include "frame/ExchangeService.h"
#include "frame/ExportWindows.h"
#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "frame/WebAddress.h"
#include "frame/WebLinksService.h"
#include "ui/clsLightMenu.h"

#include "platform/forms/PictureBox.h"

#include <QAction>

// Reads everything afresh from the study, the view shown and the load source, so it can be called
// again after whatever may have moved one of them.
void frmCompany::setmenus()
{
    if (isUnloaded() || !trs)
        return;
    const int view = currentViewNumber();
    const bool tressel = view == SheetView::TRSFront || view == SheetView::TRSBack;
    // The projection items work as one choice: with StartProjFromPoint() at 2, the item at index 2
    // is checked and the others are cleared. The separator is left as it was on TRSFront and is
    // decided only on the other views.
    if (view == SheetView::TRSFront)
        for (std::size_t i = 0; i < m_menus->projectionFrom.size(); ++i)
            m_menus->projectionFrom[i]->setChecked(static_cast<int>(i) == trs->StartProjFromPoint());
    else
        m_menus->judgmentSeparator->setVisible(view == SheetView::TRSBack);
    m_menus->judgmentAudit->setVisible(tressel);
    m_menus->useFutureEarnings->setVisible(view == SheetView::HWKBack);
    m_menus->save->setEnabled(m_dirty);
    m_menus->flip->setVisible(view != SheetView::ROVAB);
    m_menus->flipSeparator->setVisible(view != SheetView::ROVAB);
    m_buttonBar->setSaveEnabled(m_dirty);
    const bool fromLibrary = TRSDataLoadSource == clsTRS::StockLibrary;
    m_buttonBar->setRefreshVisible(fromLibrary);
    clsLightMenu& buttons = m_buttonBar->lightMenu();
    // Every study exports the rows it holds, saved or not.
    buttons.setEnabled(QStringLiteral("Export"), true);
    buttons.setItalic(QStringLiteral("Notes"), trs->hasnote);
    buttons.setBold(QStringLiteral("Notes"), trs->hasnote);
}

// The menu item's check mark is the setting itself; no second copy is kept in the window.
bool frmCompany::useFutureEarnings() const
{
    return m_menus->useFutureEarnings->isChecked();
}

void frmCompany::saveCommand()
{
    // save() leaves the dirty flag alone, so it is cleared here, and only after a successful
    // write. A refused or failed save keeps Save enabled.
    if (save())
        setBlnDirty(false);
    // A first save turns the load source into the stock library, which makes the refresh button
    // visible.
    setmenus();
}

void frmCompany::showHelp(std::int32_t contextId)
{
    ShowHelpContext(contextId);
}

// The window's own study goes out as it stands, unsaved changes included.
void frmCompany::exportCompany()
{
    if (isUnloaded() || !trs)
        return;
    auto parameters = std::make_shared<clsCollector>();
    parameters->add(rt::Variant(rt::ObjectRef(trs)), QStringLiteral("trs"));
    ShowExportCompanyWindow(parameters);
}

// The judged chart goes into the study as a judgement dialog's values do: recomputed,
// every cached page dropped and the company changed.
void frmCompany::VisualAnalysis()
{
    if (!trs || isUnloaded())
        return;
    auto parameters = std::make_shared<clsCollector>();
    parameters->add(rt::Variant(rt::ObjectRef(trs)), QStringLiteral("trs"));
    bool changed = false;
    {
        // The inner block destroys the dialog before any page is drawn; its answer is kept in
        // changed.
        frmTRSGraph analysis(parameters, this);
        analysis.exec();
        changed = analysis.changed();
    }
    // These two pictures go even when the dialog reports no change.
    clearViewImage(SheetView::TRSFront);
    clearViewImage(SheetView::TRSBack);
    if (changed) {
        trs->CalcDataOnTRS();
        // Counts through the view numbers, so TRSFront must stay the lowest and ROVAB the highest,
        // with no gaps between them.
        for (int view = SheetView::TRSFront; view <= SheetView::ROVAB; ++view)
            clearViewImage(view);
        setBlnDirty(true);
    }
    // Only trs was put into the bag above, so a number under Flip was left there during the dialog
    // and asks for the other side of the page.
    if (parameters->item(QStringLiteral("Flip")).isNumber())
        flipPage();
    else
        drawCurrentView();
}

void frmCompany::editHWKData()
{
    if (isUnloaded() || !trs)
        return;
    // The wait cursor stays until afterSectionEditor() takes it off, so both calls belong
    // together.
    canvas().setCursor(Qt::WaitCursor);
    afterSectionEditor(hwk().edit());
}

void frmCompany::editRovaAData()
{
    if (isUnloaded() || !trs)
        return;
    canvas().setCursor(Qt::WaitCursor);
    afterSectionEditor(Rovaa().edit());
}

std::unique_ptr<SectionEditor> frmCompany::newSectionEditor(WorksheetPage& page)
{
    // Compares addresses with the members rather than calling hwk() or Rovaa(), which would create
    // a missing worksheet. A page that is neither one gets no editor.
    if (&page == m_hwk.get())
        return std::make_unique<frmHWKEdit>(this);
    if (&page == m_rovaa.get())
        return std::make_unique<frmRovaAEdit>(this);
    return nullptr;
}

// The edited quarters, prices and last quarter show on every view, not only on the
// worksheet's own.
void frmCompany::afterSectionEditor(bool changed)
{
    if (changed)
        clearAllViewImages();
    // Draws after a cancelled edit too; in that case the cached pictures have been kept.
    drawCurrentView();
    canvas().unsetCursor();
}

void frmCompany::updatePriceOnly()
{
    if (!trs || !trs->UpdatePrice())
        return;
    setBlnDirty(true);
    // The Rova views are not in this list and keep their pictures through a price update.
    for (const int view : {SheetView::TRSFront, SheetView::TRSBack, SheetView::HWKBack, SheetView::HWKFront})
        clearViewImage(view);
    redraw();
}

void frmCompany::showJudgementAudit()
{
    if (!trs)
        return;
    // The dialog gets a callback instead of the window, so its reset runs ResetJudgement() with
    // the question, redrawing and dirty flag included.
    frmJudgement audit(*trs, [this] { ResetJudgement(); }, this);
    audit.exec();
}

void frmCompany::ResetJudgement()
{
    if (!trs || ShowMessage(QStringLiteral("This action will clear all judgment and outliers on the current study.  "
                                           "Proceed?"),
                            MessageButtons::OKCancel, MessageIcon::Question,
                            QStringLiteral("Reset Judgement?")) != MessageAnswer::OK)
        return;
    trs->ResetJudgement();
    clearViewImage(SheetView::TRSFront);
    // Only the front page's picture was dropped. From another view, such as TRSBack, the page is
    // just repainted, and the front is drawn when it is next shown.
    if (currentViewNumber() == SheetView::TRSFront)
        redraw();
    else
        repaintCanvas();
    setBlnDirty(true);
}

void frmCompany::OpenCompanyURL()
{
    WebLinksService* links = webLinksService();
    if (!links || !links->openUrlDb() || !trs)
        return;
    const QString ticker = StripTrailingDigits(trs->ticker);
    std::optional<QString> url = links->companyUrl(ticker);
    if (!url) {
        if (ShowMessage(QStringLiteral("This Company's URL doesn't exist in your Internet URL database.  Would you "
                                       "like to add it?"),
                        MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Add URL?")) != MessageAnswer::Yes)
            return;
        if (ExchangeService* windows = exchangeService())
            windows->AddCompanyURL(ticker, trs->Name);
        // Looks again under the same shortened ticker, since the user may have left the add window
        // without entering an address.
        url = links->companyUrl(ticker);
        if (!url)
            return;
    }
    OpenWebLink(*url);
}

void frmCompany::editData()
{
    clsCollector parameters;
    parameters.item(QStringLiteral("trs"), rt::Variant(rt::ObjectRef(trs)));
    parameters.item(QStringLiteral("parentForm"), rt::Variant(rt::ObjectRef(std::make_shared<CompanyWindowRef>(this))));
    // Remembers whether the page had a picture, to find out below whether data entry dropped it.
    clsView* shown = m_currentView;
    const bool hadPicture = shown && shown->hasImage();
    ShowData(parameters);
    // Must come before shown is used again: unloading clears m_views, which owns that view, and
    // releases trs.
    if (isUnloaded() || !trs)
        return;
    // The editors would show quarters and prices from before the data entry.
    if (m_hwk)
        m_hwk->UnloadForm();
    if (m_rovaa)
        m_rovaa->UnloadForm();
    trs->CalcDataFromBack();
    if (hadPicture && !shown->hasImage())
        drawCurrentView();
    setmenus();
}
