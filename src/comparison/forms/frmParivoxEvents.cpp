// The comparison window's mouse, keys, menus and tool bar.
#include "frmParivox.h"

#include "ParivoxMenus.h"
#include "ParivoxToolStrip.h"
#include "frmComparisonOptions.h"

#include "comparison/PVXWindowRules.h"
#include "workspace/clsCompanies.h"

#include "frame/ComparisonService.h"
#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MenuCommandService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolTip>

namespace {

// Mouse positions arrive in pixels, while the drawing's lookups (FindZone, getCompanyRect,
// GetCompanyDblClicked) take twips. At 15 twips to the pixel, a click at x = 20 is looked up at
// 300.
double twips(int pixels)
{
    return static_cast<double>(pixels) * ScreenTwipsPerPixel();
}

// The picture shows what a click would do, not the present state: a circled row gets the stop
// sign. The hot spot lies 4 pixels in from the picture's top left corner.
QCursor rowCursor(bool circled)
{
    return QCursor(QPixmap(circled ? QStringLiteral(":/CUR/stop") : QStringLiteral(":/CUR/circle")), 4, 4);
}

} // namespace

// ---- circling rows ----

void frmParivox::circleAll(bool on)
{
    // The flags are all set before one single repaint. The page itself is not drawn again, because
    // circles are laid over the kept picture.
    m_circled.fill(on);
    repaintMarks();
}

// Turns one row's flag over and repaints the marks. The range check has to stay ahead of the cast,
// since a row of -1 turned into std::size_t would index far outside the array.
void frmParivox::toggleRow(int row)
{
    if (row < 0 || row >= PVXRowCount)
        return;
    bool& circled = m_circled[static_cast<std::size_t>(row)];
    circled = !circled;
    repaintMarks();
}

void frmParivox::rowTitleMoved(QPoint page)
{
    // A negative zone means the pointer is over no row title. The strip then drops its cursor and
    // tool tip, so neither lingers from the row left behind.
    m_rowUnderMouse = m_pvx->FindZone(twips(page.x()), twips(page.y()));
    QWidget& strip = rowTitleWidget();
    if (m_rowUnderMouse < 0) {
        strip.unsetCursor();
        strip.setToolTip(QString());
        return;
    }
    const bool circled = getRowCircleStatus(m_rowUnderMouse);
    strip.setCursor(rowCursor(circled));
    strip.setToolTip(circled ? QStringLiteral("Click here to stop circling winners on this row")
                             : QStringLiteral("Click here to circle the winner on this row"));
}

// Only remembers the row; the flag is turned over on release, in rowTitleClicked.
void frmParivox::rowTitlePressed(QPoint page)
{
    m_rowPressed = m_pvx->FindZone(twips(page.x()), twips(page.y()));
}

// A click counts only when press and release fall on the same row: pressing on row 3 and letting
// go on row 4 changes nothing. A press outside the rows left a negative m_rowPressed, which is
// refused as well.
void frmParivox::rowTitleClicked(QPoint page)
{
    const int row = m_pvx->FindZone(twips(page.x()), twips(page.y()));
    if (m_rowPressed >= 0 && row == m_rowPressed)
        toggleRow(row);
    // Forgotten after each release, so that a release without a press of its own cannot toggle a
    // row.
    m_rowPressed = -1;
    // The row's state may just have changed under a pointer that did not move, so cursor and tool
    // tip are worked out again here.
    rowTitleMoved(page);
}

// ---- company headings ----

void frmParivox::headingMoved(QPoint page)
{
    // Stored before the lookup, so it is up to date even when the pointer is over no company
    // heading.
    m_lastHeadingX = page.x();
    const std::optional<clsRectangle> heading = m_pvx->getCompanyRect(twips(page.x()), twips(page.y()));
    if (!heading)
        return;
    // Twips back to whole pixels, with the fraction cut off: at 15 twips to the pixel, 1000 twips
    // give 66.
    const auto px = [](int t) { return static_cast<int>(t / ScreenTwipsPerPixel()); };
    const QPoint stripOrigin = headingWidget().pos();
    // The heading's x counts from the strip's left edge, so the strip's own position is added to
    // place the label over it. The label takes the strip's full height, whatever the height of the
    // heading's rectangle.
    m_headingLabel->setGeometry(stripOrigin.x() + px(heading->x1), stripOrigin.y(), px(heading->x2 - heading->x1),
                                headingWidget().height());
    // The column travels with the label: areaType is stored as its Tag, and headingLabelReleased
    // reads it back as an index into Companies.
    m_headingLabel->setProperty("Tag", static_cast<int>(heading->areaType));
    m_headingLabel->show();
    m_headingLabel->raise();
}

