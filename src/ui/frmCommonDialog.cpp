#include "frmCommonDialog.h"

#include "ResToPicture.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Error.h"

#include <QPixmap>

#include <map>
#include <optional>

namespace {

struct CursorArt {
    const char* file;
    QPoint hotSpot;
};

const std::array<CursorArt, frmCommonDialog::CursorCount> cursorArt = {{
    {":/CommonStuff/cursor0-mustdo.png", {10, 1}},
    {":/CommonStuff/cursor1-CanDo.png", {10, 1}},
    {":/CommonStuff/cursor2-LookAt.png", {16, 16}},
    {":/CommonStuff/cursor3-LookAt.png", {16, 16}},
    {":/CommonStuff/cursor4-LookAt.png", {16, 16}},
    {":/CommonStuff/cursor5-LookAt.png", {1, 1}},
    {":/CommonStuff/cursor6-LookAt.png", {1, 1}},
    {":/CommonStuff/cursor7-LookAt.png", {12, 12}},
}};

const std::array<const char*, frmCommonDialog::MiscIconCount> miscIconArt = {
    ":/CommonStuff/small0.png",
    ":/CommonStuff/small1.png",
    ":/CommonStuff/small2.png",
};

std::size_t checkedIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw rt::Error::subscript();
    return static_cast<std::size_t>(index);
}

// The cursor pictures once loaded, for the rest of the run.
std::optional<std::array<QCursor, frmCommonDialog::CursorCount>> cursorCache;
// The tinted logos by colour: pages draw the logo at every repaint, and building it
// loads every shared picture.
std::map<draw::Colour, QImage> colouredLogoCache;

// A new picture of that rectangle (pixels) of the picture, built on a canvas in pixels.
QImage cutRectangle(draw::ImageCanvas& builder, const QImage& picture, const clsRectangle& rect)
{
    const int w = rect.x2 - rect.x1;
    const int h = rect.y2 - rect.y1;
    builder.resize(w, h);
    builder.cls();
    builder.paintPicture(picture, 0, 0, w, h, QRect(rect.x1, rect.y1, w, h));
    return builder.image();
}

} // namespace

frmCommonDialog::frmCommonDialog()
    : m_logo(QStringLiteral(":/CommonStuff/logo.png")), m_logoBuilder(1, 1), m_pictureBuilder(1, 1)
{
    for (std::size_t i = 0; i < cursorArt.size(); ++i) {
        const CursorArt& art = cursorArt[i];
        m_cursors[i] = QCursor(QPixmap::fromImage(QImage(QString::fromLatin1(art.file))), art.hotSpot.x(),
                               art.hotSpot.y());
    }
    for (std::size_t i = 0; i < miscIconArt.size(); ++i)
        m_miscIcons[i] = QImage(QString::fromLatin1(miscIconArt[i]));
    m_logoBuilder.setScaleMode(draw::ScaleMode::Pixels);
    m_pictureBuilder.setScaleMode(draw::ScaleMode::Pixels);
}

QCursor frmCommonDialog::cursorPicture(int index) const
{
    return m_cursors[checkedIndex(index, CursorCount)];
}

QImage frmCommonDialog::getMiscIcon(int index) const
{
    return m_miscIcons[checkedIndex(index, MiscIconCount)];
}

QImage frmCommonDialog::getColoredLogo(draw::Colour colour)
{
    const int w = m_logo.width();
    const int h = m_logo.height();
    m_logoBuilder.resize(w, h);
    m_logoBuilder.setBackColor(draw::White);
    m_logoBuilder.filledBox(0, 0, w - 1, h - 1, colour);
    const QImage builderPicture = m_logoBuilder.image();
    m_logoBuilder.cls();
    // XOR, AND, XOR: white stays white, black becomes the colour.
    m_logoBuilder.paintPicture(builderPicture, 0, 0, w, h, draw::RasterOp::Xor);
    m_logoBuilder.paintPicture(m_logo, 0, 0, w, h, draw::RasterOp::And);
    m_logoBuilder.paintPicture(builderPicture, 0, 0, w, h, draw::RasterOp::Xor);
    return m_logoBuilder.image();
}

void frmCommonDialog::drawlogowithtext(draw::Canvas& canvas, draw::Colour colour, double x1, double y1,
                                       double x2, double y2)
{
    canvas.paintPicture(getColoredLogo(colour), x1, y1, x2 - x1, y2 - y1, draw::RasterOp::And);
}

QImage frmCommonDialog::getImageRect(const QImage& picture, const clsRectangle& rect)
{
    return cutRectangle(m_pictureBuilder, picture, rect);
}

QCursor GetCursorIcon(int index)
{
    const std::size_t slot = checkedIndex(index, frmCommonDialog::CursorCount);
    if (!cursorCache) {
        const frmCommonDialog window;
        std::array<QCursor, frmCommonDialog::CursorCount> loaded;
        for (int i = 0; i < frmCommonDialog::CursorCount; ++i)
            loaded[static_cast<std::size_t>(i)] = window.cursorPicture(i);
        cursorCache = loaded;
    }
    return (*cursorCache)[slot];
}

QImage GetMiscIcon(int index)
{
    return frmCommonDialog().getMiscIcon(index);
}

void DrawLogoWithText(draw::Canvas& canvas, draw::Colour colour, double x1, double y1, double x2, double y2)
{
    auto logo = colouredLogoCache.find(colour);
    if (logo == colouredLogoCache.end())
        logo = colouredLogoCache.emplace(colour, frmCommonDialog().getColoredLogo(colour)).first;
    // As drawlogowithtext combines it.
    canvas.paintPicture(logo->second, x1, y1, x2 - x1, y2 - y1, draw::RasterOp::And);
}

QImage GetImageRect(const QImage& picture, const clsRectangle& rect)
{
    // Cutting needs none of the pictures the window loads, and a paged report cuts its
    // frozen headings from every page it shows.
    draw::ImageCanvas builder(1, 1);
    builder.setScaleMode(draw::ScaleMode::Pixels);
    return cutRectangle(builder, picture, rect);
}

QImage LoadPictureResource(const QString& kind, const QString& name)
{
    // Bitmaps and the other kinds come from the same resources, all decoded in memory.
    return ResDataToPicture(kind, name);
}
