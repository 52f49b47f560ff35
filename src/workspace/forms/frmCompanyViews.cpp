/*
 * Shows the pages of a company in one window and keeps for each a clsView with its picture, place
 * and scroll values. showsheet stores the state of the page being left, then restores the new
 * page's picture or has it drawn. Drawing has two layers: firstDrawing or redrawing fills the
 * window's canvas, which is cached, and drawOverlay adds the changing parts to a copy at each
 * paint. m_painting holds the overlay back during a page change. Sheets draw through canvas
 * registrations, so whoever lends them another canvas must put the window's back.
 */
#include "frmCompany.h"

#include "CompanyButtonBar.h"
#include "CompanyMenus.h"
#include "CompanyViewDropDown.h"
#include "RovaAGraphOptions.h"

#include "workspace/CompanyViews.h"
#include "workspace/clsHWK.h"
#include "workspace/clsRovaB.h"
#include "workspace/clsRovaa.h"

#include "study/BackPage.h"
#include "study/BackPageFigures.h"
#include "study/FrontPage.h"
#include "study/LogChart.h"
#include "study/SheetCanvasSize.h"
#include "study/clsTRS.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "ui/clsLightMenu.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/forms/BusyCursor.h"
#include "platform/runtime/Error.h"

#include <QAction>
#include <QPainter>

#include <cmath>

