// The Rova window's mouse, keys, sorting sources, menus and tool bar.
#include "frmRova.h"

#include "RovaMenus.h"
#include "RovaToolStrip.h"

#include "portfolio/RovaWindowRules.h"
#include "portfolio/clsPortfolioMgr.h"
#include "shell/MenuProcedures.h"
#include "workspace/clsCompanies.h"

#include "frame/DialogProcedures.h"
#include "frame/MenuCommandService.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/frmCommonDialog.h"
#include "ui/forms/ScrollSheetArea.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

namespace {

const QString ViewSelectorKey = QStringLiteral("ViewSelector");
const QColor DropDownColour(102, 153, 204);
const QColor LitRowColour(0, 0, 255);

// Zones are measured in twips and the mouse in pixels, so points are converted before a lookup; at
// 15 twips a pixel, pixel 100 is twip 1500.
double twips(int pixels)
{
    return static_cast<double>(pixels) * ScreenTwipsPerPixel();
}

// The cast is unchecked, so call this just for mouse events; eventFilter does so under its move
// and double-click cases.
QPoint localPoint(QEvent* event)
{
    return static_cast<QMouseEvent*>(event)->position().toPoint();
}

} // namespace

// ---- where the mouse is on the page ----

// The frozen headings show the page from the heading rectangle's top (the corner also
// from its left); the sheet is the page itself.
QPoint frmRova::pagePoint(const QWidget& part, QPoint local) const
{
    // With the heading rectangle starting at pixel (10, 40), point (5, 3) of the corner is page
    // point (15, 43).
    if (&part == &m_clientArea->headerCorner())
        return {m_headerPixels.x1 + local.x(), m_headerPixels.y1 + local.y()};
    if (&part == &m_clientArea->rowHeader() || &part == &m_clientArea->colHeader())
        return {local.x(), m_headerPixels.y1 + local.y()};
    return local;
}

// Finds the record under a page point and keeps its id and name for the tooltip, the cursor and a
// later double click; an id of -1 means no record.
void frmRova::canvasMoved(QPoint page)
{
    const RovaViewInfo* info = RovaViewOf(m_currentView);
    // Cleared first, so that each way out without a record leaves no company from an earlier move.
    m_companyID = -1;
    m_companyName.clear();
    if (info && info->bodyZone) {
        const double x = twips(page.x());
        const double y = twips(page.y());
        // Above or below the body there is no row, on any page.
        if (m_rova->FindZone(x, y, info->bodyZone, info->bodyZone) == info->bodyZone) {
            // The lookup gives a position counted from 1, or Empty for none. Empty becomes 0 and
            // fails the range test; position 3 reads Companies[2].
            const rt::Variant position = m_rova->getCompanyFromHighlighterandY(info->bodyZone, y);
            const double at = position.isEmpty() ? 0 : rt::CDbl(position);
            if (at >= 1 && at <= static_cast<double>(Companies.size())) {
                const clsROVACompany& record = *Companies[static_cast<std::size_t>(at) - 1];
                m_companyID = record.Id;
                m_companyName = record.Name;
            }
        }
    }
    // The rows run across both the sheet and the frozen row heading, so both get the same tooltip
    // and cursor.
    for (QWidget* part : std::initializer_list<QWidget*>{&sheet(), &m_clientArea->rowHeader()}) {
        if (m_companyID == -1) {
            part->setToolTip(QString());
            part->unsetCursor();
        } else {
            part->setToolTip(QStringLiteral("Double click here to open the ROVA-A for ") + m_companyName);
            part->setCursor(GetCursorIcon(2));
        }
    }
}

// Opens the record that canvasMoved found last, so that has to run first; eventFilter runs it with
// the double click's own position.
void frmRova::canvasDoubleClicked()
{
    if (m_companyID == -1)
        return;
    if (clsCompanies* registry = ::Companies())
        registry->OpenCompanyFormById(m_companyID, std::int16_t{5});
}

