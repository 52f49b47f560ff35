/*
 * Runs a modal entry window over one company's study, from the bag that hands the study in to the
 * result written back into it. parmameters has to run before the window is shown, because it makes
 * the model and the grids that the other steps work on. Typed text reaches the study through
 * Accepttext, so locking, OK and closing call it first. With a company window behind it, closing
 * counts as OK; without one the window is entering a new company and can be cancelled. Locking
 * swaps the grids for new ones, and the flags in m_built start again from false.
 */
#include "frmData.h"

#include "frmCompany.h"

#include "workspace/CompanySheetHost.h"

#include "study/clsTRS.h"

#include "frame/HeldEvent.h"
#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/EntryWidgets.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/RegionPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/forms/PictureBox.h"
#include "platform/runtime/Error.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// The research menu belongs to the company window; another host has none.
QMenu* researchMenuOf(CompanySheetHost* host)
{
    // The cast gives null for a null host as well as for a host that is no company window, so
    // callers need only test the result.
    const auto* company = dynamic_cast<frmCompany*>(host);
    return company ? company->internetMenu() : nullptr;
}

} // namespace

// A tracker that already exists is shared; otherwise the window makes and owns one. m_ownTracker
// is declared before m_tracker, so it is ready when m_tracker is set from it.
frmData::frmData(QWidget* parent)
    : QDialog(parent), m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? m_ownTracker.get() : MouseTracker())
{
    setObjectName(QStringLiteral("frmData"));
    buildWindow();
}

frmData::~frmData()
{
    // The dialog is hidden only in QDialog's destructor, where a box losing the focus
    // would still call the slots of this window, already gone by then.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    m_panel->terminate();
    // The child widgets outlive the members: they are deleted in the base destructor. Each picture
    // therefore drops its pointer to a map, menu or painter before that object goes.
    m_picCanvas->setMap(nullptr);
    m_tabMap->terminate();
    m_picInet->setMenu(nullptr);
    m_inet->terminate();
    for (std::size_t i = 0; i < m_fiscalEnd.size(); ++i) {
        m_picFiscalEnd[i]->setPainter(nullptr);
        m_fiscalEnd[i]->terminate();
    }
    // Balances RegisterFormLoad, which is not reached when parmameters throws for want of a study.
    if (m_registered)
        DecrementOpenWindowCount();
}

bool frmData::fiscalEndChosen(int i) const
{
    return m_fiscalEnd.at(static_cast<std::size_t>(i))->Value();
}

ButtonPicture& frmData::cancelButton() const
{
    return m_panel->picCancel();
}

QWidget& frmData::buttonBar() const
{
    return *m_picInet;
}

QWidget& frmData::tabPicture() const
{
    return *m_picCanvas;
}

void frmData::iNetCtrl_click(const QString& key)
{
    if (key.compare(QStringLiteral("Lock"), Qt::CaseInsensitive) == 0)
        lockClicked();
    else if (key.compare(QStringLiteral("Web"), Qt::CaseInsensitive) == 0)
        webClicked();
    else if (key.compare(QStringLiteral("Prices"), Qt::CaseInsensitive) == 0)
        pricesClicked();
}

void frmData::parmameters(clsCollector& bag)
{
    // The bag is not owned: it must outlive the window, since OK, Cancel and closing write
    // "result" into it.
    m_bag = &bag;
    m_trs = std::dynamic_pointer_cast<clsTRS>(bag.item(QStringLiteral("trs")).object());
    // Thrown before the model is made and the form registered, so a failed call leaves nothing to
    // undo.
    if (!m_trs)
        throw rt::Error(5, QStringLiteral("Invalid procedure call or argument"));
    if (!bag.keyIsMissing(QStringLiteral("Parentform"))) {
        if (auto ref = std::dynamic_pointer_cast<CompanyWindowRef>(bag.item(QStringLiteral("Parentform")).object()))
            m_parentForm = ref->window;
    }
    // Cancel and the button bar exclude each other: a new company can be cancelled, while one with
    // a window has the bar instead.
    m_panel->setCancelvisible(!m_parentForm);
    m_picInet->setVisible(m_parentForm != nullptr);
    m_inet->setEnabled(QStringLiteral("Web"), researchMenuOf(m_parentForm) != nullptr);
    m_quarterColumns = RovaEntryCount == 5 ? 5 : 3;
    m_model = std::make_unique<DataEntryModel>(*m_trs);
    m_model->nameChanged = [this](const QString& name) { setWindowTitle(name); };
    // The model may ask for a redraw at any time; until the basic fields are built there is
    // nothing to draw, and the request is dropped.
    m_model->redrawField = [this](std::int16_t id) {
        if (m_ffGrid && m_built[0]) {
            m_ffGrid->DrawDataField(m_ffGrid->GetFieldNumFromId(id));
            m_basicPanel->update();
        }
    };
    RegisterFormLoad(*this);
    m_registered = true;
    subscribeUrlUpdates();
    CenterForm(*this);
    setWindowTitle(QStringLiteral("Data for: ") + m_trs->Name);
    createGrids();
    applyLockDisplay();
}

void frmData::subscribeUrlUpdates()
{
    if (!EventMgr())
        return;
    // A failure here costs only the refresh of the link field; data entry goes on without it.
    try {
        m_urlEvent = std::make_unique<HeldEvent>(QStringLiteral("URLUpdateEvent"));
        m_urlReports = m_urlEvent->event().notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) { urlUpdateEvent_notification(tag, parameter); });
    } catch (const rt::Error&) {
        m_urlEvent.reset();
    }
}

