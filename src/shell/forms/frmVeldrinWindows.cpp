// The main window's window lists, its home page and the shut-down.
#include "frmVeldrin.h"

#include "MainButtonBar.h"
#include "frmHome.h"

#include "shell/RegistryCommands.h"

#include "frame/CheckListService.h"
#include "frame/ComparisonService.h"
#include "frame/HeldEvent.h"
#include "frame/forms/FormLoad.h"
#include "frame/MenuCommandService.h"
#include "frame/MessageService.h"
#include "frame/PortfolioService.h"
#include "frame/PrintableWindow.h"
#include "frame/Settings.h"
#include "frame/WebLinksService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "ui/clsMouseTracker.h"

#include "platform/runtime/Error.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The portfolio choice lists the whole stock library first.
constexpr std::int16_t WithStockLibrary = 1;
constexpr std::int32_t RovaSelectionHelpTopic = 5000;

// An rt::Error while the result is read or converted counts as a refusal, so callers see one plain
// yes or no.
bool PickerConfirmed(const clsCollector& parms)
{
    try {
        return parms.item(QStringLiteral("result")).toBoolean();
    } catch (const rt::Error&) {
        return false;
    }
}

} // namespace

void frmVeldrin::ShowPVX()
{
    ComparisonService* comparisons = comparisonService();
    if (!comparisons)
        return;
    auto parms = std::make_shared<clsCollector>();
    // The picker writes its outcome into this collector, and the same collector then carries the
    // choice on to newComparison.
    comparisons->pickCompanies(parms);
    if (!PickerConfirmed(*parms))
        return;
    ComparisonWindow* window = comparisons->newComparison(parms);
    auto* listed = dynamic_cast<ListedWindow*>(window);
    if (!listed)
        return;
    // One number serves as tag, caption ending and list key. If nextNumber gives 3, the window is
    // tagged "3", is titled "Parivox - Comparison 3" and is later removed by ClosePVX("3").
    const QString number = QString::number(Parivoxes.nextNumber());
    window->setTag(number);
    window->setCaption(QStringLiteral("Parivox - Comparison ") + number);
    Parivoxes.add(*listed, number);
    window->show();
}

void frmVeldrin::ClosePVX(const QString& tag)
{
    Parivoxes.remove(tag);
    checkopenwindows();
}

void frmVeldrin::showPortById(std::int32_t portfolioID)
{
    PortfolioService* rovas = portfolioService();
    if (!rovas)
        return;
    RovaWindow* window = rovas->newRova();
    auto* listed = dynamic_cast<ListedWindow*>(window);
    if (!listed)
        return;
    const QString number = QString::number(Rovas.nextNumber());
    // Listed and tagged before LoadPort, because the load may close the window at once and the
    // list must then be able to tell that it is gone.
    Rovas.add(*listed, number);
    window->setTag(number);
    // An empty portfolio closes the window here; it is deleted later.
    window->LoadPort(portfolioID);
    // The list is asked first: the window is used further only while its number is still listed.
    // One that closed during the load is left alone.
    if (Rovas.item(number) && window->hasCompanies())
        window->ChangeView(0);
}

void frmVeldrin::CloseRova(const QString& tag)
{
    Rovas.remove(tag);
    checkopenwindows();
}

void frmVeldrin::challengeHolding(std::int32_t holdingID)
{
    ComparisonService* challenges = comparisonService();
    if (!challenges)
        return;
    // A cancelled dialog ends the start without a word.
    if (std::shared_ptr<clsCollector> challenge = challenges->chooseChallenge(holdingID))
        ShowChallenge(challenge);
}

void frmVeldrin::ShowChallenge(const std::shared_ptr<clsCollector>& challenge)
{
    ComparisonService* challenges = comparisonService();
    // The null test must precede PickerConfirmed, which takes the collector by reference.
    if (!challenges || !challenge || !PickerConfirmed(*challenge))
        return;
    ChallengeWindow* window = challenges->newChallenge();
    auto* listed = dynamic_cast<ListedWindow*>(window);
    if (!listed)
        return;
    const QString number = QString::number(Challenges.nextNumber());
    Challenges.add(*listed, number);
    window->setTag(number);
    window->setParameters(challenge);
    window->show();
}