// The highlighter lies over the heading zone under the mouse, on the part that shows it.
void frmRova::headingMoved(QPoint page)
{
    // A view without heading zones gives -1, the same as a point outside them, and the highlighter
    // goes away.
    const RovaViewInfo* info = RovaViewOf(m_currentView);
    const int zone = info && info->firstHeadingZone
                         ? m_rova->FindZoneColumn(twips(page.x()), info->firstHeadingZone, info->lastHeadingZone)
                         : -1;
    if (zone < 0) {
        m_highlighter->hide();
        // With the zone at -1, highlighterMoved and highlighterClicked do nothing, so no sort can
        // start from a heading the mouse has left.
        m_highlighterZone = -1;
        return;
    }
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    m_rova->GetLandingZoneCoords(zone, x1, y1, x2, y2);
    // A QRect built from two corners includes both: pixels 20 to 99 make a width of 80.
    const QRect onPage(QPoint(pixels(x1), pixels(y1)), QPoint(pixels(x2), pixels(y2)));
    // A zone that ends within the heading rectangle's width is shown by the fixed corner; one
    // reaching past it is shown by the column heading.
    const bool frozen = onPage.right() <= m_headerPixels.x2;
    const QWidget& part = frozen ? static_cast<QWidget&>(m_clientArea->headerCorner())
                                 : static_cast<QWidget&>(m_clientArea->colHeader());
    // The reverse of pagePoint: the origin is taken off the page position to get the part's own,
    // which is then mapped to the sheet's coordinates.
    const QPoint origin = frozen ? QPoint(m_headerPixels.x1, m_headerPixels.y1) : QPoint(0, m_headerPixels.y1);
    const QPoint topLeft = part.mapTo(&sheet(), onPage.topLeft() - origin);
    m_highlighter->setGeometry(QRect(topLeft, onPage.size()));
    m_highlighterZone = zone;
    m_highlighter->show();
    m_highlighter->raise();
}

// The highlighter's left edge is the zone's, so its local x is the offset into the zone. The sort
// key found there waits in m_headingKey for the click.
void frmRova::highlighterMoved(QPoint local)
{
    if (m_highlighterZone < 0)
        return;
    m_headingKey = m_rova->GetSortConstantFromHighlighterandX(m_highlighterZone, twips(local.x()));
    const QString caption = SortMenuCaption(m_headingKey);
    if (!caption.isEmpty())
        m_highlighter->setToolTip(QStringLiteral("Click here to sort low to high on ") + caption +
                                  QStringLiteral(".  Hold the shift key to sort high to low."));
}

// Sorts by the key of the last move over the highlighter; Shift held down makes it descending.
void frmRova::highlighterClicked()
{
    if (m_highlighterZone >= 0)
        SortColumn(m_headingKey, m_shiftDown);
}

// The same key can arrive here through eventFilter and through the key handlers, and repeats while
// held; an unchanged state returns before the cursor is set again.
void frmRova::setShiftDown(bool down)
{
    if (down == m_shiftDown)
        return;
    m_shiftDown = down;
    m_highlighter->setCursor(GetCursorIcon(down ? 3 : 1));
}

// ---- the view drop-down ----

void frmRova::showViewDropDown()
{
    // Called for every mouse move over the view box, so an open panel must return here or it would
    // be registered with the tracker again.
    if (m_viewPanel->isVisible())
        return;
    // The layout puts the panel at the view box's present place, so it runs before the panel
    // shows.
    layoutWindow();
    m_viewPanel->show();
    m_viewPanel->raise();
    if (clsMouseTracker* tracker = MouseTracker())
        // The rows lie on the list's viewport, the widget the cursor is on.
        tracker->Register(this, m_viewGrid->viewport(), ViewSelectorKey);
}

void frmRova::viewRowMoved(int row)
{
    // QListWidget gives null for a row out of range, so no lit row, or a row of -1, needs no test
    // of its own. The old row is put out first, which keeps a row lit when it is entered twice.
    if (QListWidgetItem* lit = m_viewGrid->item(m_litRow))
        lit->setBackground(DropDownColour);
    m_litRow = row;
    if (QListWidgetItem* item = m_viewGrid->item(row))
        item->setBackground(LitRowColour);
}

