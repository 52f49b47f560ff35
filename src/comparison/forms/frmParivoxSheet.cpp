// The comparison window's sheet: the kept page, the marks over it, zoom, layout, printing.
#include "frmParivox.h"

#include "ParivoxMenus.h"
#include "ParivoxToolStrip.h"

#include "comparison/PVXWindowRules.h"
#include "workspace/PageZoom.h"

#include "frame/CommonDialogs.h"
#include "frame/DialogProcedures.h"
#include "frame/PrintTarget.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/draw/printer/PrinterCanvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include <cmath>

// Order matters: the sheet gets its size, the page is drawn at that size, and only then is the
// window fitted around it. m_resizeAllowed stays off meanwhile, so resize events do not ask for
// sheet updates halfway.
void frmParivox::setUpSheet()
{
    m_resizeAllowed = false;
    sheet().hide();
    sheet().move(0, 0);
    MainWindowService* main = mainWindowService();
    QWidget* area = main ? main->clientArea() : nullptr;
    // The room available, in twips: the main window's client area, or the primary screen when
    // there is no main window.
    const double innerWidth = (area ? area->width() : QGuiApplication::primaryScreen()->availableSize().width()) *
                              twipsPerPixel();
    setSheetTwips(PVXStartSize(GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXWidth")),
                               GetIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("PVXHeight")), innerWidth));
    showStoredZoom(QStringLiteral("PVX"));
    drawPage();
    sheet().show();
    fitWindowToSheet();
    m_menus->zoom->setVisible(true);
    m_menus->zoomSeparator->setVisible(true);
    m_resizeAllowed = true;
    m_sheetSetUp = true;
    focusPage();
}

// For changes to the page's content at an unchanged size. The sheet is hidden while drawing, and
// repaintMarks, reached through drawPage, hands the scroll control a fresh header rectangle.
void frmParivox::redraw()
{
    m_clientArea->scrollControl().setHeadersvisible(false);
    sheet().hide();
    drawPage();
    sheet().show();
}

void frmParivox::drawPage()
{
    draw::ImageCanvas& page = sheet().canvas();
    page.cls();
    // Registered at every drawing, since printOn may have pointed the same drawing object at a
    // printer page.
    m_pvx->RegisterCanvas(&page);
    try {
        m_pvx->draw(Companies);
    } catch (const rt::Error&) {
        // The sheet shows what could be drawn.
    }
    ++m_pageDrawings;
    // A separate copy, taken before any mark is painted. repaintMarks can therefore begin from an
    // unmarked page each time.
    m_keptPage = page.image().copy();
    m_redrawPending = false;
    repaintMarks();
}

// Refills the strip from the kept page, which removes marks left from the previous repaint. The
// cut spans the page's whole width at the header's height.
void frmParivox::clearHeadingStrip()
{
    const clsRectangle& header = m_pvx->headerRect;
    const int top = pixels(header.y1);
    // At least one pixel high, so an empty header rectangle does not lead to a canvas without
    // height.
    const QImage cut = m_keptPage.copy(0, top, m_keptPage.width(), std::max(1, pixels(header.y2 - header.y1)));
    m_headingStrip.resize(cut.width(), cut.height());
    m_headingStrip.paintPicture(cut, 0, 0, m_headingStrip.width(), m_headingStrip.height());
}

void frmParivox::clearRowTitleStrip()
{
    // The cut runs from the left edge to the header's right side over the full page height, so it
    // also contains the corner beside the company headings.
    const QImage cut = m_keptPage.copy(0, 0, std::max(1, pixels(m_pvx->headerRect.x2)), m_keptPage.height());
    m_rowTitleStrip.resize(cut.width(), cut.height());
    m_rowTitleStrip.paintPicture(cut, 0, 0, m_rowTitleStrip.width(), m_rowTitleStrip.height());
}

// The repaint: the kept page, then the marks and the winners' circles over it; the frozen
// strips are cut again from the result.
void frmParivox::repaintMarks()
{
    // Circles can be switched before the first drawing; the flags are kept and show once a page
    // exists.
    if (m_keptPage.isNull())
        return;
    draw::ImageCanvas& page = sheet().canvas();
    // Putting the kept page back is what erases circles that were switched off; nothing is rubbed
    // out singly.
    putPicture(page, m_keptPage);
    clearHeadingStrip();
    clearRowTitleStrip();
    m_pvx->RegisterCanvas(&page);
    try {
        m_pvx->CrossOut(m_useWeights);
        m_pvx->CircleWinners(static_cast<int>(Companies.size()));
    } catch (const rt::Error&) {
        // The page shows without the marks that failed.
    }
    // The strips are measured in pixels, so the page switches scale for the two pastes and then
    // returns to twips. The row titles go first and the headings second, so the headings win where
    // the two overlap.
    page.setScaleMode(draw::ScaleMode::Pixels);
    page.paintPicture(m_rowTitleStrip.image(), 0, 0, m_rowTitleStrip.image().width(), m_rowTitleStrip.image().height());
    page.paintPicture(m_headingStrip.image(), 0, pixels(m_pvx->headerRect.y1), m_headingStrip.image().width(),
                      m_headingStrip.image().height());
    page.setScaleMode(draw::ScaleMode::Twips);
    const clsRectangle& twips = m_pvx->headerRect;
    // The scroll control takes the header in pixels: at 15 twips to the pixel, an edge at 1500
    // twips is passed as 100.
    clsRectangle header;
    header.x1 = static_cast<std::int16_t>(pixels(twips.x1));
    header.y1 = static_cast<std::int16_t>(pixels(twips.y1));
    header.x2 = static_cast<std::int16_t>(pixels(twips.x2));
    header.y2 = static_cast<std::int16_t>(pixels(twips.y2));
    m_clientArea->scrollControl().setHeaders(header);
    sheet().update();
}

