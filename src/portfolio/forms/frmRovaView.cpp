// The Rova window's pages: the views, their cached pictures, zoom, paging and layout.
#include "frmRova.h"

#include "RovaMenus.h"
#include "RovaToolStrip.h"

#include "portfolio/RovaSummary.h"
#include "portfolio/RovaWindowRules.h"
#include "workspace/PageZoom.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

// A view's page: its form, then the data of the records on the current page.
using PageRoutine = void (*)(clsRova& rova, const RovaCompanies& companies);

// The one place that knows each view's page routine; the summary (view 2) is text.
PageRoutine PageRoutineOf(int view)
{
    // Null stands for a view without a page routine, the summary and unknown numbers alike;
    // viewAvailable and drawPage rely on it. The lambdas capture nothing, which is what lets them
    // become plain function pointers.
    switch (view) {
    case 0:
        return [](clsRova& rova, const RovaCompanies& companies) {
            rova.DrawROVAFRONT();
            rova.PutDataIntoRova(companies);
        };
    case 1:
        return [](clsRova& rova, const RovaCompanies& companies) {
            rova.DrawROVATREND();
            rova.PutDataIntoTrend(companies);
        };
    case 3:
        return [](clsRova& rova, const RovaCompanies& companies) {
            rova.DrawDEFENSEFRONT();
            rova.PutDataIntoDefense(companies);
        };
    case 4:
        return [](clsRova& rova, const RovaCompanies& companies) {
            rova.DrawOFFENSEFRONT();
            rova.PutDataIntoOffense(companies);
        };
    default:
        return nullptr;
    }
}

QString settingsName(int view)
{
    // An unknown view gives an empty name. The name is the stem of the view's size settings and
    // the key its zoom is stored under.
    const RovaViewInfo* info = RovaViewOf(view);
    return info ? QString::fromUtf8(info->settingsName) : QString();
}

} // namespace

bool frmRova::viewAvailable(int view)
{
    // The summary has no routine but can be shown, so it is let through by number.
    return view == 2 || PageRoutineOf(view) != nullptr;
}

// Draws the view's page at the canvas's top left without margins and caches it.
bool frmRova::drawPage(int view)
{
    // The summary's text goes into its own box and nothing is painted; a picture is stored all the
    // same, because hasImage is what decides whether a view has to be built.
    if (view == 2) {
        SummaryReport();
        ++m_pageDrawings;
        // The blank page marks the text as built, so activations do not rebuild it.
        getView(view).saveImage(sheet().canvas().image().copy());
        return true;
    }
    const PageRoutine routine = PageRoutineOf(view);
    const RovaViewInfo* info = RovaViewOf(view);
    // False means that nothing was drawn or stored, and RedrawView then leaves the window as it
    // is.
    if (!routine || !info)
        return false;
    draw::ImageCanvas& page = sheet().canvas();
    page.cls();
    clsCanvasRegistration& registration = m_rova->registration(view);
    // Set before the canvas is registered, in the same order as when printing; 1 is portrait and 2
    // landscape.
    registration.setOrientation(info->portrait ? 1 : 2);
    try {
        registration.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
        routine(*m_rova, Companies);
    } catch (const rt::Error&) {
        // The sheet shows what could be drawn.
    }
    ++m_pageDrawings;
    // Shared with the canvas until either changes; the next page starts on a new picture.
    getView(view).saveImage(page.image());
    sheet().update();
    return true;
}

