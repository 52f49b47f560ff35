#pragma once

#include "OwnerDrawnPicture.h"

#include "ui/clsGraphicRegionManager.h"

#include <QLabel>
#include <QPointer>

// A label laid over an image map as the mark of a hot region: its rectangle on the
// map's picture, its "Tag" property and its tooltip.
class WidgetRegionLabel final : public RegionLabel {
public:
    WidgetRegionLabel(QLabel& label, const QWidget& map) : m_label(&label), m_map(&map) {}
    QRect geometry() const override;
    QString tag() const override;
    QString toolTip() const override;
    void hide() const override;

private:
    QPointer<QLabel> m_label;
    QPointer<const QWidget> m_map;
};

// The picture of an image map. Its map hears its mouse moves, presses and releases;
// the window handles its click and reads the map's tag.
class RegionPicture : public OwnerDrawnPicture {
    Q_OBJECT
public:
    explicit RegionPicture(QWidget* parent = nullptr);

    // Not owned; nullptr for none.
    void setMap(clsGraphicRegionManager* map) { m_map = map; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    clsGraphicRegionManager* m_map = nullptr;
};