void frmVeldrin::CloseChallenge(const QString& tag)
{
    Challenges.remove(tag);
    checkopenwindows();
}

// Reuses the open overview and only gives it another portfolio. m_summary is a plain pointer that
// does not notice deletion, so portSummary() trusts it only while the guarded m_summaryWindow is
// set.
void frmVeldrin::showPortSummaryByID(std::int32_t portfolioID)
{
    if (!portSummary()) {
        PortfolioService* portfolios = portfolioService();
        m_summary = portfolios ? portfolios->newPortfolioOverview() : nullptr;
        m_summaryWindow = dynamic_cast<QObject*>(m_summary);
        // An overview that is not a QObject could not be watched for deletion, so it is not kept.
        if (!m_summaryWindow)
            m_summary = nullptr;
    }
    if (!m_summary)
        return;
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("PortID"), rt::Variant(portfolioID));
    m_summary->parameters(parms);
    m_summary->showInFront();
}

// Only forgets the overview and closes nothing; the next showPortSummaryByID then creates a new
// one.
void frmVeldrin::closeSummary()
{
    m_summary = nullptr;
    m_summaryWindow = nullptr;
}

void frmVeldrin::SelectAndShowRova()
{
    PortfolioService* portfolios = portfolioService();
    if (!portfolios)
        return;
    std::int32_t id = 0;
    try {
        id = portfolios->selectPortfolio(WithStockLibrary, QStringLiteral("Select Portfolio to Open:"),
                                         QStringLiteral("Rova Portfolio Selection"), RovaSelectionHelpTopic);
        // The sign of the id picks the view: -3 would open a rova window through showPortById, 7
        // would go to PortfolioSummary, and 0 opens nothing. Both calls sit inside the try, so an
        // error while opening is reported just like one from the selection.
        if (id < 0)
            showPortById(id);
        else if (id > 0)
            portfolios->PortfolioSummary(id);
    } catch (const rt::Error& error) {
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
    }
}

void frmVeldrin::showHome()
{
    // The stock library panel the user opened beside a home page already shown stays.
    QWidget* shownFrame = Home ? DocumentFrame(*Home) : nullptr;
    // Must be read before the page is created and shown below, as afterwards it could no longer
    // tell whether the user already had the page in view.
    const bool alreadyShown = Home && (shownFrame ? shownFrame : Home.data())->isVisible();
    if (!Home) {
        auto* home = new frmHome;
        // A fixed frame: no minimise or maximise.
        if (QMdiSubWindow* frame = addDocumentWindow(*home))
            frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint);
        Home = home;
    }
    if (!alreadyShown)
        fireStockLibraryEvent(QStringLiteral("Hide"));
    QWidget* frame = DocumentFrame(*Home);
    if (!frame)
        frame = Home;
    frame->show();
    frame->raise();
    if (auto* document = qobject_cast<QMdiSubWindow*>(frame))
        m_mdiArea->setActiveSubWindow(document);
    Home->activateWindow();
}

void frmVeldrin::closeHome()
{
    // Unloaded at once, so that its subscriptions are gone when this returns.
    if (Home) {
        QWidget* frame = DocumentFrame(*Home);
        QWidget* target = frame ? frame : Home.data();
        target->close();
        // Deleting the frame takes the page inside it along; without a frame the page itself is
        // deleted.
        delete target;
    }
    Home = nullptr;
}

bool frmVeldrin::WindowsOpen() const
{
    const CheckListService* checkLists = checkListService();
    // The home page, the portfolio overview and the quick graph are not counted, so they never
    // make CloseALL report failure.
    return Parivoxes.Count() + Rovas.Count() + Challenges.Count() + OpenCompanyWindowCount() +
               (checkLists ? checkLists->count() : 0) >
           0;
}

void frmVeldrin::RefreshSavedCompany(std::int32_t companyID)
{
    Parivoxes.RefreshSavedCompany(companyID);
    Rovas.RefreshSavedCompany(companyID);
}

