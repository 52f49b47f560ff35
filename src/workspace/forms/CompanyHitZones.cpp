/*
 * Turns the mouse events of a company page into a pointer shape, a tooltip and the actions of its
 * zones. The event filter passes moves, presses and releases to handleMouse, which converts the
 * position to canvas units and feeds m_hover. A left click then asks m_hover which field was hit,
 * and act() carries out that field's action on the host or its study. The hover state is therefore
 * shared by all steps, and click() relies on the mouse step that ran before it. Changes to the
 * study are recomputed and marked dirty before pages are drawn again.
 */
#include "CompanyHitZones.h"

#include "frmGraph.h"

#include "workspace/CompanySheetHost.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "study/StudyWindows.h"
#include "study/SheetCanvasSize.h"
#include "study/clsTRS.h"
#include "ui/frmCommonDialog.h"

#include "platform/runtime/Error.h"

#include <QMouseEvent>
#include <QWidget>

CompanyHitZones::CompanyHitZones(QWidget& page, CompanySheetHost& host, PixelToCanvas toCanvas, QObject* parent)
    : QObject(parent), m_page(page), m_host(host), m_toCanvas(std::move(toCanvas))
{
    m_page.setMouseTracking(true);
    m_page.installEventFilter(this);
}

CompanyHitZones::~CompanyHitZones()
{
    m_page.removeEventFilter(this);
}

bool CompanyHitZones::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_page) {
        // A failure inside a click's dialog or the study must not reach the event loop;
        // the page simply stays as it was.
        try {
            handleMouse(event);
        } catch (const rt::Error&) {
        }
    }
    return QObject::eventFilter(watched, event);
}

void CompanyHitZones::handleMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Double-click events are left out: Qt sends the second press of a double click as
    // MouseButtonDblClick, so m_leftPressed stays false and the second release starts no second
    // action.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF canvasPoint = m_toCanvas(mouse->position());
    if (type == QEvent::MouseMove) {
        mouseMove(canvasPoint);
    } else if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton)
            m_leftPressed = true;
    } else {
        // Runs for every button and ahead of click(), which takes its field from m_hover.
        mouseUp(canvasPoint);
        // A click: the left button pressed and released on the page.
        const bool clicked = m_leftPressed && mouse->button() == Qt::LeftButton &&
                             m_page.rect().contains(mouse->position().toPoint());
        // Cleared before click(), so that an action that throws doesn't leave the press pending. A
        // release outside the page clears it too, without a click.
        if (mouse->button() == Qt::LeftButton)
            m_leftPressed = false;
        if (clicked)
            click();
    }
}

void CompanyHitZones::mouseMove(QPointF canvasPoint)
{
    const int view = m_host.currentViewNumber();
    applyLook(m_hover.mouseMove(m_host.study(), view, canvasPoint.x(), canvasPoint.y(), m_host.worksheet(view)));
}

void CompanyHitZones::mouseUp(QPointF canvasPoint)
{
    m_hover.mouseUp(m_host.study(), m_host.currentViewNumber(), canvasPoint.x(), canvasPoint.y());
}

// Unchanged keeps the cursor as it is, but the tooltip is set in every case, so an empty text
// removes the old one. Default also clears a cursor set on the main window, if there is one.
void CompanyHitZones::applyLook(const WorksheetHover::Look& look)
{
    switch (look.pointer.kind) {
    case PointerChoice::Unchanged:
        break;
    case PointerChoice::Default:
        if (MainWindowService* main = mainWindowService(); main && main->window())
            main->window()->unsetCursor();
        m_page.unsetCursor();
        break;
    case PointerChoice::Custom:
        m_page.setCursor(GetCursorIcon(look.pointer.cursorIndex));
        break;
    }
    m_page.setToolTip(look.toolTip);
}

void CompanyHitZones::click()
{
    const int field = m_hover.clickField(m_host.currentViewNumber());
    if (field == NoField)
        return;
    if (act(FieldClickAction(field)))
        m_host.repaintCanvas();
}

// Only an outlier toggle without a cell gives false. A cancelled dialog or an action with no case
// of its own still gives true, so click() repaints the canvas after it.
bool CompanyHitZones::act(const FieldClick& what)
{
    switch (what.action) {
    case ZoneAction::VisualEvaluationOnly:
        ShowMessage(VisualEvaluationOnlyText());
        break;
    case ZoneAction::VisualAnalysis:
        m_host.VisualAnalysis();
        break;
    case ZoneAction::ToggleOutlier:
        if (!ToggleCellOutlier(m_host.study(), m_hover.cell()))
            return false;
        m_host.setBlnDirty(true);
        break;
    case ZoneAction::SelectLowPrice:
        selectLowPrice();
        break;
    case ZoneAction::EditHWKData:
        m_host.editHWKData();
        break;
    case ZoneAction::EditRovaAData:
        m_host.editRovaAData();
        break;
    case ZoneAction::GraphWindow: {
        frmGraph graph(m_page.window());
        // The data must be plotted first, because exec() returns only when the window is closed.
        graph.plotdata(m_host.study(), what.argument);
        graph.exec();
        break;
    }
    case ZoneAction::UpDownSideDialog: {
        const clsTRS& trs = m_host.study();
        studyWindows().upDownSide(trs.ProjExtremeHighPrice, trs.SelectedLowPrice, trs.CurrentPrice);
        break;
    }
    default:
        if (judgementDialog(what))
            studyJudged();
        break;
    }
    return true;
}

// The first two dialogs get the field's argument, which tells apart fields that share a dialog. An
// action without a case here counts as no change, so studyJudged() is not run for it.
bool CompanyHitZones::judgementDialog(const FieldClick& what)
{
    StudyWindows& dialogs = studyWindows();
    clsTRS& trs = m_host.study();
    switch (what.action) {
    case ZoneAction::SalesEPSDialog:
        return dialogs.salesEPS(trs, what.argument);
    case ZoneAction::HiLoPEDialog:
        return dialogs.hiLoPE(trs, what.argument);
    case ZoneAction::PrefProcDialog:
        return dialogs.prefProc(trs, 0);
    case ZoneAction::LowEPSDialog:
        return dialogs.lowEPS(trs);
    case ZoneAction::AvgPayoutDialog:
        return dialogs.avgPayout(trs);
    default:
        return false;
    }
}

// The figures that follow the judgement are worked out again and every cached page
// drawn afresh.
void CompanyHitZones::studyJudged()
{
    m_host.study().CalcDataOnTRS();
    m_host.setBlnDirty(true);
    const int current = m_host.currentViewNumber();
    // The current view is left out because drawCurrentView() below renews it. The others lose
    // their images, which still show the old figures.
    for (int view = SheetView::TRSFront; view <= SheetView::ROVAB; ++view)
        if (view != current)
            m_host.clearViewImage(view);
    m_host.drawCurrentView();
}

void CompanyHitZones::selectLowPrice()
{
    // Without a new choice nothing is recomputed and the company isn't marked as changed. After
    // one, only the two HWK pages lose their cached images.
    if (!m_host.study().SelectLowPrice())
        return;
    m_host.study().CalcDataOnTRS();
    m_host.setBlnDirty(true);
    m_host.clearViewImage(SheetView::HWKFront);
    m_host.clearViewImage(SheetView::HWKBack);
}