// Keeps the old view's size and scroll position, then brings up the new one from its stored
// picture or draws it. Zoom, window size, headings and menus follow, and the sort comes last,
// since it may call for a redraw.
void frmRova::ChangeView(int view)
{
    if (view == m_currentView || !viewAvailable(view) || isUnloaded())
        return;
    const RovaViewInfo& info = *RovaViewOf(view);
    // Showing and resizing the window would lay it out at each step; while this is set
    // layoutWindow returns at once, and one layout follows when it is cleared.
    m_layingOut = true;
    if (m_frame)
        m_frame->show();
    QWidget::show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_clientArea->scrollControl().setHeadersvisible(false);
    sheet().hide();
    // Before the first view the number is negative, and there is no state to keep and no menu item
    // to enable.
    if (m_currentView >= 0) {
        getView(m_currentView)
            .saveState(QRectF(QPointF(0, 0), m_canvasTwips), m_clientArea->verticalBar().value(),
                       m_clientArea->horizontalBar().value());
        m_menus->views[static_cast<std::size_t>(m_currentView)]->setEnabled(true);
    }
    // The current view's menu item is the disabled one; it is enabled again when the view is left.
    m_menus->views[static_cast<std::size_t>(view)]->setEnabled(false);
    m_currentView = view;
    clsView& state = getView(view);
    // Read before drawing, because drawPage stores a picture and hasImage would then be true for a
    // new page too. The scroll position and the redraw at the end depend on it.
    const bool cached = state.hasImage();
    if (cached) {
        setCanvasTwips(state.canvasRect().size());
        putPicture(sheet().canvas(), state.image());
    } else {
        MainWindowService* main = mainWindowService();
        QWidget* area = main ? main->clientArea() : nullptr;
        // The room for a first opening is the main window's client area, or the primary screen if
        // there is none, in twips like the page size.
        const double innerWidth =
            (area ? area->width() : QGuiApplication::primaryScreen()->availableSize().width()) * twipsPerPixel();
        const QString name = settingsName(view);
        setCanvasTwips(RovaStartSize(view, GetIniSetting(QStringLiteral("DefaultOpen"), name + QStringLiteral("Width")),
                                     GetIniSetting(QStringLiteral("DefaultOpen"), name + QStringLiteral("Height")),
                                     innerWidth));
        drawPage(view);
    }
    showStoredZoom(settingsName(view));
    fitWindowToPage();
    // The page area and the summary's text box take the same place, so one is shown and the other
    // hidden.
    m_clientArea->setVisible(view != 2);
    m_summary->setVisible(view == 2);
    setWindowTitle(QString::fromUtf8(info.captionPrefix) + m_rova->portName);
    showFrozenHeadings(view);
    sheet().show();
    if (cached) {
        // A scroll bar limits its value to its range, so the position is put back after the page
        // has its size and the window is fitted.
        m_clientArea->verticalBar().setValue(state.verticalValue());
        m_clientArea->horizontalBar().setValue(state.horizontalValue());
    }
    QApplication::restoreOverrideCursor();
    // A view with a help context of 0 keeps the one of the view before.
    if (info.helpContext)
        m_helpContext = info.helpContext;
    m_layingOut = false;
    layoutWindow();
    // From here the page may be drawn once more. sortRecords stands first in the test below, so
    // the sort runs for a stored page as well; a page just drawn is redrawn if the sort changed
    // its order.
    setmenus();
    // A page drawn just now shows the records in their order; a cached one may show the
    // order before a sort made in another view.
    if (sortRecords(m_rova->CurrentSortField()) || cached)
        RedrawView();
    UpdatePageMenu();
    focusPage();
}

// Draws the current page anew whether or not a picture is stored, and stores the result.
void frmRova::RedrawView()
{
    if (m_currentView < 0 || isUnloaded())
        return;
    if (!drawPage(m_currentView))
        return;
    showFrozenHeadings(m_currentView);
    sheet().show();
    // setmenus calls back here when the view has no picture. drawPage has just stored one, so the
    // two do not go round for ever.
    setmenus();
}

// The frozen headings are cut from the page at the report's heading rectangle.
void frmRova::showFrozenHeadings(int view)
{
    if (view == 2)
        return;
    // The trend view (1) has a heading rectangle of its own. It is read after the page is drawn
    // and turned into pixels at the present scale.
    const clsRectangle& twips = view == 1 ? m_rova->TrendRect : m_rova->headerRect;
    clsRectangle header;
    header.x1 = static_cast<std::int16_t>(pixels(twips.x1));
    header.y1 = static_cast<std::int16_t>(pixels(twips.y1));
    header.x2 = static_cast<std::int16_t>(pixels(twips.x2));
    header.y2 = static_cast<std::int16_t>(pixels(twips.y2));
    // pagePoint and headingMoved work from this copy, so it has to match the headings on show.
    m_headerPixels = header;
    // The highlighter may lie over a zone of the page before; the next mouse move over a heading
    // places it again.
    m_highlighter->hide();
    m_clientArea->scrollControl().setHeaders(header);
}