QImage frmParivox::shownImage() const
{
    return sheet().canvas().image();
}

void frmParivox::setSheetTwips(QSizeF twips)
{
    m_sheetTwips = twips;
    sheet().resize(pixels(twips.width()), pixels(twips.height()));
}

void frmParivox::ApplyZoom(int percent)
{
    // The m_applyingZoom flag turns away a nested call made while a zoom is still being applied,
    // for instance from the zoom display being updated.
    if (isUnloaded() || m_applyingZoom)
        return;
    m_applyingZoom = true;
    m_resizeAllowed = false;
    sheet().hide();
    m_clientArea->scrollControl().setHeadersvisible(false);
    // The new size must be set first: the window fit reads m_sheetTwips, and redraw then draws the
    // page anew at that size instead of stretching the old picture.
    setSheetTwips(PVXSheetSize(percent));
    fitWindowToSheet();
    m_clientArea->scrollControl().resize();
    redraw();
    m_resizeAllowed = true;
    storePageZoom(QStringLiteral("PVX"), m_sheetTwips, percent);
    showZoom(percent);
    focusPage();
    m_applyingZoom = false;
}

void frmParivox::showZoomDialog()
{
    askZoom(QStringLiteral("PVX"));
}

void frmParivox::fitWindowToSheet()
{
    m_resizeAllowed = false;
    // When the outer window cannot be fitted, m_resizeAllowed stays off; setUpSheet and ApplyZoom
    // switch it on again themselves.
    if (!fitOuterWindowToPage())
        return;
    m_resizeAllowed = true;
    layoutClientArea();
}

PageFitParts frmParivox::pageFitParts() const
{
    PageFitParts parts;
    parts.pageTwips = m_sheetTwips;
    parts.menuBarHeight = menuBar()->height();
    // Includes the menu bar's height, which is also given by itself above.
    parts.barsHeight = m_toolStrip->height() + menuBar()->height();
    parts.scrollBars = QSize(m_clientArea->verticalBar().width(), m_clientArea->horizontalBar().height());
    return parts;
}

void frmParivox::layoutClientArea()
{
    if (isMinimized())
        return;
    const int menuHeight = menuBar()->sizeHint().height();
    menuBar()->setGeometry(0, 0, width(), menuHeight);
    m_toolStrip->setGeometry(0, menuHeight, width(), m_toolStrip->stripHeight());
    // QRect's bottom is its last row, hence the + 1: a 22 pixel menu and a 40 pixel strip end at
    // row 61, and the sheet area starts at 62. A window shorter than its bars gives the area a
    // height of 0.
    const int top = m_toolStrip->geometry().bottom() + 1;
    m_clientArea->setGeometry(0, top, width(), std::max(0, height() - top));
    m_clientArea->scrollControl().resize();
}

void frmParivox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutClientArea();
    if (m_resizeAllowed)
        sheet().update();
}

void frmParivox::PrintSheet(clsCollector* /*parms: the window has no print dialog*/)
{
    const PrintRequest request;
    if (isUnloaded() || !PrinterAvailable())
        return;
    std::unique_ptr<PrintDocument> document = StartPrintDocument(windowTitle());
    if (!document)
        return;
    printOn(document->canvas());
    // Failure is known only once the document is finished, so the message comes after printing.
    if (!document->finish())
        ShowPrintFailure(*document);
}

void frmParivox::printOn(QPrinter& printer)
{
    draw::PrinterCanvas page(printer);
    printOn(page);
}

// Draws the page afresh on the given canvas instead of copying the screen's picture, with the
// marks after the page they lie on.
void frmParivox::printOn(draw::Canvas& page)
{
    m_pvx->RegisterCanvas(&page);
    try {
        m_pvx->draw(Companies);
        m_pvx->CrossOut(m_useWeights);
        m_pvx->CircleWinners(static_cast<int>(Companies.size()));
        page.endDoc();
    } catch (const rt::Error&) {
        // What could be printed is printed; the sheet comes back below.
    }
    // Needed after success and failure alike: the drawing object still points at the print page,
    // which may not outlive this call, and redraw registers the sheet's canvas again.
    redraw();
}