void frmRova::viewRowChosen(int row)
{
    // The panel and its tracker entry go before the view changes. The view number comes from the
    // item's data, not from its row, so the list's order need not match the view numbers.
    m_viewPanel->hide();
    if (clsMouseTracker* tracker = MouseTracker())
        tracker->unregister(this, m_viewGrid->viewport());
    if (QListWidgetItem* item = m_viewGrid->item(row))
        ChangeView(item->data(Qt::UserRole).toInt());
}

// ---- sorting ----

void frmRova::SortColumn(std::int16_t ColConstant, std::optional<bool> ShiftKeyPressed)
{
    if (isUnloaded())
        return;
    // The page is redrawn even if the order stayed the same; callers that want to avoid that use
    // sortRecords and its result.
    sortRecords(ColConstant, ShiftKeyPressed);
    RedrawView();
}

// Brings the menus, tool bar and sort box in line with the key, then sorts the records. The result
// is true if their order changed, which ChangeView uses to decide on a redraw. Without a
// ShiftKeyPressed value the direction stays as it was.
bool frmRova::sortRecords(std::int16_t ColConstant, std::optional<bool> ShiftKeyPressed)
{
    if (ShiftKeyPressed) {
        const bool descending = *ShiftKeyPressed;
        m_rova->setCurrentSortOrder(descending ? std::int16_t{1} : std::int16_t{0});
        m_menus->decending->setChecked(descending);
        m_menus->ascending->setChecked(!descending);
        // The button of the direction in force is disabled, so the one that can be pressed is the
        // one that would change it.
        m_toolStrip->toolBar().setEnabled(QStringLiteral("Z-A"), !descending);
        m_toolStrip->toolBar().setEnabled(QStringLiteral("A-Z"), descending);
        m_toolStrip->toolBar().refresh();
    }
    for (const auto& [key, item] : m_menus->sortKeys)
        item->setChecked(key == ColConstant);
    // Setting the index can call sortBoxChosen, which would start a second sort inside this one;
    // the flag makes it return. A key not in the box gives index -1 and leaves nothing selected.
    m_selectingSortBox = true;
    sortBox().setCurrentIndex(sortBox().findData(static_cast<int>(ColConstant)));
    m_selectingSortBox = false;
    m_rova->setCurrentSortField(ColConstant);
    // Copied before the sort, as the sort works on Companies itself and the old order is needed
    // for the comparison.
    const RovaCompanies before = Companies;
    m_rova->SortCollection(Companies);
    return Companies != before;
}

void frmRova::sortBoxChosen(int index)
{
    if (m_selectingSortBox || index < 0)
        return;
    // No direction is passed, so a choice in the box keeps the present one, while a sort key from
    // the menu sorts ascending.
    SortColumn(static_cast<std::int16_t>(sortBox().itemData(index).toInt()));
}

void frmRova::sortOrderChosen(bool descending)
{
    // Pictures kept for the other views show the old order; without them those views are drawn
    // anew when next opened.
    clearAllViewImages();
    SortColumn(m_rova->CurrentSortField(), descending);
}

// ---- keys, the wheel, the sheet's mouse ----