namespace {

// The page's place in the window, as it stands on screen.
constexpr float FrontLeft = -0.25F;
// The margins from here on serve the first drawing and the return from printing alike. Both must
// use the same values, or a page would shift on screen after a print.
constexpr float FrontBottom = 0.056F;
constexpr float BackLeft = -0.45F;
constexpr float BackRight = -0.25F;
constexpr float BackBottom = 0.05F;
constexpr float HoldwickLeft = 0.25F;

// Ends the busy cursor on each way out of a block, early returns and exceptions included.
class BusyPointer {
public:
    BusyPointer() { forms::SetBusyCursor(true); }
    ~BusyPointer() { forms::SetBusyCursor(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// At 15 twips per pixel, a rectangle at x 10 with width 200 becomes one at 150 with width 3000.
QRectF twipsOf(const QRect& pixels)
{
    const double t = ZoomablePageWindow::twipsPerPixel();
    return {pixels.x() * t, pixels.y() * t, pixels.width() * t, pixels.height() * t};
}

QRect pixelsOf(const QRect& twips)
{
    const double t = ZoomablePageWindow::twipsPerPixel();
    // Each value is rounded to the nearest pixel by itself: at 15 twips per pixel, 100 twips are
    // 6.67 and become 7.
    const auto px = [t](int value) { return static_cast<int>(std::lround(value / t)); };
    return {px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())};
}

// The drawing methods report here and return normally, so the window finishes its page change with
// whatever was drawn.
void reportDrawingError(const rt::Error& error)
{
    ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Exclamation);
}

} // namespace

// Makes the record of a page when it is first asked for. The slot owns the object on the heap and
// is not filled twice, so the pointer kept in m_currentView stays good while other records are
// added.
clsView& frmCompany::getView(int view)
{
    std::unique_ptr<clsView>& slot = m_views[view];
    if (!slot) {
        slot = std::make_unique<clsView>();
        slot->setViewType(view);
    }
    return *slot;
}

// A page without a picture is drawn afresh by the next showsheet; this is how changed figures
// reach pages that are not on view.
void frmCompany::clearViewImage(int view)
{
    getView(view).clearImage();
}

void frmCompany::clearAllViewImages()
{
    // Relies on the view numbers running without a gap from TRSFront to ROVAB.
    for (int view = SheetView::TRSFront; view <= SheetView::ROVAB; ++view)
        clearViewImage(view);
}

// Makes the sheet at first need and ties it to the window's present study. Code that needs the
// right study should come through here; code that must not create a sheet tests m_hwk itself.
clsHWK& frmCompany::hwk()
{
    if (!m_hwk)
        m_hwk = std::make_unique<clsHWK>();
    // A study loaded afresh replaces the window's one.
    if (m_hwk->trs != trs.get())
        m_hwk->register_(this, trs.get());
    return *m_hwk;
}

// Follows the same rule as hwk(): made once, registered again when the study is another one.
clsRovaa& frmCompany::Rovaa()
{
    if (!m_rovaa)
        m_rovaa = std::make_unique<clsRovaa>();
    if (m_rovaa->trs != trs.get())
        m_rovaa->register_(this, trs.get());
    return *m_rovaa;
}

// Made and registered in the same way as the two sheets above.
clsRovaB& frmCompany::rovab()
{
    if (!m_rovab)
        m_rovab = std::make_unique<clsRovaB>();
    if (m_rovab->trs != trs.get())
        m_rovab->register_(this, trs.get());
    return *m_rovab;
}

// Reads the members and not the accessors, so that asking creates no sheet. The result is null for
// a page without a worksheet and for a sheet not made yet.
const WorksheetPage* frmCompany::worksheet(int view) const
{
    if (view == SheetView::HWKFront)
        return m_hwk.get();
    if (view == SheetView::ROVAA)
        return m_rovaa.get();
    if (view == SheetView::ROVAB)
        return m_rovab.get();
    return nullptr;
}

// The Holdwick pages need a stored company and a finished evaluation.
bool frmCompany::holdwickRefused(int view)
{
    if (CompanyView::mayShow(view, *trs) || !CompanyView::isOffered(view))
        return false;
    // The unsaved company is tested first, so a new and unfinished study gets one message, the one
    // about saving.
    if (trs->TRSDataLoadSource() == clsTRS::New) {
        ShowMessage(QStringLiteral("You must save this company before proceeding to another view."));
        return true;
    }
    if (!trs->StockStudyDone) {
        ShowMessage(QStringLiteral("You must complete the evaluation of this company before proceeding to another view."));
        return true;
    }
    return false;
}

int frmCompany::currentViewNumber() const
{
    // 0 stands for no page on view.
    return m_currentView ? m_currentView->viewType() : 0;
}

// Asking for the page already on view does nothing, so changed figures need drawCurrentView
// instead. A refused page leaves the present one as it is.
void frmCompany::showsheet(int view)
{
    if (isUnloaded() || !trs || (m_currentView && m_currentView->viewType() == view))
        return;
    // A number outside the seven views shows nothing.
    if (!CompanyView::isOffered(view))
        return;
    if (!isVisible())
        show();
    if (holdwickRefused(view)) {
        // The list may already show the refused choice, so it is set back to the page still on
        // view.
        if (m_currentView)
            m_viewDropDown->setCurrentView(m_currentView->viewType());
        return;
    }
    m_viewDropDown->setCurrentView(view);
    BusyPointer busy;
    // Until the new page is complete, pageImage hands out the bare canvas. An overlay drawn now
    // could put the new page's figures on the old picture.
    m_painting = false;
    m_clientArea->scrollControl().setHeadersvisible(false);
    canvas().hide();
    if (m_currentView) {
        // Must come before m_currentView changes, since place and scroll values belong to the page
        // being left. The place is kept in twips, which restorePage turns back into pixels.
        m_currentView->saveState(twipsOf(canvas().geometry()), m_clientArea->verticalBar().value(),
                                 m_clientArea->horizontalBar().value());
        m_menus->views[static_cast<std::size_t>(m_currentView->viewType())]->setEnabled(true);
    }
    // The menu item of the page on view is disabled; the one of the page left was enabled again
    // just above.
    m_menus->views[static_cast<std::size_t>(view)]->setEnabled(false);
    // Set before the page is restored or drawn, because firstDrawing and cachePicture work on
    // m_currentView.
    m_currentView = &getView(view);
    switchButtons(view);
    if (m_currentView->hasImage()) {
        restorePage(*m_currentView);
        // No sheet drawing runs for a restored picture, so the first and last quarters are set
        // here.
        if (view == SheetView::HWKFront)
            hwk().SetFirstandLastQtrs();
        else if (view == SheetView::ROVAA)
            Rovaa().SetFirstandLastQtrs();
    } else
        drawPageAfresh(view);
    // Zoom, button bar and window size follow once the page has its measures. The canvas stays
    // hidden until they are done, so the steps between are not seen.
    showStoredZoom(m_currentView->viewName());
    layoutButtonBar();
    fitWindowToPage();
    showFrozenHeaders();
    canvas().show();
    // Allowed again before update(), so that the paint it asks for includes the overlay.
    m_painting = true;
    canvas().unsetCursor();
    canvas().update();
}

void frmCompany::switchButtons(int view)
{
    clsLightMenu& buttons = m_buttonBar->lightMenu();
    buttons.setVisible(QStringLiteral("Graph"), view == SheetView::TRSFront || view == SheetView::TRSBack);
    buttons.setVisible(QStringLiteral("HWKData"), view == SheetView::HWKFront || view == SheetView::HWKBack);
    buttons.setVisible(QStringLiteral("ROVAData"), view == SheetView::ROVAA);
    // The colour depends on the page, so it is set before drawPageAfresh clears the canvas.
    canvas().canvas().setBackColor(CompanyView::canvasColour(view));
    m_buttonBar->refreshToolBar();
    setmenus();
    canvas().canvas().setForeColor(draw::Black);
}

void frmCompany::restorePage(clsView& view)
{
    const QImage& picture = view.image();
    // The window is fitted to the page shown, not to the last one drawn.
    m_canvasTwips = view.canvasRect().size();
    canvas().setGeometry(pixelsOf(view.canvasRect()));
    draw::ImageCanvas& page = canvas().canvas();
    // The picture is copied pixel for pixel, so the scale is switched for the copy and put back
    // afterwards.
    const draw::Canvas::Scale scale = page.scale();
    page.setScaleMode(draw::ScaleMode::Pixels);
    page.paintPicture(picture, 0, 0, picture.width(), picture.height());
    page.restoreScale(scale);
    restoreScrollValues(view.verticalValue(), view.horizontalValue());
}

// A value past the bar's range after the window was resized stops at its end.
void frmCompany::restoreScrollValues(int vertical, int horizontal)
{
    QScrollBar& vs = m_clientArea->verticalBar();
    QScrollBar& hs = m_clientArea->horizontalBar();
    // A stored value of 900 in a range of 0 to 600 becomes 600.
    vs.setValue(std::clamp(vertical, vs.minimum(), vs.maximum()));
    hs.setValue(std::clamp(horizontal, hs.minimum(), hs.maximum()));
}

// Sizes the canvas for the page, clears it, draws the first layer and caches it. The order
// matters: the registrations in firstDrawing are made on a canvas that already has its final size.
void frmCompany::drawPageAfresh(int view)
{
    MainWindowService* main = mainWindowService();
    QWidget* area = main ? main->clientArea() : nullptr;
    // Without a main window or its client area, this window's own width is the measure. A width of
    // 1000 pixels at 15 twips each gives 15000.
    const double mainWidth = (area ? area->width() : width()) * twipsPerPixel();
    const QSizeF size = SizeSheetCanvas(view, mainWidth);
    setCanvasTwips(size.width(), size.height());
    draw::ImageCanvas& page = canvas().canvas();
    page.cls();
    canvas().move(0, 0);
    firstDrawing(page);
    // firstDrawing deals with its own rt::Error, so a page drawn only in part is cached as well
    // and stays so until it is redrawn or its picture is cleared.
    cachePicture();
}

// Registers each sheet with its full margins, while redrawing mostly just exchanges the canvas.
// Only the lasting layer is drawn; what drawOverlay adds must stay out of it, or it would be fixed
// in the cached picture.
void frmCompany::firstDrawing(draw::Canvas& page)
{
    ++m_pageDrawings;
    try {
        if (m_currentView->viewType() == SheetView::TRSFront) {
            RegisterFrontCanvasScaleAndMargins(*trs, &page, FrontLeft, 0, 0, FrontBottom);
            SetBestGraphScale(*trs);
            DrawFront(*trs);
        } else if (m_currentView->viewType() == SheetView::TRSBack) {
            trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&page, BackLeft, 0, BackRight, BackBottom);
            DrawBack(*trs);
            // With true this writes the part that is cached; drawOverlay calls it with false at
            // each paint.
            PrintDataOnTRSBack(*trs, true);
        } else if (m_currentView->viewType() == SheetView::HWKFront) {
            clsHWK& sheet = hwk();
            // Done here even when hwk() found the same study and did not register the sheet again.
            sheet.register_(this, trs.get());
            sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, HoldwickLeft, 0, 0, 0);
            sheet.CalcHWKArrays();
            sheet.DrawHWKFront();
        } else if (m_currentView->viewType() == SheetView::HWKBack) {
            clsHWK& sheet = hwk();
            sheet.register_(this, trs.get());
            sheet.CalcHWKArrays();
            sheet.BackCanvasReg.RegisterCanvasScaleAndMargins(&page, HoldwickLeft, 0, 0, 0);
            sheet.DrawHWKBack();
        } else {
            firstRovaDrawing(m_currentView->viewType(), page);
        }
    } catch (const rt::Error& error) {
        reportDrawingError(error);
    }
}

