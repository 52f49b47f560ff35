#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>

// One worksheet view of a company window: the view's kind, its cached page picture and
// where the page stood when the view was left. The window restores the page from it
// instead of drawing it again.
class clsView {
public:
    // The view number, 1 to 7.
    std::int32_t viewType() const { return m_viewType; }
    void setViewType(std::int32_t type) { m_viewType = type; }
    // The stem of the view's settings keys; empty for a number outside 1 to 7.
    QString viewName() const;

    // Caches a copy of the page's persistent picture.
    void saveImage(const QImage& picture) { m_image = picture; }
    bool hasImage() const { return !m_image.isNull(); }
    void clearImage() { m_image = QImage(); }
    const QImage& image() const { return m_image; }

    // The page's rectangle (twips, as whole numbers) and both scroll values.
    void saveState(const QRectF& canvasTwips, int verticalValue, int horizontalValue);
    QRect canvasRect() const { return m_canvasRect; }
    std::int16_t verticalValue() const { return m_vertical; }
    std::int16_t horizontalValue() const { return m_horizontal; }

private:
    QImage m_image;
    std::int32_t m_viewType = 0;
    QRect m_canvasRect;
    std::int16_t m_vertical = 0;
    std::int16_t m_horizontal = 0;
};
