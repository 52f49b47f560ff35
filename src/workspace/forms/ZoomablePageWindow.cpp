/*
 * Gives a document window its zoom, focus, wheel and sizing behaviour round a scrolling page. A
 * zoom chosen from the list, typed in the box or picked in the dialog ends in the window's own
 * applyPageZoom, while showZoom records the percentage that later choices are compared with. Wheel
 * reports arrive over the event bus and move the vertical scroll bar. Focus is tracked through
 * filterPageEvent and restored by notePageActivation, which share m_lastFocus. attachZoomBox has
 * to run before anything that shows or reads the zoom, since those use the box unchecked.
 */
#include "ZoomablePageWindow.h"

#include "PageZoomBox.h"

#include "workspace/PageZoom.h"

#include "frame/HeldEvent.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/WindowHandle.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/ScrollSheetArea.h"
#include "ui/forms/WindowListMenu.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/forms/PendingMessages.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

ZoomablePageWindow::ZoomablePageWindow(QWidget& window, WheelNotch notch) : m_window(window), m_notch(notch) {}

ZoomablePageWindow::~ZoomablePageWindow() = default;

void ZoomablePageWindow::joinMainWindow()
{
    m_frame = JoinMainWindow(m_window);
    outerWindow().move(0, 0);
}

// Without a main window frame the window is its own outer window, so moving and sizing work the
// same way in both cases.
QWidget& ZoomablePageWindow::outerWindow() const
{
    return m_frame ? static_cast<QWidget&>(*m_frame) : m_window;
}

// The wheel is optional: with no event manager, or when the event cannot be had, the window goes
// on without it. The reset drops an event that was made but could not be connected.
void ZoomablePageWindow::subscribeMouseWheel()
{
    if (!EventMgr())
        return;
    try {
        m_mouseWheelEvent = std::make_unique<HeldEvent>(QStringLiteral("MouseWheelEvent"));
        m_mouseWheel = m_mouseWheelEvent->event().notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) { MouseWheelEvent_notification(tag, parameter); });
    } catch (const rt::Error&) {
        m_mouseWheelEvent.reset();
    }
}

// The subscription goes before the event it hangs on, the same order in which the destructor takes
// the two members.
void ZoomablePageWindow::dropMouseWheel()
{
    m_mouseWheel.reset();
    m_mouseWheelEvent.reset();
}

// Subscribers hear of wheel turns over other windows too, so a report counts here when its tag
// equals the handle text of one of this window's wheel parts. A parameter that does not convert to
// a number is ignored.
void ZoomablePageWindow::MouseWheelEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    if (pageUnloaded())
        return;
    const std::vector<const QWidget*> parts = wheelParts();
    const bool ours = std::any_of(parts.begin(), parts.end(),
                                  [&tag](const QWidget* part) { return tag == WindowHandleText(part); });
    if (!ours)
        return;
    int notches = 0;
    try {
        notches = rt::CInt(parameter);
    } catch (const rt::Error&) {
        return;
    }
    QScrollBar& bar = clientArea().verticalBar();
    // With desktop lines, 1 notch at a single step of 20 pixels and 3 wheel lines gives 60 pixels;
    // otherwise the parameter is already the distance. A positive amount lowers the bar's value
    // and so moves towards the top of the page.
    const int pixels =
        m_notch == WheelNotch::DesktopLines ? notches * bar.singleStep() * QApplication::wheelScrollLines() : notches;
    bar.setValue(std::clamp(bar.value() - pixels, 0, bar.maximum()));
}