void frmCompany::firstRovaDrawing(int view, draw::Canvas& page)
{
    if (view == SheetView::ROVAA) {
        clsRovaa& sheet = Rovaa();
        sheet.register_(this, trs.get());
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
        sheet.DrawRovaAFront();
        sheet.PutDataIntoRovaA();
    } else if (view == SheetView::ROVAAGraph) {
        m_graphOptions->createGraphOptions();
        clsRovaa& sheet = Rovaa();
        sheet.register_(this, trs.get());
        sheet.BackCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
        // Prepares the graph for the cached layer only. The chosen items are added by
        // paintRovaAGraph.
        prepareRovaAGraph();
        m_graphOptions->setCaptionColours(static_cast<draw::Colour>(SalesColor), static_cast<draw::Colour>(EPSColor),
                                          static_cast<draw::Colour>(PTPColor));
    } else if (view == SheetView::ROVAB) {
        clsRovaB& sheet = rovab();
        sheet.register_(this, trs.get());
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
        sheet.DrawRovaB();
        sheet.PutDataIntoRovaB(true);
    }
}

// Shared by screen and printer. It names no canvas, so the caller must have put the right one into
// BackCanvasReg first.
void frmCompany::prepareRovaAGraph()
{
    const RovaAGraphOptions& options = *m_graphOptions;
    Rovaa().setuprovaagraph(options.itemsToGraph(), options.dataSource(), options.toShow());
}

