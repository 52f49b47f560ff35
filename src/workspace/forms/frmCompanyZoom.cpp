#include "frmCompany.h"
#include "RovaAGraphOptions.h"

#include "CompanyButtonBar.h"
#include "CompanyMenus.h"
#include "frmZoom.h"

#include "workspace/CompanyViews.h"
#include "workspace/PageZoom.h"

#include "study/BackPageFigures.h"
#include "study/clsTRS.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "frame/clsStrPass.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ReplacingFile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <cmath>

void frmCompany::setCanvasTwips(double width, double height)
{
    m_canvasTwips = QSizeF(width, height);
    const double t = twipsPerPixel();
    canvas().resize(static_cast<int>(std::lround(width / t)), static_cast<int>(std::lround(height / t)));
}

void frmCompany::applyZoom(int percent, const QString& viewName)
{
    if (isUnloaded() || !m_currentView || m_applyingZoom)
        return;
    // Focus moves while the page is hidden and shown: the box's old text is no new zoom.
    m_applyingZoom = true;
    m_painting = false;
    m_layoutEnabled = false;
    canvas().hide();
    m_clientArea->scrollControl().setHeadersvisible(false);
    const QSizeF size = PageCanvasSize(m_currentView->viewType(), percent);
    setCanvasTwips(size.width(), size.height());
    fitWindowToPage();
    m_clientArea->scrollControl().resize();
    drawCurrentView();
    m_painting = true;
    m_layoutEnabled = true;
    // The zoom's page size, not the size the graph view stretched to.
    storePageZoom(viewName, size, percent);
    showZoom(percent);
    canvas().show();
    focusPage();
    m_applyingZoom = false;
}

namespace {

constexpr Qt::WindowStates MinimisedOrMaximised = Qt::WindowMinimized | Qt::WindowMaximized;

}

// A minimised or maximised frame has another geometry, and a document window has no
// normalGeometry() of its own: the normal one is kept as it moves and resizes.
void frmCompany::noteNormalGeometry()
{
    const QWidget& outer = outerWindow();
    if (!(outer.windowState() & (MinimisedOrMaximised | Qt::WindowFullScreen)))
        m_normalGeometry = outer.geometry();
}

CompanyWindowLayout frmCompany::layout() const
{
    CompanyWindowLayout shown;
    const QWidget& outer = outerWindow();
    shown.state = outer.windowState() & MinimisedOrMaximised;
    shown.normalGeometry = shown.state == Qt::WindowNoState ? outer.geometry() : m_normalGeometry;
    if (m_currentView)
        shown.view = m_currentView->viewType();
    shown.zoom = zoomPercent();
    return shown;
}

void frmCompany::restoreLayout(const CompanyWindowLayout& layout)
{
    if (m_currentView && layout.zoom && *layout.zoom > 0 && *layout.zoom != zoomPercent())
        applyZoom(*layout.zoom, m_currentView->viewName());
    QWidget& outer = outerWindow();
    // The normal geometry first: the frame returns to it when it is restored.
    if (layout.normalGeometry.isValid())
        outer.setGeometry(layout.normalGeometry);
    if (layout.state & Qt::WindowMaximized)
        outer.showMaximized();
    if (layout.state & Qt::WindowMinimized)
        outer.showMinimized();
}

void frmCompany::applyPageZoom(int percent)
{
    if (m_currentView)
        applyZoom(percent, m_currentView->viewName());
}

void frmCompany::showZoomDialog()
{
    if (!m_currentView)
        return;
    const QString viewName = m_currentView->viewName();
    auto pass = std::make_shared<clsStrPass>();
    GetZoomSetting(viewName, *pass);
    // The setting is shared by every window of the view: the dialog starts from this one's.
    if (pass->strResult.isEmpty())
        pass->intResult = zoomPercent();
    {
        frmZoom dialog(this);
        dialog.istr_pass = pass;
        dialog.exec();
    }
    // A named size comes back with the preset percentage, which is 0 when the stored
    // zoom was itself a named size: that keeps the page as it is rather than sizing it
    // to nothing.
    if (pass->blnResult && pass->intResult > 0)
        applyZoom(pass->intResult, viewName);
}

