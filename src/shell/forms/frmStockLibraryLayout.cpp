// The stock library panel's sliding in and out, its layout, and its tab and splitter.
#include "frmStockLibrary.h"
#include "frmStockLibraryParts.h"

#include "ShellPictures.h"
#include "StockLibraryListView.h"
#include "TitlePicture.h"

#include "frame/MainWindowService.h"
#include "frame/clsEventMgr.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/LightMenuPicture.h"

#include "platform/forms/PendingMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

using namespace stocklib;
using namespace stocklibpanel;

namespace {

// Slides the panel in and out, fits it to the main window, divides its height between the company
// block and the holdings block, and handles the mouse on the tab and the divider. A click on the
// tab merely fires an event; dockLib and unDockLib change m_shown and move the window. Layout runs
// from initLayout through arrangePanel, which later resizes and divider drags call again.
// m_divider and the drag positions are in twips, widget geometry in pixels, so values are
// converted wherever the two meet.
const QString TabKey = QStringLiteral("LibraryTab");
const QString SplitterKey = QStringLiteral("Spliters");

} // namespace

// Sliding

void frmStockLibrary::toggleLibrary()
{
    // The state is not changed here: m_shown picks the tag and changes in dockLib or unDockLib.
    // Without a bus a click does nothing.
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("StockLibraryEvent"), m_shown ? QStringLiteral("Hide") : QStringLiteral("Show"));
}

void frmStockLibrary::dockLib()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_tab->setToolTip(ShowTip);
    // Leaves just the tab in view: with a panel 300 pixels wide and a tab of 20, x becomes -280
    // and the tab, at the panel's right end, stands at 0.
    move(m_tab->width() - width(), panelTop());
    forms::LetPendingMessagesRun();
}

void frmStockLibrary::unDockLib()
{
    if (m_shown)
        return;
    m_shown = true;
    m_tab->setToolTip(HideTip);
    move(0, panelTop());
    forms::LetPendingMessagesRun();
}

void frmStockLibrary::fitToMainWindow()
{
    QWidget* main = mainWindow();
    if (main && main->isMinimized())
        return;
    // Qt holds back a hidden widget's resize event until it is shown, so the new mask and
    // arrangement from resizeEvent come with show() below.
    hide();
    if (parentWidget()) {
        const int height = parentWidget()->height() - panelTop();
        if (height != this->height())
            resize(width(), height);
    }
    move(m_shown ? 0 : m_tab->width() - width(), panelTop());
    // A main window not yet shown has no size of its own: the stored divider waits for it.
    if (!m_fitted && parentWidget() && (!main || main->isVisible())) {
        // Set before arranging, because arrangePanel writes the checked divider back to m_divider
        // only once this is true.
        m_fitted = true;
        arrangePanel();
    }
    show();
}

// Directly under the main window's bars: the top of its client area when the panel
// stands on the window around it, else the button bar's height.
int frmStockLibrary::panelTop() const
{
    MainWindowService* main = mainWindowService();
    QWidget* client = main ? main->clientArea() : nullptr;
    // The mapping needs a client area that lies somewhere inside the parent; mapTo is valid for
    // ancestors only. Otherwise the bar height, kept in twips, is converted to pixels.
    if (client && parentWidget() && client != parentWidget() && parentWidget()->isAncestorOf(client))
        return client->mapTo(parentWidget(), QPoint()).y() + 1;
    return (main ? pxY(main->bbHeight()) : 0) + 1;
}

// Layout

int frmStockLibrary::innerWidthTwips() const
{
    return width() * TwipsPerPixelX;
}

int frmStockLibrary::innerHeightTwips() const
{
    return twipsY(height());
}

