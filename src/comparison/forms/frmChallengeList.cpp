/*
 * Lets the user pick another challenger from a grid of candidates and hands the choice back
 * through the shared collector. The caller passes the collector to setParms before exec(), which
 * fills the grid and sets "result" to false; a confirmed row then writes "ChallengeId" and sets
 * "result" to true. The caller reads those entries, not the dialog code. On activation the list
 * may first open the alert, once per collector.
 */
#include "frmChallengeList.h"

#include "frmAlert.h"

#include "comparison/ChallengeCandidates.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "library/CurrentLibrary.h"
#include "workspace/clsCompanies.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"

#include <QEvent>

namespace {

constexpr int WindowWidth = 773;  // 11595 twips
constexpr int WindowHeight = 543; // 8145 twips
constexpr int PanelHeight = 79;
constexpr int GridLeft = 4; // 60 twips
constexpr int GridTop = 8;

} // namespace

frmChallengeList::frmChallengeList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChallengeList"));
    setWindowTitle(QStringLiteral("Challenge: "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    setProperty(gelButtonPanel::HelpContextProperty, 0);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    CenterForm(*this);
}

frmChallengeList::~frmChallengeList()
{
    // The count is lowered without a condition because the constructor registers the window
    // without one, and it is checked after that.
    m_panel->terminate();
    DecrementOpenWindowCount();
    CheckOpenWindows();
}

void frmChallengeList::createControls()
{
    m_grid = new grid::FlexGrid(this);
    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grid"));
    m_view->setGrid(m_grid);
    // The grid is 543 - 79 - 8 - 8 = 448 pixels high and ends at 456, eight pixels above the
    // panel.
    m_view->setGeometry(GridLeft, GridTop, WindowWidth - 2 * GridLeft, WindowHeight - PanelHeight - GridTop - 8);
    // OK is enabled by the first move of the selection. The lambda reads m_panel when the signal
    // fires, so nothing may move the selection before the panel is created below.
    connect(m_grid, &grid::FlexGrid::selectionMoved, this, [this] { m_panel->setOkEnabled(true); });

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_panel->setOkEnabledInitialState(false);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmChallengeList::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmChallengeList::cancelClick);
}

void frmChallengeList::setParms(std::shared_ptr<clsCollector> parms)
{
    m_parms = std::move(parms);
    if (!m_parms)
        return;
    setWindowTitle(QStringLiteral("Challenge: ") + (Companies() ? Companies()->getCompanyNameFromId(ownCompanyID()) : QString()));
    RestoreWindowPlacement(*this);
    // Set after the placement is restored; done() saves the placement just for a window that had
    // one.
    m_placed = true;
    fillGrid();
    // Starts as not confirmed, so cancelling or closing needs no further write.
    m_parms->item(QStringLiteral("result"), false);
}

void frmChallengeList::fillGrid()
{
    const std::int32_t ownID = ownCompanyID();
    db::Database* library = CurrentLibrary();
    FillChallengeGrid(*m_grid, library ? ReadChallengeCandidates(*library, ownID) : std::vector<ChallengeCandidate>(),
                      ownID);
    // Comes after the filling, in case that moved the selection and thereby enabled OK.
    m_panel->setOkEnabled(false);
}

// Needs m_parms to be set, which setParms checks before its first call. A non-numeric id gives 0.
std::int32_t frmChallengeList::ownCompanyID() const
{
    const rt::Variant own = m_parms->item(QStringLiteral("companyID"));
    return rt::IsNumeric(own) ? rt::CLng(own) : 0;
}

bool frmChallengeList::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        offerAlert();
    return handled;
}

// "shown" is set before the alert opens: closing it activates the list again.
void frmChallengeList::offerAlert()
{
    if (!m_parms || !m_parms->keyIsMissing(QStringLiteral("shown")))
        return;
    // Also set when the settings do not want the alert, so the question is settled for this
    // collector either way.
    m_parms->item(QStringLiteral("shown"), true);
    if (!frmAlert::wanted())
        return;
    frmAlert alert(this);
    alert.exec();
}

void frmChallengeList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
}

void frmChallengeList::okClick()
{
    // A row above FixedRows is a heading and no choice; the dialog then stays open.
    if (!m_parms || m_grid->Row() < m_grid->FixedRows())
        return;
    // Column 0 carries the candidate's id as text, which frmChallenge::parameters turns back into
    // a number.
    m_parms->item(QStringLiteral("ChallengeId"), m_grid->TextMatrix(m_grid->Row(), 0));
    m_parms->item(QStringLiteral("result"), true);
    accept();
}

void frmChallengeList::cancelClick()
{
    reject();
}

// Accepting, rejecting and the title bar's close button all come through here. Clearing m_placed
// keeps a second call from saving again.
void frmChallengeList::done(int code)
{
    if (m_placed)
        SaveWindowPlacement(*this);
    m_placed = false;
    QDialog::done(code);
}