bool frmRova::eventFilter(QObject* watched, QEvent* event)
{
    // A watched object that is no widget gives null, and both part tests are then false.
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool sheetPart = widget && (widget == &sheet() || widget == &m_clientArea->rowHeader());
    const bool headingPart =
        widget && (widget == &m_clientArea->colHeader() || widget == &m_clientArea->headerCorner());
    if (filterPageEvent(watched, *event))
        return true;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (sheetPart)
            canvasMoved(pagePoint(*widget, localPoint(event)));
        else if (headingPart)
            headingMoved(pagePoint(*widget, localPoint(event)));
        else if (watched == m_highlighter)
            highlighterMoved(localPoint(event));
        else if (watched == &m_toolStrip->viewBox()) {
            showViewDropDown();
            // Passed on, the move would reach the tool bar under the box, whose buttons
            // would take the mouse tracker from the drop-down and close it at once.
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_highlighter && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            highlighterClicked();
        break;
    case QEvent::MouseButtonDblClick:
        if (sheetPart) {
            // The record is looked up again at the point of the click, so the double click does
            // not depend on an earlier move.
            canvasMoved(pagePoint(*widget, localPoint(event)));
            canvasDoubleClicked();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt hands a key that a widget ignores on to its parent. Taking it just for the window and
        // the focused widget in it keeps the parents between them from handling it too.
        const bool ours = widget && (widget == this || (isAncestorOf(widget) && widget == QApplication::focusWidget()));
        if (!ours)
            break;
        // Noted before the box test, so the Shift state stays right while the focus is in a box.
        if (key->key() == Qt::Key_Shift)
            setShiftDown(event->type() == QEvent::KeyPress);
        // The zoom and sort boxes keep their keys, such as the arrows, for themselves.
        const bool inBox = widget == &zoomBox() || zoomBox().isAncestorOf(widget) || widget == &sortBox();
        if (event->type() == QEvent::KeyPress && !inBox)
            return keyMovesBars(key->key());
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmRova::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        setShiftDown(true);
    // A key that scrolled the page is used up; others go on to the base class.
    if (!keyMovesBars(event->key()))
        QWidget::keyPressEvent(event);
}

void frmRova::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        setShiftDown(false);
    QWidget::keyReleaseEvent(event);
}

bool frmRova::keyMovesBars(int key)
{
    // There is nothing to scroll before the first view, nor in the summary (view 2), whose text
    // box stands in place of the scrolled page.
    if (m_currentView < 0 || m_currentView == 2)
        return false;
    return m_clientArea->scrollByKey(key);
}

std::vector<const QWidget*> frmRova::wheelParts() const
{
    return {&sheet(), &m_clientArea->rowHeader(), &m_clientArea->colHeader()};
}

// ---- menus and the tool bar ----

void frmRova::toolbarCtrl_click(const QString& key)
{
    // These keys are the ones sortRecords uses to enable and disable the buttons, so they must
    // change together.
    if (key == QStringLiteral("A-Z"))
        sortOrderChosen(false);
    else if (key == QStringLiteral("Z-A"))
        sortOrderChosen(true);
    else if (key == QStringLiteral("Internet"))
        openInternetPrices();
    else if (key == QStringLiteral("Help"))
        ShowHelpContext(m_helpContext);
}

// The quote service's page of the window's tickers in the browser.
void frmRova::openInternetPrices()
{
    UpdatePortfolioPrices(m_portID);
}

void frmRova::menuItemClicked(QAction* item)
{
    // A nonzero help context wins over the other tests, and the item does nothing else.
    if (const std::int32_t contextId = RovaMenus::helpContextOf(*item)) {
        ShowHelpContext(contextId);
        return;
    }
    // A negative result means the item is no view or no sort key; 0 is a valid one, hence the
    // tests for 0 or more. An item that matches nothing below is run by its text, so changing the
    // text can change the command.
    const int view = m_menus->viewOf(item);
    const std::int16_t sortKey = m_menus->sortKeyOf(item);
    if (view >= 0)
        ChangeView(view);
    else if (sortKey >= 0)
        SortColumn(sortKey, false);
    else if (item == m_menus->ascending || item == m_menus->decending)
        sortOrderChosen(item == m_menus->decending);
    else if (item == m_menus->nextPage || item == m_menus->previousPage)
        StepPage(item == m_menus->nextPage ? 1 : -1);
    else if (item == m_menus->zoom)
        showZoomDialog();
    else if (item == m_menus->save)
        exportSummary();
    else if (item == m_menus->cut || item == m_menus->copy || item == m_menus->paste)
        copySummary();
    else if (item == m_menus->enterEstimatedEps)
        enterEstimatedEps();
    else
        DoMenuCommand(item->text());
}