void frmStockLibrary::initLayout()
{
    move(0, panelTop());
    m_divider = StoredDivider();
    const int frameWidth = px(innerWidthTwips() - TabWidth - 120);
    m_stockLibFrame->move(px(Inset), pxY(Inset) + 1);
    m_companyTitle->move(0, 0);
    m_companyList->move(0, m_companyTitle->height());
    m_portTitle->move(0, 0);
    m_portFrame->setFixedHeight(m_portTitle->height());
    m_holdingsList->move(0, 0);
    for (QWidget* w : {m_stockLibFrame, static_cast<QWidget*>(m_companyTitle), m_portFrame,
                       static_cast<QWidget*>(m_portTitle), m_holdingsFrame, static_cast<QWidget*>(m_companyList),
                       static_cast<QWidget*>(m_holdingsList)})
        w->setFixedWidth(frameWidth);
    // Six pixels from the title's right end and centred in its height: in a frame of 200 pixels a
    // button 16 wide starts at 178.
    m_picHelp->move(frameWidth - m_picHelp->width() - 6, (m_companyTitle->height() - m_picHelp->height()) / 2);
    m_portfolioList->setFixedWidth(frameWidth - 8);
    // Until now resizeEvent has ignored size changes, since the blocks had no positions or widths
    // yet.
    m_laidOut = true;
    arrangePanel();
    setMask(getWindowRegion());
}

// Places the blocks for the current height and divider. It sets heights and positions but no frame
// widths, which initLayout fixes once.
void frmStockLibrary::arrangePanel()
{
    // Until the panel stands at the main window's inner height, the divider is checked
    // only for drawing.
    const int divider = CheckedDivider(m_divider, innerHeightTwips());
    if (m_fitted)
        m_divider = divider;
    m_tab->move(width() - m_tab->width(), 0);
    const PanelBlocks blocks = ArrangeBlocks(divider, innerHeightTwips());
    // The lower limits of 0 here and below keep a very small window from giving a widget a
    // negative height.
    m_stockLibFrame->setFixedHeight(std::max(0, pxY(blocks.companyBlockHeight) - 1));
    m_companyList->setFixedHeight(std::max(0, m_stockLibFrame->height() - m_companyList->y()));
    m_portFrame->move(px(Inset), pxY(blocks.portBlockTop));
    m_holdingsFrame->move(px(Inset), pxY(blocks.holdingsBlockTop));
    const int holdingsHeight = std::max(0, pxY(blocks.holdingsBlockHeight));
    m_holdingsFrame->setFixedHeight(holdingsHeight);
    // The tool bar sits at the bottom of the frame and the list takes the rest less one pixel: 200
    // pixels with a bar of 24 put the bar at 176 and make the list 175 high.
    m_holdingsToolbarPicture->move(0, std::max(0, holdingsHeight - m_holdingsToolbarPicture->height()));
    m_holdingsList->setFixedHeight(std::max(0, holdingsHeight - m_holdingsToolbarPicture->height() - 1));
    update();
}

QRegion frmStockLibrary::getWindowRegion(bool fullWidth) const
{
    const int widthPixels = fullWidth ? px(PanelWidth) : width();
    return WindowRegion(QSize(widthPixels, height()), QSize(px(TabWidth), pxY(TabHeight)));
}

void frmStockLibrary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_laidOut || isMinimized())
        return;
    // The mask is cut for one exact size, so each new size needs a new one.
    setMask(getWindowRegion());
    arrangePanel();
}

void frmStockLibrary::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The frame stops short of the tab's strip: a raised edge two pixels wide outside, a sunken
    // one of one pixel inside it.
    const int bodyWidth = width() - m_tab->width() - 1;
    const QPalette& colours = palette();
    qDrawShadePanel(&painter, QRect(0, 0, bodyWidth, height()), colours, false, 2);
    const int inset = px(Inset);
    qDrawShadePanel(&painter, QRect(inset, inset - 1, bodyWidth - 2 * inset, height() - 2 * inset + 1), colours,
                    true, 1);
}

// The tab and the splitter

