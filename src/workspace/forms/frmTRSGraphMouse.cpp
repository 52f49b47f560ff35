// The visual analysis window's pointer: cursors and tooltips, the two drags and clicks.
#include "frmTRSGraph.h"

#include "study/LogChart.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/Canvas.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Error.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int DragCursor = 2;
constexpr int OutlierCursor = 5;
constexpr int NotOutlierCursor = 6;
constexpr int HistoryYears = 10;

} // namespace

bool frmTRSGraph::eventFilter(QObject* watched, QEvent* event)
{
    // Exceptions must not travel through Qt's event dispatch, so an rt::Error from any mouse step
    // ends here. The event then still goes to the base class and on to the widget.
    try {
        if (watched == m_canvas) {
            canvasMouse(event);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            for (int s = VisualAnalysisChart::SalesSeries; s <= VisualAnalysisChart::EPSSeries; ++s)
                if (watched == m_txtEst[static_cast<std::size_t>(s)])
                    estimateLabelClicked(s, static_cast<QMouseEvent*>(event)->button());
        }
    } catch (const rt::Error&) {
        // A failing step of the study leaves the chart as it was.
    }
    return QDialog::eventFilter(watched, event);
}

QPointF frmTRSGraph::twips(QPointF pixels) const
{
    const draw::Canvas& surface = m_canvas->canvas();
    return {pixels.x() * surface.twipsPerPixelX(), pixels.y() * surface.twipsPerPixelY()};
}

void frmTRSGraph::canvasMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only these three types are certain to be mouse events here, which the cast below relies on.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    m_ctrlHeld = mouse->modifiers().testFlag(Qt::ControlModifier);
    const QPointF at = twips(mouse->position());
    if (type == QEvent::MouseButtonPress) {
        // A press only arms the drag; the first move decides what is grabbed. m_pressY stays in
        // pixels, unlike the point passed on to the other methods, which is in twips.
        if (mouse->button() == Qt::LeftButton) {
            m_leftPressed = true;
            m_dragged = false;
            m_pressY = mouse->position().y();
        }
    } else if (type == QEvent::MouseMove) {
        if (m_leftPressed && mouse->buttons().testFlag(Qt::LeftButton))
            leftButtonMove(at);
        else
            pointerLook(at);
    } else if (mouse->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        buttonReleased(at);
    }
}

void frmTRSGraph::pointerLook(QPointF at)
{
    // Handles go first, so that one lying over a year column still gets the drag cursor and no
    // outlier tooltip.
    if (m_chart->handleNear(at.x(), at.y())) {
        m_canvas->setCursor(GetCursorIcon(DragCursor));
        m_canvas->setToolTip({});
        return;
    }
    const int k = m_chart->geometry().yearColumn(at.x(), at.y());
    // Only the ten history columns can be outliers; elsewhere the cursor and tooltip are cleared
    // so that none is left over from the last position.
    if (k < 1 || k > HistoryYears) {
        m_canvas->unsetCursor();
        m_canvas->setToolTip({});
        return;
    }
    m_canvas->setCursor(GetCursorIcon(m_chart->isOutlierColumn(k) ? OutlierCursor : NotOutlierCursor));
    m_canvas->setToolTip(m_chart->toolTip(k, at.x(), at.y()));
    // Set last, so over a series the sizing cursor replaces the outlier one while the column's
    // tooltip stays.
    if (m_chart->regionAt(at.x(), at.y()) != VisualAnalysisChart::NoRegion)
        m_canvas->setCursor(Qt::SizeVerCursor);
}

void frmTRSGraph::leftButtonMove(QPointF at)
{
    // m_dragged stays false while there is nothing to grab, so each further move tries again and
    // may pick up a series the pointer slides onto.
    if (!m_dragged) {
        startDrag(at);
        return;
    }
    if (const std::optional<int> series = m_chart->draggedProjection()) {
        const DraggedGrowth growth = m_chart->moveProjectionEnd(at.y());
        m_txtEst[static_cast<std::size_t>(*series)]->setText(growth.estimateText);
        m_txtExtGrowth[static_cast<std::size_t>(*series)]->setText(growth.projectedText);
        placeLabelPanels();
        m_dirty = true;
        m_canvas->update();
    } else if (m_draggedRegion != VisualAnalysisChart::NoRegion) {
        const QRect box = m_chart->region(m_draggedRegion).boundingRect();
        // Turns the pointer back into pixels and takes off the press position: at 15 twips per
        // pixel, 3300 twips is 220, and with a press at 200 the region moves down 20.
        const double moved = at.y() / m_canvas->canvas().twipsPerPixelY() - m_pressY;
        m_picRgn->move(0, static_cast<int>(moved));
        m_picRgn->resize(m_canvas->width(), box.bottom() + 1);
    }
}