void frmParivox::headingLabelReleased(Qt::MouseButton button)
{
    // Columns count from 0. With three companies, 0 to 2 go on and 3, an empty column, is ignored.
    const int column = m_headingLabel->property("Tag").toInt();
    if (column + 1 > static_cast<int>(Companies.size()))
        return;
    if (button == Qt::RightButton)
        openCompany(column);
    else
        quickGraph(column);
}

// Only x is needed to find the column. eventFilter stores it from the same event just before
// calling, so no earlier mouse move is required.
void frmParivox::headingDoubleClicked()
{
    openCompany(m_pvx->GetCompanyDblClicked(twips(m_lastHeadingX)));
}

void frmParivox::headingRightPressed()
{
    quickGraph(m_pvx->GetCompanyDblClicked(twips(m_lastHeadingX)));
}

// The column may come from the label's Tag or from GetCompanyDblClicked, so both ends of the range
// are checked here before it is used as an index. Without a company registry the call does
// nothing.
void frmParivox::openCompany(int column)
{
    if (column < 0 || column >= static_cast<int>(Companies.size()))
        return;
    if (clsCompanies* registry = ::Companies())
        registry->OpenCompanyFormById(Companies[static_cast<std::size_t>(column)].companyID);
}

void frmParivox::quickGraph(int column)
{
    if (column < 0 || column >= static_cast<int>(Companies.size()))
        return;
    if (MainWindowService* main = mainWindowService())
        main->QuickGraphCompany(Companies[static_cast<std::size_t>(column)].companyID);
}

// ---- the strips' mouse, key preview and the zoom box's focus ----