// Reads the options at each paint, so a different choice of items shows after a repaint without a
// new cached picture.
void frmCompany::paintRovaAGraph(draw::Canvas& page)
{
    const RovaAGraphOptions& options = *m_graphOptions;
    clsRovaa& sheet = Rovaa();
    sheet.BackCanvasReg.setCanvas(&page);
    sheet.drawrovaagraph(options.itemsToGraph(), options.dataSource(), options.toShow());
    // The canvas lent here is the overlay of pageImage, which is gone once that method returns, so
    // the registration must not keep it.
    sheet.BackCanvasReg.setCanvas(&canvas().canvas());
}

// The graph's frame and quarter labels depend on the data set and the margin item.
void frmCompany::rebuildRovaAGraph()
{
    if (!m_currentView || m_currentView->viewType() != SheetView::ROVAAGraph)
        return;
    drawCurrentView();
    canvas().update();
}

// Places the fixed headings for the two worksheets that have a header rectangle. It reads the
// members directly, so a sheet not made yet has no headings and is not created for them.
void frmCompany::showFrozenHeaders()
{
    clsScrollControl& scroll = m_clientArea->scrollControl();
    const int view = currentViewNumber();
    const clsRectangle* header = nullptr;
    if (view == SheetView::ROVAA && m_rovaa)
        header = &m_rovaa->headerRect;
    else if (view == SheetView::ROVAB && m_rovab)
        header = &m_rovab->headerRect;
    // A rectangle without width or height counts as no header.
    if (!header || header->x2 <= header->x1 || header->y2 <= header->y1) {
        scroll.setHeadersvisible(false);
        return;
    }
    // QRect counts its corner point as inside, hence the 1 taken off: x1 0 and x2 3000 give a
    // width of 3000 twips, or 200 pixels at 15 twips each.
    const QRect pixels = pixelsOf(QRect(QPoint(header->x1, header->y1), QPoint(header->x2 - 1, header->y2 - 1)));
    clsRectangle cut;
    cut.x1 = static_cast<std::int16_t>(pixels.left());
    cut.y1 = static_cast<std::int16_t>(pixels.top());
    // Left plus width gives back the edge just outside the rectangle; QRect's right() would be one
    // less.
    cut.x2 = static_cast<std::int16_t>(pixels.left() + pixels.width());
    cut.y2 = static_cast<std::int16_t>(pixels.top() + pixels.height());
    scroll.setHeaders(cut);
}