bool frmStockLibrary::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    // The cast is valid because the three types let through above are all delivered as
    // QMouseEvent.
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const bool leftButton = type != QEvent::MouseMove && mouse->button() == Qt::LeftButton;
    if (watched == m_tab) {
        if (type == QEvent::MouseMove)
            tabMouseMove();
        else if (type == QEvent::MouseButtonRelease && leftButton)
            toggleLibrary();
    } else if (watched == m_portTitle) {
        // The position arrives relative to the title; the divider is measured from the panel's top
        // in twips, so it is mapped and converted first.
        const int windowY = twipsY(m_portTitle->mapTo(this, mouse->position().toPoint()).y());
        if (type == QEvent::MouseMove) {
            if (m_dragging == SplitterLine::None)
                splitterHover(windowY);
            else
                splitterMove(windowY);
        } else if (type == QEvent::MouseButtonPress && leftButton) {
            splitterPress(windowY, false);
        } else if (type == QEvent::MouseButtonRelease && leftButton) {
            splitterRelease();
        }
    }
    // Events are observed, not consumed: the tab and the title still get them.
    return QWidget::eventFilter(watched, event);
}

void frmStockLibrary::tabMouseMove()
{
    // Registers once per visit; mouseExit clears the flag so that the next visit lights the tab
    // again.
    if (m_overTab)
        return;
    m_overTab = true;
    m_tab->setPixmap(QPixmap::fromImage(LibraryTabPicture(true)));
    m_tracker.Register(this, m_tab, TabKey);
}

void frmStockLibrary::mouseExit(const QString& key, const QObject* window)
{
    (void)window;
    // Any key other than the tab's is handled as the splitter's. A drag under way is not ended
    // here.
    if (key == TabKey) {
        m_overTab = false;
        m_tab->setPixmap(QPixmap::fromImage(LibraryTabPicture(false)));
        return;
    }
    m_overSplitter = false;
    unsetCursor();
}

void frmStockLibrary::splitterHover(int y)
{
    const bool near = LineNear(y, m_divider) != SplitterLine::None;
    if (near && !m_overSplitter) {
        m_overSplitter = true;
        setCursor(Qt::SizeVerCursor);
        m_tracker.Register(this, m_portTitle, SplitterKey);
    } else if (!near && m_overSplitter) {
        m_overSplitter = false;
        unsetCursor();
        // The pointer has left the line but is still over the title, so the cursor is restored
        // here and the tracker is no longer needed.
        m_tracker.unregister(this, m_portTitle);
    }
}

void frmStockLibrary::splitterPress(int y, bool onBackground)
{
    // Remembers which line was gripped; None means the press missed, and later moves and the
    // release then do nothing.
    m_dragging = LineNear(y, m_divider);
    if (m_dragging == SplitterLine::None) {
        unsetCursor();
        return;
    }
    m_ghostBar->setGeometry(0, pxY(y), width() - m_tab->width(), pxY(GhostBarHeight));
    // A press on the panel's own background keeps the bar hidden, yet its position still carries
    // the drag's result.
    m_ghostBar->setVisible(!onBackground);
    m_ghostBar->raise();
}

void frmStockLibrary::splitterMove(int y)
{
    // Outside the allowed range the bar stays at its last valid place, which is the one the
    // release will use.
    if (LineInRange(m_dragging, y, innerHeightTwips()))
        m_ghostBar->move(0, pxY(y));
}

void frmStockLibrary::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        splitterPress(twipsY(event->position().toPoint().y()), true);
}

void frmStockLibrary::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_dragging != SplitterLine::None) {
        // Background moves do not shift the hidden bar, so it is put at the release point before
        // splitterRelease reads it.
        m_ghostBar->move(0, event->position().toPoint().y());
        splitterRelease();
    }
}

void frmStockLibrary::splitterRelease()
{
    if (m_dragging == SplitterLine::None)
        return;
    m_ghostBar->hide();
    m_divider = DividerAfterDrag(m_dragging, twipsY(m_ghostBar->y()));
    m_dragging = SplitterLine::None;
    // Arranging comes before storing, so that once the panel is fitted the stored divider is the
    // checked one.
    arrangePanel();
    storeDivider(m_divider);
}
