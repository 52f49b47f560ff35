/*
 * Handles the events the window sees before its own parts do, and the keyboard commands. The
 * filter sits on the application, so events for every widget in the program pass through
 * eventFilter(), which must pick out its own by comparing the receiver. Keys go on to hiddenKey(),
 * which splits them between ctrlAltKey() and altKey(); a true answer swallows the key, a false one
 * lets the receiver have it. Commands that alter what the page shows end in redraw(), whose update
 * request comes back here as a paint event.
 */
#include "frmCompany.h"

#include "CompanyMenus.h"

#include "workspace/CompanyKeyTexts.h"
#include "workspace/CompanyViews.h"
#include "workspace/clsHWK.h"

#include "study/clsTRS.h"

#include "frame/MessageService.h"
#include "ui/forms/ScrollSheetArea.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

bool frmCompany::eventFilter(QObject* watched, QEvent* event)
{
    // The zoomable page part has first call on each event; what it consumes goes no further.
    if (filterPageEvent(watched, *event))
        return true;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == &outerWindow())
            noteNormalGeometry();
        break;
    case QEvent::MouseButtonRelease:
        // The Rova-A page's frozen quarter column opens the quarterly editor.
        if (watched == &m_clientArea->rowHeader() && currentViewNumber() == SheetView::ROVAA) {
            // The zero timer opens the editor from the event loop, once this mouse release has
            // been fully dispatched.
            QTimer::singleShot(0, this, &frmCompany::editRovaAData);
            return true;
        }
        break;
    case QEvent::Paint:
        if (watched == &canvas()) {
            paintPage();
            // Swallowing the event keeps the canvas's own paint handler from running after
            // paintPage().
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Key preview: the first receiver inside this window sees the key first.
        if (widget && (widget == this || (isAncestorOf(widget) && widget == QApplication::focusWidget())))
            return hiddenKey(*static_cast<QKeyEvent*>(event));
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmCompany::event(QEvent* event)
{
    notePageActivation(*event);
    return QWidget::event(event);
}

void frmCompany::pageActivated()
{
    if (m_loaded && !isUnloaded())
        setmenus();
}

void frmCompany::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a click on the client area or something inside it opens the View menu; one on the
    // button bar does not.
    QWidget* under = childAt(event->pos());
    if (under && (under == m_clientArea || m_clientArea->isAncestorOf(under)))
        m_menus->viewMenu()->popup(event->globalPos());
}

void frmCompany::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    canvas().unsetCursor();
}

bool frmCompany::hiddenKey(const QKeyEvent& key)
{
    // Shift is tracked on press and release, ahead of the other tests, because altKey() reads
    // m_shiftHeld for the year step. The key itself is never swallowed.
    if (key.key() == Qt::Key_Shift) {
        m_shiftHeld = key.type() == QEvent::KeyPress;
        return false;
    }
    if (key.type() != QEvent::KeyPress || isUnloaded() || !trs)
        return false;
    const Qt::KeyboardModifiers held = key.modifiers();
    if (key.key() == Qt::Key_F1 && !(held & (Qt::AltModifier | Qt::ControlModifier))) {
        showHelp(CompanyView::helpContext(currentViewNumber()));
        return true;
    }
    if (!(held & Qt::AltModifier))
        return false;
    // A combination that ctrlAltKey() declines falls through, so Ctrl+Alt+B does the same as
    // Alt+B.
    if ((held & Qt::ControlModifier) && ctrlAltKey(key.key()))
        return true;
    return altKey(key.key());
}

bool frmCompany::altKey(int key)
{
    const int view = currentViewNumber();
    switch (key) {
    case Qt::Key_B:
        ShowMessage(BuyPriceText(*trs), MessageButtons::OK, MessageIcon::Information,
                    QStringLiteral("Calculate Potential Buy Price"));
        return true;
    case Qt::Key_D:
        trs->showLTDebt = !trs->showLTDebt;
        redraw();
        return true;
    case Qt::Key_Q:
        // The low EPS is a judgement: the study has changed.
        trs->setLowEPSTo4QtrEPS();
        setBlnDirty(true);
        redraw();
        return true;
    case Qt::Key_Z:
        ShowMessage(PegText(*trs));
        return true;
    case Qt::Key_S:
        ShowMessage(SustainableGrowthText(*trs));
        return true;
    case Qt::Key_C:
        ShowMessage(RationalPriceText(*trs));
        return true;
    case Qt::Key_Y:
        // Moving the ten-year window changes the company's data.
        trs->setLastFiscalYearofData(static_cast<std::int16_t>(trs->LastFiscalYearofData() + (m_shiftHeld ? -1 : 1)));
        setBlnDirty(true);
        clearAllViewImages();
        redraw();
        return true;
    case Qt::Key_R:
        // R switches a different option on each view; on views without one the key is still
        // swallowed, but nothing is redrawn.
        if (view == SheetView::TRSFront)
            trs->ShowPPData = !trs->ShowPPData;
        else if (view == SheetView::TRSBack)
            trs->usePreviousPeriodBkValForRoe = !trs->usePreviousPeriodBkValForRoe;
        else if (view == SheetView::HWKBack)
            hwk().ShowAsBar = !hwk().ShowAsBar;
        else
            return true;
        redraw();
        return true;
    case Qt::Key_G:
        // Unlike R, G is passed on to the receiver when another view is shown.
        if (view != SheetView::HWKBack)
            return false;
        hwk().togglegraph();
        redraw();
        return true;
    case Qt::Key_P:
        savePageImage();
        return true;
    case Qt::Key_N:
        trs->showPeriodOnReturnCalculation = !trs->showPeriodOnReturnCalculation;
        // The option is switched on every view, but only TRSBack is drawn again at once.
        if (view == SheetView::TRSBack)
            redraw();
        return true;
    default:
        return false;
    }
}

bool frmCompany::ctrlAltKey(int key)
{
    if ((key == Qt::Key_J || key == Qt::Key_E) && currentViewNumber() == SheetView::TRSFront) {
        // E judges in the conservative style.
        trs->AllJudgement(key == Qt::Key_E ? rt::Variant(QStringLiteral("DORVEL")) : rt::Variant::missing());
        // The high EPS estimate and the results follow the new judgement.
        trs->CalcDataOnTRS();
        // Starts after TRSFront because that is the view on screen, which redraw() below takes
        // care of.
        for (int view = SheetView::TRSBack; view <= SheetView::ROVAB; ++view)
            clearViewImage(view);
        setBlnDirty(true);
        redraw();
        return true;
    }
    if (key != Qt::Key_T)
        return false;
    trs->useFull5YearsForProjection = !trs->useFull5YearsForProjection;
    clearViewImage(SheetView::TRSFront);
    clearViewImage(SheetView::HWKFront);
    if (currentViewNumber() != SheetView::TRSFront)
        trs->CalcDataOnTRS();
    redraw();
    return true;
}

// Draws first, then asks for a paint. update() only queues the request, so several calls within
// one event end in a single paint.
void frmCompany::redraw()
{
    drawCurrentView();
    canvas().update();
}