void frmData::urlUpdateEvent_notification(const QString&, const rt::Variant&)
{
    if (!m_ffGrid || !m_built[0])
        return;
    m_ffGrid->DrawDataField(m_ffGrid->GetFieldNumFromId(27));
    m_ffGrid->RestoreOriginalValue();
    m_basicPanel->update();
}

void frmData::createGrids()
{
    m_ffGrid = std::make_unique<clsFFGrid>();
    m_annualGrid = std::make_unique<clsDataGrid>();
    m_quarterGrid = std::make_unique<clsDataGrid>();
    // The lock state is read once here, which is why a change of lock needs new grids.
    const bool locked = m_model->locked();
    m_ffGrid->setInActive(locked);
    m_annualGrid->setInActive(locked);
    m_quarterGrid->setInActive(locked);
    m_built = {};
}

void frmData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come more than once; m_tab is 0 only until a tab has been chosen, so a later
    // one keeps the user's tab.
    if (m_tab == 0 && m_model)
        showTab(Basic);
}

void frmData::Accepttext()
{
    if (!m_model)
        return;
    if (m_tab == Basic && m_ffGrid)
        m_ffGrid->Accepttext();
    else if (m_tab == Annual && m_annualGrid)
        m_annualGrid->Accepttext();
    else if (m_tab == Quarterly && m_quarterGrid)
        m_quarterGrid->Accepttext();
    repaintPanels();
}

void frmData::applyLockDisplay()
{
    const bool locked = m_model && m_model->locked();
    m_inet->setCaption(QStringLiteral("Lock"), locked ? QStringLiteral("Unlock Data") : QStringLiteral("Lock Data"));
    m_inet->setVisible(QStringLiteral("Prices"), !locked);
    m_inet->refresh();
    if (locked) {
        m_txtEntry->hide();
        m_txtEntryL->hide();
        m_txtEntryR->hide();
    }
    m_txtEstTax->setEnabled(!locked);
}

void frmData::lockClicked()
{
    // Text still in an entry box is committed while the grids are active. Field 28 is then written
    // before createGrids and applyLockDisplay, as both ask the model for the lock.
    const bool lockNow = !m_model->locked();
    if (lockNow)
        Accepttext();
    m_model->SetFFGData(28, rt::Variant(lockNow));
    createGrids();
    applyLockDisplay();
    // The tab is set aside and 0 put in its place while the new grids are laid out, then shown
    // again; a window with no tab yet gets Basic.
    const int tab = m_tab;
    m_tab = 0;
    layoutBasic();
    showTab(tab == 0 ? Basic : tab);
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(rt::Variant(QStringLiteral("DataLocking")), QString::number(m_trs->companyID));
}

void frmData::pricesClicked()
{
    if (!m_trs->UpdatePrice())
        return;
    for (const int id : {14, 15, 12, 13})
        if (m_model->redrawField)
            m_model->redrawField(static_cast<std::int16_t>(id));
    // If the entry box is on one of the four redrawn fields, 12 to 15, it is reset too, so that it
    // does not keep text from before the update.
    if (m_ffGrid && m_built[0]) {
        const std::int16_t active = m_ffGrid->ActiveFieldId();
        if (active >= 12 && active <= 15)
            m_ffGrid->RestoreOriginalValue();
    }
    m_model->priceUpdated();
}

// The company window's own research menu, under the button; its items act in the
// company window.
void frmData::webClicked()
{
    if (QMenu* menu = researchMenuOf(m_parentForm)) {
        const LightMenuButton& web = m_inet->button(2);
        // popup wants screen coordinates: the left edge of the button and the bottom of the bar
        // are mapped from the bar's own.
        menu->popup(m_picInet->mapToGlobal(QPoint(web.left, m_picInet->height())));
    }
}

void frmData::runOkSteps()
{
    // The last entry is committed first, so that applyTo passes it on to the company window too.
    Accepttext();
    if (m_parentForm)
        m_model->applyTo(*m_parentForm);
    if (m_bag)
        m_bag->item(QStringLiteral("result"), rt::Variant(true));
}

void frmData::okClicked()
{
    runOkSteps();
    // Set before accept, so that a close event arriving from it goes straight through and does not
    // run the OK steps twice.
    m_closing = true;
    accept();
}

void frmData::cancelClicked()
{
    if (m_bag)
        m_bag->item(QStringLiteral("result"), rt::Variant(false));
    m_closing = true;
    reject();
}

void frmData::closeEvent(QCloseEvent* event)
{
    if (m_closing || !m_model) {
        QDialog::closeEvent(event);
        return;
    }
    if (m_parentForm) {
        // The edits are in the study already: the company window must know of them.
        runOkSteps();
    } else {
        // Committing first lets an entry still being typed count as a change. Any answer but Yes
        // keeps the window open; with nothing changed no question is asked.
        Accepttext();
        if (m_model->dirty() &&
            ShowMessage(QStringLiteral("Discard the data entered for this new company?"), MessageButtons::YesNo,
                        MessageIcon::Question, QStringLiteral("New Company")) != MessageAnswer::Yes) {
            event->ignore();
            return;
        }
        if (m_bag)
            m_bag->item(QStringLiteral("result"), rt::Variant(false));
    }
    m_closing = true;
    QDialog::closeEvent(event);
}

void frmData::repaintPanels()
{
    m_basicPanel->update();
    m_picAnnual->update();
    m_picQuarter->update();
}

void ShowDataEntryWindow(clsCollector& bag)
{
    // The window lives only for this call and exec blocks until it is closed, so the caller's bag
    // stays valid throughout.
    frmData window;
    try {
        window.parmameters(bag);
    } catch (const rt::Error&) {
        // A bag without a study: nothing to enter, and no "result" is a cancel.
        return;
    }
    window.exec();
}