// Pending messages run first so that the sizes read below are settled. They can also close the
// window, hence the check before anything is measured. The measures are taken in pixels, turned
// into twips for FitWindowToPage, and its answer is turned back.
bool ZoomablePageWindow::fitOuterWindowToPage()
{
    forms::LetPendingMessagesRun();
    if (pageUnloaded())
        return false;
    const PageFitParts parts = pageFitParts();
    const double t = twipsPerPixel();
    QWidget& outer = outerWindow();
    MainWindowService* main = mainWindowService();
    QWidget* area = main ? main->clientArea() : nullptr;
    const QSize room = area ? area->size() : QGuiApplication::primaryScreen()->availableSize();
    const int innerHeight = m_window.height() - parts.menuBarHeight;
    const int sheetHeight = clientArea().height();
    WindowFitInputs in;
    in.a = FitWidthAllowance(t);
    in.b = FitHeightAllowance(outer.height() * t, innerHeight * t, sheetHeight * t, sheetHeight * t, t);
    in.W = room.width() * t;
    in.H = room.height() * t;
    in.cw = parts.pageTwips.width();
    in.ch = parts.pageTwips.height();
    in.vw = parts.scrollBars.width() * t;
    in.hh = parts.scrollBars.height() * t;
    in.bh = parts.barsHeight * t;
    // The minimum is for the inner window, the fit for the outer one, so the frame's share is
    // added: 600 needed, with 816 outside and 800 inside, makes 616 pixels.
    if (parts.minimumWidth)
        in.minimumWidth = (*parts.minimumWidth + (outer.width() - m_window.width())) * t;
    in.normalState = !outer.isMinimized() && !outer.isMaximized();
    const WindowFit fit = FitWindowToPage(in);
    if (fit.resize) {
        const auto px = [t](double twips) { return static_cast<int>(std::lround(twips / t)); };
        outer.resize(px(fit.width), px(fit.height));
        // An axis for which the fit names no position stays where it is.
        outer.move(fit.left ? px(*fit.left) : outer.x(), fit.top ? px(*fit.top) : outer.y());
    }
    return true;
}

// For a view named V, a page 12240.4 twips wide is stored as "12240" under "VWidth"; the
// percentage goes to another section under the bare view name.
void ZoomablePageWindow::storePageZoom(const QString& viewName, QSizeF pageTwips, int percent)
{
    PutIniSetting(QStringLiteral("DefaultOpen"), viewName + QStringLiteral("Width"),
                  QString::number(std::lround(pageTwips.width())));
    PutIniSetting(QStringLiteral("DefaultOpen"), viewName + QStringLiteral("Height"),
                  QString::number(std::lround(pageTwips.height())));
    PutIniSetting(QStringLiteral("Zoomsize"), viewName, QString::number(percent));
}

void ZoomablePageWindow::notePageActivation(const QEvent& event)
{
    const bool activation = event.type() == QEvent::WindowActivate || event.type() == DocumentActivatedEventType();
    if (!activation || !m_window.isVisible())
        return;
    pageActivated();
    // The document area gives the focus to a control of its own choosing, also after this.
    // A window opened meanwhile keeps the focus it took.
    QTimer::singleShot(0, &m_window, [this] {
        // This runs after the events already queued. The control may have been deleted by then,
        // which empties the pointer, or hidden, or the user may have moved on; in each case the
        // focus is left alone.
        if (m_lastFocus && m_lastFocus->isVisible() && holdsFocus() && !m_lastFocus->hasFocus())
            m_lastFocus->setFocus(Qt::ActiveWindowFocusReason);
    });
}

double ZoomablePageWindow::twipsPerPixel()
{
    return ScreenTwipsPerPixel();
}

int ZoomablePageWindow::pixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

void ZoomablePageWindow::putPicture(draw::ImageCanvas& canvas, const QImage& picture)
{
    // The picture is painted one unit to a pixel, so the scale must be pixels at that moment. The
    // twips scale is put back afterwards for whatever is drawn next.
    canvas.setScaleMode(draw::ScaleMode::Pixels);
    canvas.paintPicture(picture, 0, 0, picture.width(), picture.height());
    canvas.setScaleMode(draw::ScaleMode::Twips);
    canvas.setScaleWidth(canvas.width());
    canvas.setScaleHeight(canvas.height());
}