// Undoes what printing did to the registrations. Margins must equal those in firstDrawing, since
// redrawing keeps them for most pages. Sheets not made yet are passed over and get theirs at their
// first drawing.
void frmCompany::registerScreenCanvases()
{
    draw::ImageCanvas& page = canvas().canvas();
    RegisterFrontCanvasScaleAndMargins(*trs, &page, FrontLeft, 0, 0, FrontBottom);
    trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&page, BackLeft, 0, BackRight, BackBottom);
    if (m_hwk) {
        m_hwk->FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, HoldwickLeft, 0, 0, 0);
        m_hwk->BackCanvasReg.RegisterCanvasScaleAndMargins(&page, HoldwickLeft, 0, 0, 0);
    }
    if (m_rovaa) {
        m_rovaa->FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
        m_rovaa->BackCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
    }
    if (m_rovab)
        m_rovab->FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
}

// Draws the lasting layer again on a canvas that keeps its size, so most pages only need
// setCanvas. That also renews a registration that pageImage emptied after an error.
void frmCompany::redrawing(draw::Canvas& page)
{
    ++m_pageDrawings;
    try {
        if (m_currentView->viewType() == SheetView::TRSFront) {
            RegisterFrontCanvasScaleAndMargins(*trs, &page, FrontLeft, 0, 0, FrontBottom);
            SetBestGraphScale(*trs);
            DrawFront(*trs);
        } else if (m_currentView->viewType() == SheetView::TRSBack) {
            trs->BackCanvasReg.setCanvas(&page);
            DrawBack(*trs);
            PrintDataOnTRSBack(*trs, true);
        } else if (m_currentView->viewType() == SheetView::HWKFront) {
            hwk().FrontCanvasReg.setCanvas(&page);
            hwk().CalcHWKArrays();
            hwk().DrawHWKFront();
        } else if (m_currentView->viewType() == SheetView::HWKBack) {
            hwk().BackCanvasReg.setCanvas(&page);
            hwk().CalcHWKArrays();
            hwk().DrawHWKBack();
        } else if (m_currentView->viewType() == SheetView::ROVAA) {
            Rovaa().FrontCanvasReg.setCanvas(&page);
            Rovaa().DrawRovaAFront();
            Rovaa().PutDataIntoRovaA();
            trs->CalcCurrentPe();
        } else if (m_currentView->viewType() == SheetView::ROVAAGraph) {
            Rovaa().BackCanvasReg.setCanvas(&page);
            prepareRovaAGraph();
        } else if (m_currentView->viewType() == SheetView::ROVAB) {
            rovab().FrontCanvasReg.setCanvas(&page);
            rovab().DrawRovaB();
            rovab().PutDataIntoRovaB(true);
        }
    } catch (const rt::Error& error) {
        reportDrawingError(error);
    }
}

void frmCompany::cachePicture()
{
    // Must run before any overlay is added, so the stored picture holds only the lasting layer.
    m_currentView->saveImage(canvas().canvas().image());
}

// Makes the picture of the page on view again after its figures changed, leaving the canvas size
// as it is. The canvas is hidden meanwhile, so no half-drawn page appears.
void frmCompany::drawCurrentView()
{
    if (isUnloaded() || !m_currentView || !trs)
        return;
    {
        BusyPointer busy;
        m_clientArea->scrollControl().setHeadersvisible(false);
        canvas().hide();
        draw::ImageCanvas& page = canvas().canvas();
        page.setBackColor(CompanyView::canvasColour(m_currentView->viewType()));
        redrawing(page);
        cachePicture();
        showFrozenHeaders();
        canvas().show();
    }
    setmenus();
}

