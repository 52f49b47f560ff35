/*
 * Turns colour-keyed pictures into picture and mask cells and paints them with two raster
 * operations instead of an alpha channel. MakeSpriteCells cuts one picture into a pair, PutCell
 * files the halves in a strip from MakeSpriteStrip, and PaintSprite reads them back from there.
 * GreyedCell derives a disabled picture that still fits the mask of the original. All cells are
 * RGB32, so their pixels compare exactly with the opaque black and white used here.
 */
#include "SpriteCells.h"

#include <QPainter>

namespace {

constexpr QRgb WhitePixel = 0xFFFFFFFF;
constexpr QRgb BlackPixel = 0xFF000000;

bool isTransparent(const QImage& picture, int x, int y, QRgb transparent)
{
    // Tested before the pixel is read, since a cell may be larger than its picture.
    if (x >= picture.width() || y >= picture.height())
        return true;
    // Only red, green and blue are compared; the alpha bits play no part.
    return (picture.pixel(x, y) & RGB_MASK) == (transparent & RGB_MASK);
}

} // namespace

SpriteCellPair MakeSpriteCells(const QImage& picture, QRgb transparent, QSize cell)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    SpriteCellPair cells{QImage(cell, QImage::Format_RGB32), QImage(cell, QImage::Format_RGB32)};
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const bool clear = isTransparent(source, x, y, transparent);
            cells.picture.setPixel(x, y, clear ? WhitePixel : source.pixel(x, y));
            cells.mask.setPixel(x, y, clear ? BlackPixel : WhitePixel);
        }
    }
    return cells;
}

QImage MakeSpriteStrip(QSize cell, int cellCount)
{
    QImage strip(cell.width() * cellCount, cell.height(), QImage::Format_RGB32);
    strip.fill(WhitePixel);
    return strip;
}

void PutCell(QImage& strip, const QImage& cell, int x)
{
    QPainter painter(&strip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, 0, cell);
}

void PaintSprite(QImage& target, QPoint at, const QImage& sheet, QPoint pictureCell, QPoint maskCell,
                 QSize cell)
{
    // OR must come first: a white mask pixel turns the target white and AND then brings in the
    // picture, while a black one keeps the target and AND with white keeps it again.
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(at, sheet, QRect(maskCell, cell));
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(at, sheet, QRect(pictureCell, cell));
}

QImage GreyedCell(const QImage& picture, const QImage& mask)
{
    QImage greyed = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < greyed.height(); ++y) {
        for (int x = 0; x < greyed.width(); ++x) {
            // Transparent pixels stay white, as the AND step needs.
            if (mask.pixel(x, y) == BlackPixel)
                continue;
            // Greys run from 128 to 255: black gives 128 + 0, white 128 + 127.
            const int grey = 128 + qGray(greyed.pixel(x, y)) / 2;
            greyed.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return greyed;
}