// The box must be editable, since a box that is not has no line edit to connect to. The activated
// signal comes from the user's choice, not from code setting the index.
void ZoomablePageWindow::attachZoomBox(QComboBox& box)
{
    m_zoomBox = &box;
    QObject::connect(&box, qOverload<int>(&QComboBox::activated), &m_window,
                     [this](int index) { zoomBoxChosen(index); });
    QObject::connect(box.lineEdit(), &QLineEdit::returnPressed, &m_window, [this] { commitTypedZoom(); });
    // A page the user clicks takes the keys, and takes them back when its window is activated.
    clientArea().sheet().setFocusPolicy(Qt::ClickFocus);
}

void ZoomablePageWindow::zoomBoxChosen(int index)
{
    const int percent = ShowChosenZoom(*m_zoomBox, index);
    // Not when the box names its entry as the focus leaves it for another window.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && m_window.isAncestorOf(focus))
        focusPage();
    // Choosing the zoom already shown does not draw the page again.
    if (percent != m_zoom)
        applyPageZoom(percent);
}

void ZoomablePageWindow::commitTypedZoom()
{
    // Applying a zoom can move the focus out of the box, which would commit its text again in the
    // middle of the first change.
    if (m_applyingZoom || pageUnloaded())
        return;
    CommitTypedZoom(*m_zoomBox, m_zoom, [this](int percent) { applyPageZoom(percent); });
}

void ZoomablePageWindow::showStoredZoom(const QString& viewName)
{
    showZoom(StoredZoomPercent(viewName));
}

// Records and shows the percentage without drawing the page. Setting the edit text emits neither
// signal that attachZoomBox connects, so this does not start another zoom.
void ZoomablePageWindow::showZoom(int percent)
{
    m_zoom = static_cast<std::int16_t>(percent);
    m_zoomBox->setEditText(ZoomText(m_zoom));
    clientArea().setLineStep(PageLinePixels(m_zoom, twipsPerPixel()));
}

void ZoomablePageWindow::askZoom(const QString& viewName)
{
    if (const std::optional<int> percent = AskZoomPercent(m_window, viewName))
        applyPageZoom(*percent);
}

bool ZoomablePageWindow::holdsFocus() const
{
    // Every document of the main window counts as in an active window; the focus tells
    // which one the user is in.
    const QWidget* focus = QApplication::focusWidget();
    return m_window.isActiveWindow() && focus && (focus == &m_window || m_window.isAncestorOf(focus));
}

void ZoomablePageWindow::focusPage()
{
    if (pageTakesFocus() && !pageUnloaded())
        clientArea().sheet().setFocus();
}

bool ZoomablePageWindow::filterPageEvent(QObject* watched, const QEvent& event)
{
    if (m_zoomBox && FilterZoomBoxEvent(*m_zoomBox, watched, event, [this] { commitTypedZoom(); }))
        return true;
    // Where the focus leaves the window is where it comes back to.
    if (event.type() == QEvent::FocusOut) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const QWidget* now = QApplication::focusWidget();
        // A move between two controls of the window is not recorded. The window does not count as
        // its own ancestor, so handing the focus to the window itself does record the control.
        if (widget && m_window.isAncestorOf(widget) && !(now && m_window.isAncestorOf(now)))
            m_lastFocus = widget;
    }
    forms::PictureBox& page = clientArea().sheet();
    if (watched != &page)
        return false;
    // Hidden with the focus, the page would hand it to the next control, the zoom box:
    // the window holds it meanwhile.
    if (event.type() == QEvent::Hide && page.hasFocus()) {
        m_pageHadFocus = true;
        m_window.setFocus();
    } else if (event.type() == QEvent::Show && m_pageHadFocus) {
        // Cleared before the focus test: if the user has gone to another window meanwhile, the
        // page gives up its claim instead of taking the focus later.
        m_pageHadFocus = false;
        if (holdsFocus())
            focusPage();
    }
    return false;
}