bool frmParivox::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* rows = &rowTitleWidget();
    QWidget* headings = &headingWidget();
    // The cast to QMouseEvent is unchecked, so this may be called only from the mouse cases below.
    // With a strip at y = 30, a local y of 12 becomes 42 on the page.
    const auto pageOf = [](QWidget* strip, QEvent* e) {
        const QPoint local = static_cast<QMouseEvent*>(e)->position().toPoint();
        // Both strips show the page from its left edge and from their own top in the sheet.
        return QPoint(local.x(), strip->y() + local.y());
    };
    const auto rowPageOf = [rows, pageOf](QEvent* e) { return pageOf(rows, e); };
    // The shared page handling goes first. An event it takes ends here and never reaches the
    // strips' own handling.
    if (filterPageEvent(watched, *event))
        return true;
    // The mouse cases break instead of returning true, so the watched widget still receives the
    // event after the window has acted on it.
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == rows)
            rowTitleMoved(rowPageOf(event));
        else if (watched == headings)
            headingMoved(pageOf(headings, event));
        break;
    case QEvent::MouseButtonPress:
        if (watched == rows)
            rowTitlePressed(rowPageOf(event));
        else if (watched == headings && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // Taken from the press itself, because headingRightPressed looks the column up from
            // this field.
            m_lastHeadingX = pageOf(headings, event).x();
            headingRightPressed();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == rows)
            rowTitleClicked(rowPageOf(event));
        else if (watched == m_headingLabel)
            headingLabelReleased(static_cast<QMouseEvent*>(event)->button());
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == headings) {
            m_lastHeadingX = pageOf(headings, event).x();
            headingDoubleClicked();
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys belonging to the zoom box or to a widget inside it are left alone, so that it can
        // be typed in and stepped through without scrolling the sheet.
        const bool inZoomBox = widget && (widget == &zoomBox() || zoomBox().isAncestorOf(widget));
        // Outside the zoom box, a key scrolls when it is seen at the window itself or at the child
        // that has the focus. The result of scrollByKey decides: true swallows the key, false lets
        // the widget have it.
        if (widget && !inZoomBox && (widget == this || (isAncestorOf(widget) && widget == QApplication::focusWidget())))
            return m_clientArea->scrollByKey(key);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Keys that do not scroll go to the base class, which passes them on in the usual way.
void frmParivox::keyPressEvent(QKeyEvent* event)
{
    if (!m_clientArea->scrollByKey(event->key()))
        QWidget::keyPressEvent(event);
}

std::vector<const QWidget*> frmParivox::wheelParts() const
{
    return {&sheet(), &headingWidget(), &rowTitleWidget(), &m_clientArea->headerCorner()};
}

// ---- menus and the tool bar ----

void frmParivox::toolbarCtrl_click(const QString& key)
{
    if (key == QStringLiteral("Companies"))
        chooseCompanies();
    else if (key == QStringLiteral("Criteria"))
        customizeCriteria();
    else if (key == QStringLiteral("CircleAll"))
        circleAll(true);
    else if (key == QStringLiteral("CircleNone"))
        circleAll(false);
    else if (key == QStringLiteral("Help"))
        ShowHelpContext(ComparisonHelpContext);
}

void frmParivox::menuItemClicked(QAction* item)
{
    // Help comes first: an item with a non-zero help context shows its topic and is compared with
    // nothing else.
    if (const std::int32_t contextId = ParivoxMenus::helpContextOf(*item)) {
        ShowHelpContext(contextId);
    } else if (item == m_menus->print) {
        PrintSheet();
    } else if (item == m_menus->circleAll) {
        circleAll(true);
    } else if (item == m_menus->circleNone) {
        circleAll(false);
    } else if (item == m_menus->zoom) {
        showZoomDialog();
    } else if (item == m_menus->selectCompanies) {
        chooseCompanies();
    } else if (item == m_menus->customizeCriteria) {
        customizeCriteria();
    } else {
        // Items this window does not handle itself are passed on by their text, so changing such
        // an item's wording also changes the command sent.
        DoMenuCommand(item->text());
    }
}

void frmParivox::chooseCompanies()
{
    ComparisonService* comparisons = comparisonService();
    if (!comparisons || isUnloaded())
        return;
    auto choice = std::make_shared<clsCollector>();
    choice->add(rt::Variant(std::make_shared<PVXCompanies>(Companies)), QStringLiteral("Companies"));
    comparisons->pickCompanies(choice);
    // The window may have been closed while the picker was open, so isUnloaded is asked a second
    // time. Companies stays as it was unless the choice was confirmed.
    if (!ResultOf(*choice) || isUnloaded())
        return;
    Companies = CompaniesOf(*choice);
    redraw();
}

void frmParivox::customizeCriteria()
{
    auto choice = std::make_shared<clsCollector>();
    choice->item(QStringLiteral("line23"), rt::Variant(m_line23));
    choice->item(QStringLiteral("Line27"), rt::Variant(m_line27));
    choice->item(QStringLiteral("Line28"), rt::Variant(m_line28));
    // The flag goes in as 1 or 0 and comes back through CBool below.
    choice->item(QStringLiteral("useWeights"), rt::Variant(std::int16_t{m_useWeights ? std::int16_t{1} : std::int16_t{0}}));
    {
        // The inner block destroys the dialog before its answers are read; choice outlives it and
        // carries them.
        frmComparisonOptions dialog(this);
        dialog.parms = choice;
        dialog.load();
        dialog.exec();
    }
    if (!ResultOf(*choice) || isUnloaded())
        return;
    // A value that does not convert ends the command before any setting is stored or the sheet is
    // redrawn.
    try {
        m_line23 = rt::CInt(choice->item(QStringLiteral("line23")));
        m_line27 = rt::CInt(choice->item(QStringLiteral("Line27")));
        m_line28 = rt::CInt(choice->item(QStringLiteral("Line28")));
        m_useWeights = rt::CBool(choice->item(QStringLiteral("useWeights")));
    } catch (const rt::Error&) {
        return;
    }
    // The dialog has just stored the weights it was confirmed with.
    m_weights = ReadWeights();
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Line23"), QString::number(m_line23));
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Line27"), QString::number(m_line27));
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Line28"), QString::number(m_line28));
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("UseWeights"),
                  m_useWeights ? QStringLiteral("True") : QStringLiteral("False"));
    // The criteria affect the page itself, so repainting the marks over the old kept picture would
    // not be enough.
    redraw();
}
