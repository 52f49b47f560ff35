#pragma once

#include "frame/clsEvent.h"

#include "platform/runtime/Variant.h"

#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class HeldEvent;
class QEvent;
class QMdiSubWindow;
class QWidget;
class ScrollSheetArea;

// What a page window's fit round its page reads of the window, in pixels (the page in
// twips). Each window measures its own bars.
struct PageFitParts {
    QSizeF pageTwips;
    // The window's own menu bar, which the window's inner height leaves out.
    int menuBarHeight = 0;
    // Everything above the scrolling sheet.
    int barsHeight = 0;
    // The vertical scroll bar's width and the horizontal one's height.
    QSize scrollBars;
    // The width the window's bars need to show whole; none for no minimum.
    std::optional<int> minimumWidth;
};

// How far a notch of the mouse wheel moves the page: the desktop's wheel lines of the
// page's text, or the pixels the report names.
enum class WheelNotch { DesktopLines, Pixels };

// The part every document window that shows a zoomable page on a scrolling sheet has in
// common: it joins the main window's document area, sizes its frame round the page, takes
// the bus's wheel reports for its page and hears its activation. The window supplies its
// measures and its own answer to being activated.
class ZoomablePageWindow {
public:
    ZoomablePageWindow(const ZoomablePageWindow&) = delete;
    ZoomablePageWindow& operator=(const ZoomablePageWindow&) = delete;

    // The bus's report of a wheel turned over the window named by tag (its handle).
    void MouseWheelEvent_notification(const QString& tag, const rt::Variant& parameter);

protected:
    ZoomablePageWindow(QWidget& window, WheelNotch notch);
    virtual ~ZoomablePageWindow();

    virtual ScrollSheetArea& clientArea() const = 0;
    // True once the window has run its unload steps.
    virtual bool pageUnloaded() const = 0;
    virtual PageFitParts pageFitParts() const = 0;
    // The parts of the page whose wheel reports scroll it.
    virtual std::vector<const QWidget*> wheelParts() const = 0;
    // The window shown was activated, by the desktop or by the main window's document area.
    virtual void pageActivated() = 0;

    // Into the main window's document area, when there is one, at its top left.
    void joinMainWindow();
    // The frame round the window inside the main window, or the window itself.
    QWidget& outerWindow() const;
    void subscribeMouseWheel();
    void dropMouseWheel();
    // Sizes the window round its page within the main window's client area, leaving room
    // for the scroll bars the page needs. False when the window was unloaded while the
    // pending messages ran, and nothing was sized.
    bool fitOuterWindowToPage();
    // Keeps a zoom for the next window of the view: its page size in whole twips and its percentage.
    static void storePageZoom(const QString& viewName, QSizeF pageTwips, int percent);
    // For the window's event handler: calls pageActivated on an activation of the shown window.
    void notePageActivation(const QEvent& event);

    QPointer<QMdiSubWindow> m_frame;

private:
    QWidget& m_window;
    WheelNotch m_notch;
    std::unique_ptr<HeldEvent> m_mouseWheelEvent;
    clsEvent::Subscription m_mouseWheel; // goes before the event it subscribes to
};
