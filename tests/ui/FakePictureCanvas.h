#pragma once

#include "ui/PictureCanvas.h"

#include "platform/draw/ImageCanvas.h"

#include <QObject>
#include <QRect>

#include <cstdlib>

// A picture box without a window: its image is what the control painted.
struct FakePictureCanvas : PictureCanvas {
    QObject identity;
    draw::ImageCanvas image;
    QImage background;
    QString toolTip;
    int refreshes = 0;

    explicit FakePictureCanvas(QSize size) : image(size.width(), size.height()) {}

    const QObject* trackerWindow() const override { return &identity; }
    draw::Canvas& surface() override { return image; }
    QSize pixelSize() const override { return image.image().size(); }
    QImage picture() const override { return background; }
    void setToolTipText(const QString& text) override { toolTip = text; }
    void refresh() override { ++refreshes; }

    QRgb pixel(int x, int y) const { return image.image().pixel(x, y) & RGB_MASK; }
    // Pixels of the area within the tolerance of the colour in every component; text
    // is smoothed, so its exact colour shows only where a stroke covers a whole pixel.
    int count(const QRect& area, QRgb colour, int tolerance = 0) const
    {
        const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = pixel(x, y);
                found += near(qRed(p), qRed(colour)) && near(qGreen(p), qGreen(colour)) &&
                                 near(qBlue(p), qBlue(colour))
                             ? 1
                             : 0;
            }
        }
        return found;
    }
};

constexpr QRgb Rgb(int red, int green, int blue)
{
    return qRgb(red, green, blue) & RGB_MASK;
}

inline QImage SolidPicture(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}