void frmCompany::repaintCanvas()
{
    // repaint() paints before it returns, where update() would wait for the event loop. The cached
    // layer is not drawn again; only the overlay is.
    canvas().repaint();
}

// The zone boxes and the figures that follow the judgement, over the cached picture.
void frmCompany::drawOverlay(draw::Canvas& page)
{
    // Zones 3 to 5 are boxed on the front page and 6 to 19 on the back page. HWKBack and ROVAA
    // have no branch, so their cached picture is already complete.
    if (m_currentView->viewType() == SheetView::TRSFront) {
        for (int zone = 3; zone <= 5; ++zone)
            drawBoxAroundLandingZone(*trs, zone, page);
    } else if (m_currentView->viewType() == SheetView::TRSBack) {
        trs->BackCanvasReg.setCanvas(&page);
        PrintDataOnTRSBack(*trs, false);
        // Handed back at once, since later drawing for the cached layer uses the same
        // registration. The other branches do the same.
        trs->BackCanvasReg.setCanvas(&canvas().canvas());
        for (int zone = 6; zone <= 19; ++zone)
            drawBoxAroundLandingZone(*trs, zone, page);
    } else if (m_currentView->viewType() == SheetView::HWKFront) {
        clsHWK& sheet = hwk();
        sheet.FrontCanvasReg.setCanvas(&page);
        sheet.PutDataIntoSect3();
        sheet.FrontCanvasReg.setCanvas(&canvas().canvas());
    } else if (m_currentView->viewType() == SheetView::ROVAAGraph) {
        paintRovaAGraph(page);
    } else if (m_currentView->viewType() == SheetView::ROVAB) {
        clsRovaB& sheet = rovab();
        sheet.FrontCanvasReg.setCanvas(&page);
        sheet.PutDataIntoRovaB(false);
        sheet.FrontCanvasReg.setCanvas(&canvas().canvas());
    }
}

// Gives the picture to paint: the cached layer alone while painting is held back, otherwise a copy
// with the overlay on it. Working on a copy keeps old figures and boxes from piling up on the
// canvas.
QImage frmCompany::pageImage()
{
    const QImage& persistent = canvas().canvas().image();
    if (!m_painting || isUnloaded() || !m_currentView || !trs)
        return persistent;
    // A paint that arrives while the overlay is being drawn gets the bare picture instead of
    // starting a second overlay.
    m_painting = false;
    BusyPointer busy;
    draw::ImageCanvas overlay(persistent.width(), persistent.height());
    overlay.setScaleMode(draw::ScaleMode::Pixels);
    overlay.paintPicture(persistent, 0, 0, persistent.width(), persistent.height());
    // The copy above was measured in pixels, but the sheets draw in twips.
    overlay.setScaleMode(draw::ScaleMode::Twips);
    try {
        drawOverlay(overlay);
    } catch (const rt::Error&) {
        // The overlay is drawn again on the next paint; what it could draw stays.
        trs->BackCanvasReg.setCanvas(nullptr);
        // An error may have left a registration on the local overlay canvas. Emptying it keeps a
        // pointer from outliving that canvas; the next drawing of the page sets it again.
        if (m_hwk)
            m_hwk->FrontCanvasReg.setCanvas(nullptr);
        if (m_rovaa)
            m_rovaa->BackCanvasReg.setCanvas(nullptr);
        if (m_rovab)
            m_rovab->FrontCanvasReg.setCanvas(nullptr);
    }
    m_painting = true;
    return overlay.image();
}

// Opens a QPainter on the canvas widget, which Qt allows only during that widget's paint event.
// The picture is composed before the painter is opened.
void frmCompany::paintPage()
{
    const QImage shown = pageImage();
    QPainter painter(&canvas());
    painter.drawImage(0, 0, shown);
}

// showsheet makes all the checks, so a refused other side leaves the present page on view.
void frmCompany::flipPage()
{
    if (m_currentView)
        showsheet(CompanyView::flipped(m_currentView->viewType()));
}