// A drag starts at the first move with the button held: on a handle the projection
// line's end, elsewhere a series under the pointer.
void frmTRSGraph::startDrag(QPointF at)
{
    if (const std::optional<int> series = m_chart->handleNear(at.x(), at.y())) {
        m_dragged = true;
        const auto i = static_cast<std::size_t>(*series);
        // Shown before the panels are placed, so that the panel's new width counts the projected
        // value.
        m_lblESTGrowth[i]->show();
        m_txtExtGrowth[i]->show();
        placeLabelPanels();
        m_chart->startProjectionDrag(*series, at.y());
        m_canvas->update();
        return;
    }
    const int region = m_chart->regionAt(at.x(), at.y());
    if (region == VisualAnalysisChart::NoRegion)
        return;
    m_dragged = true;
    m_draggedRegion = region;
    const std::optional<draw::Colour> colour = seriesColor(region);
    QPalette palette = m_picRgn->palette();
    palette.setColor(QPalette::Window, draw::ToQColor(colour.value_or(draw::Black)));
    m_picRgn->setPalette(palette);
    const QRect box = m_chart->region(region).boundingRect();
    // The widget starts at the canvas origin, so the mask can use the region's canvas coordinates
    // unchanged. QRect::bottom is the last row inside, hence the + 1 for the height.
    m_picRgn->setGeometry(0, 0, m_canvas->width(), box.bottom() + 1);
    m_picRgn->setMask(m_chart->region(region));
    m_picRgn->show();
    m_picRgn->raise();
}

void frmTRSGraph::buttonReleased(QPointF at)
{
    // A projection drag is tested first, then a series drag. With neither, a release counts as a
    // click, even after moves that grabbed nothing, and toggles the year under the pointer.
    if (const std::optional<int> series = m_chart->draggedProjection()) {
        const auto i = static_cast<std::size_t>(*series);
        m_lblESTGrowth[i]->hide();
        m_txtExtGrowth[i]->hide();
        placeLabelPanels();
        m_chart->endProjectionDrag();
        m_dirty = true;
        showLabels();
        m_canvas->update();
    } else if (m_draggedRegion != VisualAnalysisChart::NoRegion) {
        dropSeries();
    } else if (!m_dragged) {
        const int k = m_chart->geometry().yearColumn(at.x(), at.y());
        if (m_chart->toggleOutlier(k)) {
            m_dirty = true;
            showLabels();
            m_canvas->update();
        }
    }
    m_dragged = false;
}

void frmTRSGraph::dropSeries()
{
    const int region = m_draggedRegion;
    // The drag is cleared before the study is touched, so an error in the drop cannot leave the
    // region stuck to the pointer.
    m_draggedRegion = VisualAnalysisChart::NoRegion;
    m_picRgn->hide();
    // The widget's y is the distance dragged: 20 plus a region top of 100 gives 120 pixels, passed
    // on as 1800 twips at 15 per pixel.
    const double topPixels = m_picRgn->y() + m_chart->region(region).boundingRect().top();
    m_chart->dropSeries(region, topPixels * m_canvas->canvas().twipsPerPixelY(), m_ctrlHeld);
    m_dirty = true;
    showLabels();
    m_canvas->update();
}

void frmTRSGraph::estimateLabelClicked(int series, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        // Series 0 gives field 4, sales, and series 1 gives field 5, EPS.
        estimateDialog(4 + series);
    } else if (button == Qt::RightButton) {
        // Changes only the label, not m_dirty; the next showLabels puts the estimate back. The new
        // text may be wider, so the panels are placed again.
        m_txtEst[static_cast<std::size_t>(series)]->setText(m_chart->rogueGrowthText(series));
        placeLabelPanels();
    }
}
