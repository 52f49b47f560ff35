#include "RegionPicture.h"

#include <QMouseEvent>

QRect WidgetRegionLabel::geometry() const
{
    if (!m_label || !m_map)
        return {};
    return {m_map->mapFromGlobal(m_label->mapToGlobal(QPoint())), m_label->size()};
}

QString WidgetRegionLabel::tag() const
{
    return m_label ? m_label->property("Tag").toString() : QString();
}

QString WidgetRegionLabel::toolTip() const
{
    return m_label ? m_label->toolTip() : QString();
}

void WidgetRegionLabel::hide() const
{
    if (m_label)
        m_label->hide();
}

RegionPicture::RegionPicture(QWidget* parent) : OwnerDrawnPicture(parent)
{
}

void RegionPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (m_map)
        m_map->mousemove(event->position().x(), event->position().y());
}

void RegionPicture::mousePressEvent(QMouseEvent* event)
{
    // A picture that appeared under a still pointer has had no move: the press names its
    // region first, so that the click reads that region's tag.
    if (m_map) {
        m_map->mousemove(event->position().x(), event->position().y());
        m_map->mousedown(event->position().x(), event->position().y());
    }
    OwnerDrawnPicture::mousePressEvent(event);
}

void RegionPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_map)
        m_map->mouseup(event->position().x(), event->position().y());
    OwnerDrawnPicture::mouseReleaseEvent(event);
}