void frmRova::setCanvasTwips(QSizeF twips)
{
    // The size is kept in twips beside the sheet's pixels, as the saved state, the stored zoom and
    // the summary's font are worked out from it.
    m_canvasTwips = twips;
    sheet().resize(pixels(twips.width()), pixels(twips.height()));
}

void frmRova::StepPage(int direction)
{
    if (m_currentView < 0 || m_currentView == 2 || isUnloaded())
        return;
    m_rova->turnpage(m_currentView, direction);
    // Hidden while the bars go back to the top left, so the old page is not seen jumping;
    // RedrawView shows the sheet again.
    sheet().hide();
    m_clientArea->verticalBar().setValue(0);
    m_clientArea->horizontalBar().setValue(0);
    RedrawView();
    UpdatePageMenu();
}

void frmRova::UpdatePageMenu()
{
    if (m_currentView < 0)
        return;
    if (m_currentView == 2) {
        m_menus->save->setVisible(true);
        m_menus->nextPage->setVisible(false);
        m_menus->previousPage->setVisible(false);
        m_menus->copy->setEnabled(true);
        m_pageStrip->hide();
    } else {
        // On page 2 of 3 both directions are open; on page 1 of 1 neither is, and the page strip
        // is hidden.
        const std::int16_t page = m_rova->CurrentPage(m_currentView);
        const bool more = page < m_rova->NumPages(m_currentView);
        const bool back = page != 1;
        m_menus->save->setVisible(false);
        m_menus->sortMenu->menuAction()->setVisible(true);
        m_menus->nextPage->setVisible(true);
        m_menus->previousPage->setVisible(true);
        m_menus->nextPage->setEnabled(more);
        m_next->setEnabled(more);
        m_menus->previousPage->setEnabled(back);
        m_previous->setEnabled(back);
        m_menus->copy->setEnabled(false);
        m_pageStrip->setVisible(more || back);
        m_pageStrip->raise();
    }
    // isVisibleTo counts the strip as visible even while the window itself is still hidden. The
    // inset is the strip's width, or 0 without it, and the resize comes after so that it uses the
    // new value.
    m_clientArea->scrollControl().setLeftInset(
        static_cast<std::int16_t>(m_pageStrip->isVisibleTo(this) ? m_pageStrip->width() : 0));
    m_clientArea->scrollControl().resize();
}

void frmRova::setmenus()
{
    if (isUnloaded())
        return;
    m_menus->enterEstimatedEps->setVisible(m_currentView == 0 && AllowRovaEst);
    // A changed permission drops the evaluation page's picture. The item is set before the redraw
    // below, so the setmenus call inside that redraw finds no difference and does not clear the
    // picture again.
    if (m_menus->enterEstimatedEps->isEnabled() != AllowRovaEst) {
        clearViewImage(0);
        m_menus->enterEstimatedEps->setEnabled(AllowRovaEst);
    }
    // This is how a cleared picture comes back on screen: after printing or the estimate dialog
    // the callers clear it and then call setmenus.
    if (m_currentView >= 0 && !getView(m_currentView).hasImage() && viewAvailable(m_currentView))
        RedrawView();
}

void frmRova::ApplyZoom(int percent)
{
    // A zoom that comes in while one is being applied is dropped, as the steps below may change
    // the control that asks for it.
    if (isUnloaded() || m_applyingZoom || m_currentView < 0)
        return;
    m_applyingZoom = true;
    m_layingOut = true;
    sheet().hide();
    m_clientArea->scrollControl().setHeadersvisible(false);
    setCanvasTwips(RovaZoomSize(m_currentView, percent));
    showZoom(percent);
    fitWindowToPage();
    // Cleared before the layout, which would otherwise return at once; the page is then drawn at
    // its new size.
    m_layingOut = false;
    layoutWindow();
    RedrawView();
    storePageZoom(settingsName(m_currentView), m_canvasTwips, percent);
    focusPage();
    m_applyingZoom = false;
}

void frmRova::showZoomDialog()
{
    if (m_currentView >= 0)
        askZoom(settingsName(m_currentView));
}

