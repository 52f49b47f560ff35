/*
 * Paints a small pop-up list of views and reports the one clicked. The constructor collects the
 * offered view numbers once, and painting, hit testing and height all work from that list, with
 * rowAt turning a mouse position into an index. Choosing a row emits its view but leaves
 * currentView for the owner to set.
 */
#include "CompanyViewDropDown.h"

#include "workspace/CompanyViews.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

const QColor RowColour(102, 153, 204);
const QColor HighlightColour(0, 0, 255);

QString rowCaption(int view)
{
    // View numbers start at 1, so view 1 reads entry 0, "TRS Front"; the argument must lie between
    // 1 and Count.
    static const std::array<const char*, CompanyView::Count> captions = {
        "TRS Front", "TRS Back", "HWK Front", "HWK Back", "ROVA-A", "ROVA-A Graph", "ROVA-B"};
    return QString::fromLatin1(captions[static_cast<std::size_t>(view - 1)]);
}

} // namespace

CompanyViewDropDown::CompanyViewDropDown(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picViewDropDown"));
    setMouseTracking(true);
    for (int view = 1; view <= CompanyView::Count; ++view)
        if (CompanyView::isOffered(view))
            m_views << view;
    hide();
}

void CompanyViewDropDown::dropBelow(const QWidget& selector)
{
    // The selector may have another parent, so its corner goes through global coordinates into
    // this widget's parent.
    const QPoint at = parentWidget() ? parentWidget()->mapFromGlobal(selector.mapToGlobal(QPoint(0, 0)))
                                     : selector.pos();
    setGeometry(at.x(), at.y(), selector.width(), static_cast<int>(m_views.size()) * RowHeight + 1);
    raise();
    show();
}

int CompanyViewDropDown::rowAt(int y) const
{
    const int row = y / RowHeight;
    // Integer division rounds toward zero, so y = -5 would give row 0; the sign test turns it into
    // -1.
    return y >= 0 && row < m_views.size() ? row : -1;
}

void CompanyViewDropDown::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), RowColour);
    for (int row = 0; row < m_views.size(); ++row) {
        const QRect area(0, row * RowHeight, width(), RowHeight);
        painter.fillRect(area, row == m_highlighted ? HighlightColour : RowColour);
        painter.setPen(Qt::white);
        painter.drawText(area.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, rowCaption(m_views[row]));
    }
}

void CompanyViewDropDown::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(static_cast<int>(event->position().y()));
    // Off the rows the last highlight stays, and a repaint is asked for only when the row changes.
    if (row >= 0 && row != m_highlighted) {
        m_highlighted = row;
        update();
    }
}

void CompanyViewDropDown::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = rowAt(static_cast<int>(event->position().y()));
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    hide();
    Q_EMIT viewChosen(m_views[row]);
}

void CompanyViewDropDown::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    Q_EMIT left();
}
