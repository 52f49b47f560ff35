/*
 * Sends menu items, toolbar tags and button keys of the company window to the methods that carry
 * them out. handleMenuItem compares the clicked action with the window's menus and tells
 * menuItemClicked whether it was taken, which decides if the caption goes on to the command
 * router. The toolbar and button handlers match text instead and ignore what they do not know. The
 * view list is shown here together with a registration at the mouse tracker.
 */
#include "frmCompany.h"

#include "CompanyButtonBar.h"
#include "CompanyMenus.h"
#include "CompanyViewDropDown.h"

#include "workspace/CompanyViews.h"
#include "workspace/clsCompanies.h"

#include "study/clsTRS.h"

#include "frame/DialogProcedures.h"
#include "frame/MenuCommandService.h"
#include "frame/TextProcedures.h"
#include "ui/clsMouseTracker.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

// Ties the registration made in showViewDropDown to the notice that arrives in mouseExit, so both
// must use this key.
const QString ViewSelectorKey = QStringLiteral("ViewSelector");

} // namespace

// Every item the window does not handle, and every File item after its own action,
// goes to the command router by its caption.
void frmCompany::menuItemClicked(QAction* item)
{
    if (isUnloaded())
        return;
    // Caption and File test are read before the action runs, so nothing the action does to the
    // menus can change them.
    const QString caption = item->text();
    const bool fileItem = m_menus->isFileItem(item);
    const bool handled = handleMenuItem(item);
    if (fileItem || !handled)
        DoMenuCommand(caption);
}

// True means the item was taken, even if its action then found nothing to do. Views and help
// contexts use 0 for no match, but search links use 0 as a real index, so there only a negative
// number lets the chain go on.
bool frmCompany::handleMenuItem(QAction* item)
{
    if (item == m_menus->save) {
        saveCommand();
    } else if (item == m_menus->saveAs) {
        saveAsCommand();
    } else if (item == m_menus->zoom) {
        showZoomDialog();
    } else if (item == m_menus->flip) {
        flipPage();
    } else if (const int view = m_menus->viewOf(item)) {
        showsheet(view);
    } else if (item == m_menus->splitStock) {
        performSplit();
    } else if (item == m_menus->editData) {
        editData();
    } else if (item == m_menus->judgmentAudit) {
        showJudgementAudit();
    } else if (item == m_menus->useFutureEarnings) {
        redraw();
    } else if (const std::int32_t context = m_menus->helpContextOf(item)) {
        showHelp(context);
    } else if (const int search = m_menus->searchIndexOf(item); search == 0) {
        OpenCompanyURL();
    } else if (search > 0) {
        // A projection item needs no action here but counts as handled, which keeps it from the
        // false below.
        openSearchLink(search);
    } else if (m_menus->projectionIndexOf(item) < 0) {
        return false;
    }
    return true;
}

void frmCompany::openSearchLink(int index)
{
    clsCompanies* registry = Companies();
    if (!registry || !trs)
        return;
    const QString url = ExpandTickerUrl(registry->GetSearchUrl(static_cast<std::int16_t>(index)),
                                        StripTrailingDigits(trs->ticker));
    if (!url.isEmpty())
        OpenWithShell(url);
}

// Print passes no collector, so PrintSheet asks with its dialog first. Save does nothing while the
// study has no unsaved changes.
void frmCompany::viewsBarClicked(const QString& tag)
{
    if (tag == QLatin1String("Print"))
        PrintSheet();
    else if (tag == QLatin1String("Save") && m_dirty)
        saveCommand();
}

void frmCompany::refreshClicked(const QString& tag)
{
    if (tag == QLatin1String("Prices")) {
        updatePriceOnly();
        return;
    }
    if (tag != QLatin1String("Refresh") && tag != QLatin1String("Data"))
        return;
    // The update closes this window and opens the company again in a new one: it runs
    // once the button's click is over, not inside it.
    const bool withPrice = tag == QLatin1String("Refresh");
    // With this window as context object, Qt drops the call if the window is destroyed before the
    // timer fires.
    QTimer::singleShot(0, this, [this, withPrice] {
        CompanyWindow* window = this;
        if (clsCompanies* registry = Companies())
            registry->updateCompanyData(window, withPrice);
    });
}

void frmCompany::buttons_click(const QString& key)
{
    if (isUnloaded() || !trs)
        return;
    // Upper case makes the comparison blind to case: the key HWKData matches HWKDATA.
    const QString button = key.toUpper();
    if (button == QLatin1String("DATA"))
        editData();
    else if (button == QLatin1String("GRAPH"))
        VisualAnalysis();
    else if (button == QLatin1String("HWKDATA"))
        editHWKData();
    else if (button == QLatin1String("ROVADATA"))
        editRovaAData();
    else if (button == QLatin1String("EXPORT"))
        exportCompany();
    else if (button == QLatin1String("JUDGEMENT"))
        showJudgementAudit();
    else if (button == QLatin1String("SPLIT"))
        performSplit();
    else if (button == QLatin1String("NOTES"))
        trs->ViewNote();
    else if (button == QLatin1String("HELP"))
        showHelp(CompanyView::helpContext(SheetView::TRSFront));
}

void frmCompany::showViewDropDown()
{
    // A list already open is registered, so a second call must not register it again.
    if (m_viewDropDown->isVisible())
        return;
    m_viewDropDown->dropBelow(m_buttonBar->viewSelector());
    if (clsMouseTracker* tracker = MouseTracker())
        tracker->Register(this, m_viewDropDown, ViewSelectorKey);
}

void frmCompany::hideViewDropDown()
{
    m_viewDropDown->hide();
    if (clsMouseTracker* tracker = MouseTracker())
        tracker->unregister(this, m_viewDropDown);
}

void frmCompany::mouseExit(const QString& key, const QObject* /*window*/)
{
    // Notices under another key leave the list alone.
    if (key == ViewSelectorKey)
        m_viewDropDown->hide();
}
