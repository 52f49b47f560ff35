#pragma once

#include "frame/clsEvent.h"

#include "platform/runtime/Variant.h"

#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class HeldEvent;
class QImage;
class QComboBox;
class QEvent;
class QObject;
class QMdiSubWindow;
class QWidget;
class ScrollSheetArea;
namespace draw {
class ImageCanvas;
}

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
// common: it joins the main window's document area, sizes its frame round the page, keeps
// the zoom and answers its zoom box, gives the page the focus, takes the bus's wheel
// reports for its page and hears its activation. The window supplies its measures, the
// sizing and drawing of its page at a zoom, and its own answer to being activated.
class ZoomablePageWindow {
public:
    ZoomablePageWindow(const ZoomablePageWindow&) = delete;
    ZoomablePageWindow& operator=(const ZoomablePageWindow&) = delete;

    // The screen's twips per pixel, and a length in twips as whole pixels of the screen.
    static double twipsPerPixel();
    static int pixels(double twips);

    // The bus's report of a wheel turned over the window named by tag (its handle).
    void MouseWheelEvent_notification(const QString& tag, const rt::Variant& parameter);

    std::int16_t zoomPercent() const { return m_zoom; }
    QComboBox& zoomBox() const { return *m_zoomBox; }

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
    // False while the window shows a text in place of its page: the page takes no focus then.
    virtual bool pageTakesFocus() const { return true; }
    // Sizes and draws the page at the zoom the box or the zoom dialog asked for.
    virtual void applyPageZoom(int percent) = 0;

    // The box on the window's bar: from now on its list and its typed text zoom the page.
    void attachZoomBox(QComboBox& box);
    // For the window's event filter: the zoom box's focus and Enter, the page's keeping of
    // the focus while it is hidden to be drawn again, and where the focus was last inside
    // the window. True when the event is taken.
    bool filterPageEvent(QObject* watched, const QEvent& event);
    // The zoom stored for the view, shown as the page's zoom.
    void showStoredZoom(const QString& viewName);
    // The page shows at percent now: the box shows it and the bars step by its lines.
    void showZoom(int percent);
    // The zoom dialog, starting from the zoom stored for the view; its percentage applied on OK.
    void askZoom(const QString& viewName);
    void focusPage();
    // The focus is in this window, not in another document or nowhere.
    bool holdsFocus() const;
    // While a zoom is applied the focus moves through the box: its text is no new zoom then.
    bool m_applyingZoom = false;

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
    // Replaces what the canvas holds by the picture, keeping the page's twips scale.
    static void putPicture(draw::ImageCanvas& canvas, const QImage& picture);
    // Keeps a zoom for the next window of the view: its page size in whole twips and its percentage.
    static void storePageZoom(const QString& viewName, QSizeF pageTwips, int percent);
    // For the window's event handler: calls pageActivated on an activation of the shown
    // window, then gives the focus back to the control that had it last.
    void notePageActivation(const QEvent& event);

    QPointer<QMdiSubWindow> m_frame;

private:
    void zoomBoxChosen(int index);
    void commitTypedZoom();

    QWidget& m_window;
    QComboBox* m_zoomBox = nullptr;
    std::int16_t m_zoom = 100;
    // The page had the focus when it was hidden: it takes it back when it shows.
    bool m_pageHadFocus = false;
    QPointer<QWidget> m_lastFocus;
    WheelNotch m_notch;
    std::unique_ptr<HeldEvent> m_mouseWheelEvent;
    clsEvent::Subscription m_mouseWheel; // goes before the event it subscribes to
};