void frmCompany::fitWindowToPage()
{
    m_layoutEnabled = false;
    if (!fitOuterWindowToPage())
        return;
    m_layoutEnabled = true;
    layoutWindow();
}

PageFitParts frmCompany::pageFitParts() const
{
    PageFitParts parts;
    parts.pageTwips = m_canvasTwips;
    parts.menuBarHeight = ownMenuBarHeight();
    parts.barsHeight = m_buttonBar->height();
    parts.scrollBars = QSize(m_clientArea->verticalBar().width(), m_clientArea->horizontalBar().height());
    parts.minimumWidth = m_buttonBar->neededWidth();
    return parts;
}

// Inside the main window its menus show in the main window's menu bar.
int frmCompany::ownMenuBarHeight() const
{
    return menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
}

void frmCompany::layoutButtonBar()
{
    int barHeight = m_buttonBar->viewsBarHeight();
    const bool graphView = currentViewNumber() == SheetView::ROVAAGraph && m_graphOptions->created();
    m_graphOptions->setVisible(graphView);
    if (graphView) {
        const int panelHeight = m_graphOptions->sizeHint().height();
        m_graphOptions->setGeometry(0, m_buttonBar->y() + barHeight + 1, width(), panelHeight);
        m_graphOptions->raise();
        barHeight += panelHeight + 1;
    }
    if (barHeight != m_buttonBar->height()) {
        m_buttonBar->resize(width(), barHeight);
        layoutClientArea();
    }
}

void frmCompany::layoutClientArea()
{
    if (isMinimized())
        return;
    const int top = m_buttonBar->geometry().bottom() + 1;
    m_clientArea->setGeometry(0, top, width(), std::max(0, height() - top));
    m_clientArea->scrollControl().resize();
    if (m_layoutEnabled && currentViewNumber() == SheetView::ROVAAGraph)
        stretchGraphToWindow();
}

void frmCompany::layoutWindow()
{
    if (isMinimized() || !m_layoutEnabled)
        return;
    const bool painting = m_painting;
    m_painting = false;
    layoutClientArea();
    m_painting = painting;
}

// The Rova-A graph has no page size of its own: it fills the client area and is drawn
// again at every new size.
void frmCompany::stretchGraphToWindow()
{
    const QSize room(m_clientArea->width(), std::max(1, m_clientArea->height()));
    if (room.width() < 1 || canvas().size() == room)
        return;
    const double t = twipsPerPixel();
    setCanvasTwips(room.width() * t, room.height() * t);
    m_clientArea->scrollControl().resize();
    drawCurrentView();
}

void frmCompany::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int menuHeight = ownMenuBarHeight();
    menuBar()->setGeometry(0, 0, width(), menuHeight);
    m_buttonBar->setGeometry(0, menuHeight, width(), m_buttonBar->viewsBarHeight());
    zoomBox().setGeometry(4, (m_buttonBar->height() - zoomBox().sizeHint().height()) / 2, 72,
                          zoomBox().sizeHint().height());
    if (m_layoutEnabled)
        layoutWindow();
    else
        layoutClientArea();
    layoutButtonBar();
}

std::vector<const QWidget*> frmCompany::wheelParts() const
{
    return {&canvas()};
}

void frmCompany::savePageImage()
{
    if (!m_currentView)
        return;
    const QString path =
        ShowSaveDialog(QStringLiteral("Save image as:"), QStringLiteral("Pic"), QStringLiteral("Image1.pic"), {});
    if (path.isEmpty())
        return;
    draw::ImageCanvas& page = canvas().canvas();
    if (m_currentView->viewType() == SheetView::TRSBack) {
        try {
            trs->BackCanvasReg.setCanvas(&page);
            PrintDataOnTRSBack(*trs, false);
        } catch (const rt::Error&) {
            // The picture is saved with what could be printed on it.
        }
    }
    // A file there before is replaced only by the whole picture.
    rt::ReplacingFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) && page.image().save(&file, "BMP") && file.commit();
    if (!saved) {
        const QString reason = file.failure();
        ShowMessage(QStringLiteral("The picture could not be saved to ") + path +
                        (reason.isEmpty() ? QString() : QStringLiteral(".  ") + reason),
                    MessageButtons::OK, MessageIcon::Exclamation);
    }
}
