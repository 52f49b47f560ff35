#include "ZoomablePageWindow.h"

#include "workspace/PageZoom.h"

#include "frame/HeldEvent.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/WindowHandle.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/ScrollSheetArea.h"
#include "ui/forms/WindowListMenu.h"

#include "platform/forms/PendingMessages.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

ZoomablePageWindow::ZoomablePageWindow(QWidget& window, WheelNotch notch) : m_window(window), m_notch(notch) {}

ZoomablePageWindow::~ZoomablePageWindow() = default;

void ZoomablePageWindow::joinMainWindow()
{
    m_frame = JoinMainWindow(m_window);
    outerWindow().move(0, 0);
}

QWidget& ZoomablePageWindow::outerWindow() const
{
    return m_frame ? static_cast<QWidget&>(*m_frame) : m_window;
}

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

void ZoomablePageWindow::dropMouseWheel()
{
    m_mouseWheel.reset();
    m_mouseWheelEvent.reset();
}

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
    const int pixels =
        m_notch == WheelNotch::DesktopLines ? notches * bar.singleStep() * QApplication::wheelScrollLines() : notches;
    bar.setValue(std::clamp(bar.value() - pixels, 0, bar.maximum()));
}

bool ZoomablePageWindow::fitOuterWindowToPage()
{
    forms::LetPendingMessagesRun();
    if (pageUnloaded())
        return false;
    const PageFitParts parts = pageFitParts();
    const double t = ScreenTwipsPerPixel();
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
    if (parts.minimumWidth)
        in.minimumWidth = (*parts.minimumWidth + (outer.width() - m_window.width())) * t;
    in.normalState = !outer.isMinimized() && !outer.isMaximized();
    const WindowFit fit = FitWindowToPage(in);
    if (fit.resize) {
        const auto px = [t](double twips) { return static_cast<int>(std::lround(twips / t)); };
        outer.resize(px(fit.width), px(fit.height));
        outer.move(fit.left ? px(*fit.left) : outer.x(), fit.top ? px(*fit.top) : outer.y());
    }
    return true;
}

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
    if (activation && m_window.isVisible())
        pageActivated();
}