void frmRova::fitWindowToPage()
{
    const bool wasLayingOut = m_layingOut;
    m_layingOut = true;
    if (!fitOuterWindowToPage())
        return;
    // The caller's value is put back, so inside ChangeView or ApplyZoom the layout below does
    // nothing and theirs does the work.
    m_layingOut = wasLayingOut;
    layoutWindow();
}

// The bars as they will be laid out, which they may not be yet.
PageFitParts frmRova::pageFitParts() const
{
    PageFitParts parts;
    parts.pageTwips = m_canvasTwips;
    parts.menuBarHeight = menuBar()->height();
    parts.barsHeight = m_toolStrip->stripHeight() + menuBar()->sizeHint().height();
    parts.scrollBars =
        QSize(m_clientArea->verticalBar().sizeHint().width(), m_clientArea->horizontalBar().sizeHint().height());
    return parts;
}

void frmRova::layoutWindow()
{
    if (isMinimized() || m_layingOut)
        return;
    const int menuHeight = menuBar()->sizeHint().height();
    menuBar()->setGeometry(0, 0, width(), menuHeight);
    m_toolStrip->setGeometry(0, menuHeight, width(), m_toolStrip->stripHeight());
    // QRect's bottom is the last row inside it, hence the 1: a strip 30 high from row 22 ends at
    // row 51, and the page area starts at 52.
    const int top = m_toolStrip->geometry().bottom() + 1;
    // The height stops at 0 when the window is lower than its bars.
    m_clientArea->setGeometry(0, top, width(), std::max(0, height() - top));
    m_summary->setGeometry(m_clientArea->geometry());
    m_clientArea->scrollControl().resize();
    const int barHeight = m_clientArea->horizontalBar().sizeHint().height();
    m_pageStrip->setFixedHeight(barHeight + 4);
    // Sized before it is moved, since its place is reckoned up from the window's lower edge by its
    // height.
    m_pageStrip->adjustSize();
    m_pageStrip->move((width() - m_clientArea->width()) / 2, height() - m_pageStrip->height());
    m_pageStrip->raise();
    // Mapped to the window's coordinates because the box sits inside the tool strip; the panel
    // starts one pixel above and left of it.
    m_viewPanel->move(m_toolStrip->viewBox().mapTo(this, QPoint(0, 0)) - QPoint(1, 1));
}

void frmRova::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutWindow();
    sheet().update();
}

// Courier New at the size where 130 blanks fill the page's width, tabs every 8 of its characters.
void frmRova::fitSummaryFont()
{
    draw::ImageCanvas& canvas = sheet().canvas();
    // The page width below is in twips, so the canvas has to measure in twips too.
    canvas.setScaleMode(draw::ScaleMode::Twips);
    const float size = FitSummaryFont(canvas, m_canvasTwips.width());
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(size);
    m_summary->setFont(font);
    // The distance is in pixels and follows from the font just set: with blanks 7 pixels wide, a
    // stop every 8 characters is 56.
    m_summary->setTabStopDistance(SummaryTabWidth * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
}

void frmRova::SummaryReport()
{
    fitSummaryFont();
    QString text = RovaSummaryText(Companies, m_rova->portName);
    // Bare line feeds are what the box holds; the printing and file code puts the CR LF back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_summary->setPlainText(text);
    // Comes after the text, since the stops belong to the text blocks that setPlainText has just
    // made.
    setCompanyTabStops();
}

// The company lines get the stops where the printed page puts their fields: an empty
// date keeps its column there as well. The heading lines keep the stops every 8 characters.
void frmRova::setCompanyTabStops()
{
    constexpr int HeadingLines = 6;
    const double blank = QFontMetricsF(m_summary->font()).horizontalAdvance(QLatin1Char(' '));
    QList<QTextOption::Tab> tabs;
    for (const int stop : SummaryCompanyTabStops())
        tabs.append(QTextOption::Tab(stop * blank, QTextOption::LeftTab));
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    QTextCursor cursor(m_summary->document());
    // The move fails when the text has no block after its six heading lines, and there is then no
    // company line to format.
    if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, HeadingLines))
        return;
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // Merging sets the tab stops and leaves the blocks' other formatting alone.
    cursor.mergeBlockFormat(format);
    // Otherwise an undo in the box could take the tab stops away.
    m_summary->document()->clearUndoRedoStacks();
}
