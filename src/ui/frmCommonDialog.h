#pragma once

#include "clsRectangle.h"

#include "platform/draw/Colour.h"
#include "platform/draw/ImageCanvas.h"

#include <QCursor>
#include <QImage>
#include <QString>

#include <array>

namespace draw {
class Canvas;
}

// The pictures that several windows share (mouse cursors, small icons, the logo
// printed on worksheets) and the two surfaces that build pictures from them. The
// original kept them on a hidden window that was never shown; here that is a plain
// object, made for one call by the procedures below. Its dialogs are the services of
// frame/CommonDialogs.h.
class frmCommonDialog {
public:
    static constexpr int CursorCount = 8;
    static constexpr int MiscIconCount = 3;

    frmCommonDialog();

    // 0 "mustdo" (clickable), 1 "CanDo", 2 to 7 "LookAt": 2 drag, 5 and 6 a year that
    // is or is not an outlier, 7 look closer. rt::Error subscript outside 0 to 7.
    QCursor cursorPicture(int index) const;
    // 0 a check mark, 1 a cross, 2 a caution sign. rt::Error subscript outside 0 to 2.
    QImage getMiscIcon(int index) const;
    // The logo tinted in the colour, combined with the canvas by a bitwise AND into the
    // rectangle: the logo's white leaves the canvas as it was, its black shows the colour.
    void drawlogowithtext(draw::Canvas& canvas, draw::Colour colour, double x1, double y1, double x2,
                          double y2);
    // A new picture of that rectangle (pixels) of the picture.
    QImage getImageRect(const QImage& picture, const clsRectangle& rect);
    // The logo with its black in the colour and its white kept.
    QImage getColoredLogo(draw::Colour colour);

private:
    std::array<QCursor, CursorCount> m_cursors;
    std::array<QImage, MiscIconCount> m_miscIcons;
    QImage m_logo;
    draw::ImageCanvas m_logoBuilder;
    draw::ImageCanvas m_pictureBuilder;
};

// The cursor picture; the pictures are loaded once and kept for the whole run.
QCursor GetCursorIcon(int index);
QImage GetMiscIcon(int index);
void DrawLogoWithText(draw::Canvas& canvas, draw::Colour colour, double x1, double y1, double x2, double y2);
QImage GetImageRect(const QImage& picture, const clsRectangle& rect);
// A picture resource of that kind ("BMP", "GIF", ...) and name (see ResToPicture.h).
QImage LoadPictureResource(const QString& kind, const QString& name);
