/*
 * Holds the steps a window goes through as it loads: icon, one-line caption, the count of open
 * windows, and its place in the main window or on a screen. JoinMainWindow notes the window's
 * size, has the main window wrap it in a QMdiSubWindow and sizes that frame; CenterForm later
 * finds the frame again through DocumentFrame. Two event filters, owned by the widgets they watch,
 * keep captions clean and select a box's text on focus. What RegisterFormLoad adds to the count,
 * DecrementOpenWindowCount has to take off at unload.
 */
#include "FormLoad.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "frame/WindowBookkeeping.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

const QString StockLibraryWindow = QStringLiteral("frmStockLibrary");
// Marks the filter among the window's children, so that a second call finds it and installs no
// other.
const QString OneLineCaptionName = QStringLiteral("oneLineCaption");

// Keeps the window's caption on one line, whatever stored text (a company's name, a
// portfolio's) it is built from: a CR or LF would split the title bar, a TAB or NUL show
// as a box. The text it came from is not touched.
class OneLineCaption : public QObject {
public:
    // The window owns the filter. The caption it already has is cleaned at once, because the
    // filter only hears of later changes.
    explicit OneLineCaption(QWidget& window) : QObject(&window)
    {
        setObjectName(OneLineCaptionName);
        window.installEventFilter(this);
        clean(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            if (auto* window = qobject_cast<QWidget*>(watched))
                clean(*window);
        return false;
    }

private:
    static void clean(QWidget& window)
    {
        const QString shown = OneLineText(window.windowTitle());
        // Setting the title raises WindowTitleChange again and so leads back here; the comparison
        // ends that once the text is clean.
        if (shown != window.windowTitle())
            window.setWindowTitle(shown);
    }
};

void KeepCaptionOnOneLine(QWidget& window)
{
    if (!window.findChild<QObject*>(OneLineCaptionName, Qt::FindDirectChildrenOnly))
        new OneLineCaption(window);
}

} // namespace

QMdiSubWindow* DocumentFrame(QWidget& window)
{
    // An MDI frame is the direct parent of the widget it shows, so one step up is enough; a widget
    // nested deeper gets nullptr.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(&window))
        return frame;
    return qobject_cast<QMdiSubWindow*>(window.parentWidget());
}

void RegisterFormLoad(QWidget& window)
{
    SetFormIcon(window);
    KeepCaptionOnOneLine(window);
    // Leaves before the hide step, or the library would hide itself while loading.
    if (window.objectName() == StockLibraryWindow)
        return;
    if (AutoShowLibrary)
        HideStockLibrary();
    ++OpenWindowCount;
}

void SetFormIcon(QWidget& window)
{
    MainWindowService* main = mainWindowService();
    QWidget* mainWindow = main ? main->window() : nullptr;
    window.setWindowIcon(mainWindow ? mainWindow->windowIcon() : QApplication::windowIcon());
}

QPoint CenteredPosition(QSize area, QSize window)
{
    // An area of 800 by 600 and a window of 300 by 200 give (250, 200). A window larger than the
    // area gets a negative offset: 400 wide in 300 gives -50.
    return {(area.width() - window.width()) / 2, (area.height() - window.height()) / 2};
}

void CenterForm(QWidget& window)
{
    if (QMdiSubWindow* frame = DocumentFrame(window); frame && frame->mdiArea()) {
        frame->move(CenteredPosition(frame->mdiArea()->viewport()->size(), frame->size()));
        return;
    }
    QWidget* topLevel = window.window();
    const QScreen* screen = topLevel->screen() ? topLevel->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Screens share one coordinate space, so the screen's corner is added: on a screen 1920 wide
    // that starts at x = 1920, a window 800 wide goes to 1920 + 560 = 2480.
    topLevel->move(area.topLeft() + CenteredPosition(area.size(), topLevel->frameGeometry().size()));
}

namespace {

class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QLineEdit& box) : QObject(&box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A click places the cursor after the focus arrives and would undo a selection made here,
        // so it waits for the event loop. With the box as the timer's context, nothing runs if the
        // box is destroyed first.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
};

} // namespace

void SelectAllTextOnFocus(QLineEdit& box)
{
    new SelectOnFocus(box);
}

void SelectAllText(QWidget& textBox)
{
    if (auto* line = qobject_cast<QLineEdit*>(&textBox))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&textBox))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(&textBox))
        rich->selectAll();
}

int ComboIndexOfItemData(const QComboBox& combo, std::int32_t value)
{
    for (int i = 0; i < combo.count(); ++i) {
        // Compared as 64-bit numbers, so a larger stored value is not cut down to a false match.
        // An entry without data reads as 0 and matches a search for 0.
        if (combo.itemData(i).toLongLong() == value)
            return i;
    }
    return -1;
}

QMdiSubWindow* JoinMainWindow(QWidget& window)
{
    // The size the window was designed at, before the frame's layout takes it over.
    const QSize design = window.size();
    KeepCaptionOnOneLine(window);
    MainWindowService* main = mainWindowService();
    QMdiSubWindow* frame = main ? main->addDocumentWindow(window) : nullptr;
    if (!frame) {
        window.setAttribute(Qt::WA_DeleteOnClose);
        return nullptr;
    }
    FrameAroundWindow(*frame, window, design);
    return frame;
}

// A window without a layout gives its frame no size hint: without a size of its own
// the frame would open as a bare title.
void FrameAroundWindow(QMdiSubWindow& frame, const QWidget& window, QSize inner)
{
    // Polishing first lets the style settle the margins read below.
    frame.ensurePolished();
    // The larger value wins in each direction: 300 by 200 with a minimum hint of 350 by 150 gives
    // 350 by 200, and side margins of 4 each then make the frame 358 wide.
    const QSize wanted = inner.expandedTo(window.minimumSizeHint()).expandedTo(window.minimumSize());
    const QMargins chrome = frame.contentsMargins();
    frame.resize(wanted.width() + chrome.left() + chrome.right(), wanted.height() + chrome.top() + chrome.bottom());
}