void frmVeldrin::checkopenwindows()
{
    // Windows closing during the shut-down bring nothing back.
    if (m_closing)
        return;
    const AfterLastWindow after = WhenWindowClosed(
        OpenWindowCount, GetIniSetting(QStringLiteral("Setup"), QStringLiteral("AssistantFlag")), AutoShowLibrary);
    if (after.showHome)
        showHome();
    // This has to follow showHome, which fires "Hide" when the page was not yet visible. In the
    // opposite order the library panel would be hidden again straight away.
    if (after.showLibrary)
        fireStockLibraryEvent(QStringLiteral("Show"));
}

PrintableWindow* frmVeldrin::activePrintableWindow()
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    return active ? dynamic_cast<PrintableWindow*>(active->widget()) : nullptr;
}

void frmVeldrin::closeActiveWindow()
{
    if (QMdiSubWindow* active = m_mdiArea->activeSubWindow())
        active->close();
}

bool frmVeldrin::CloseALL()
{
    // Every list gets its turn even if a window in an earlier one stays open; closeLibraryWindows,
    // in contrast, stops at the first that stays.
    Parivoxes.unloadAll();
    Rovas.unloadAll();
    Challenges.unloadAll();
    CloseAllCompanies();
    // Check lists are in no list of their own here, yet hold answers the user may save.
    if (CheckListService* checkLists = checkListService())
        checkLists->closeAll();
    // The outcome is judged by what is still counted, not by the calls above. One remaining window
    // is enough for false, and then the library panel is not asked to show.
    if (WindowsOpen())
        return false;
    fireStockLibraryEvent(QStringLiteral("Show"));
    return true;
}

// The portfolio overview stays: it re-reads its portfolio once the next library is there.
bool frmVeldrin::closeLibraryWindows()
{
    CheckListService* checkLists = checkListService();
    // The && chain stops at the first group that reports a window staying, so the later groups are
    // left untouched. The closing WindowsOpen() checks all groups once more.
    return Parivoxes.unloadUntilOneStays() && Rovas.unloadUntilOneStays() && Challenges.unloadUntilOneStays() &&
           CloseCompaniesUntilOneStays() && (!checkLists || checkLists->closeAll()) && !WindowsOpen();
}

void frmVeldrin::closeMainWindow()
{
    close();
}

void frmVeldrin::closeEvent(QCloseEvent* event)
{
    // While set, checkopenwindows does nothing, so the last window to close does not bring up the
    // home page in the middle of the shut-down.
    m_closing = true;
    const bool allClosed = CloseALL();
    // Cleared before the result is looked at, because after a refusal the program goes on and
    // closing the last window must work as usual again. unloadWindow sets it once more, this time
    // for good.
    m_closing = false;
    if (!allClosed) {
        event->ignore();
        return;
    }
    unloadWindow();
    event->accept();
}

void frmVeldrin::unloadWindow()
{
    // Makes a second call harmless: the window can be unloaded only once, and the flag is never
    // cleared here.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_closing = true;
    // The overview keeps its placement like any document window that closes.
    if (PortfolioOverview* summary = portSummary())
        summary->unload();
    // The subscriptions go before the lists, the library panel and the remaining windows, so that
    // no notification reaches this window through them while it is half taken down.
    m_stockLibrarySubscription.reset();
    m_databaseSubscription.reset();
    m_urlUpdateSubscription.reset();
    m_stockLibraryEvent.reset();
    m_databaseEvent.reset();
    m_mouseWheelEvent.reset();
    m_urlUpdateEvent.reset();
    Parivoxes.clear();
    Rovas.clear();
    Challenges.clear();
    m_buttonbar->dropRegionMaps();
    if (m_stockLibrary)
        delete m_stockLibrary.data();
    if (WebLinksService* links = webLinksService())
        links->closeUrlDb();
    closeQuickGraph();
    // Withdraws the registration only if it is still this window's, leaving another window's
    // registration in place.
    if (mainWindowService() == this)
        setMainWindowService(nullptr);
    // The tracker may be the one this window owns, which is destroyed with it, so the program must
    // not keep a pointer to it.
    setMouseTracker(nullptr);
    m_buttonbar->closeCompanyFinder();
    m_buttonbar->setLogoBusy(false);
    closeHome();
}
