#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>

// Sprites as the owner-drawn controls keep them: per picture a cell with every pixel
// of the transparent colour made white and a mask cell, black where transparent and
// white elsewhere, side by side in one strip. Painting the mask with OR and then the
// picture with AND leaves the background wherever the picture was transparent.

// The picture's cells, cut to (or padded to) the cell size; padding counts as
// transparent.
struct SpriteCellPair {
    QImage picture;
    QImage mask;
};
SpriteCellPair MakeSpriteCells(const QImage& picture, QRgb transparent, QSize cell);

// A strip of that many cells, all white.
QImage MakeSpriteStrip(QSize cell, int cellCount);
// Puts the cell at x in the strip (y 0).
void PutCell(QImage& strip, const QImage& cell, int x);

// Paints the sprite whose picture and mask cells lie in the sheet at those points.
void PaintSprite(QImage& target, QPoint at, const QImage& sheet, QPoint pictureCell, QPoint maskCell,
                 QSize cell);

// The picture in light greys, with the same mask: the look of a disabled sprite
// that has no picture of its own.
QImage GreyedCell(const QImage& picture, const QImage& mask);
