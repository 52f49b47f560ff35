/*
 * Paints the button bar, its collapsed strip and the logo in code, and hands them out as images.
 * The public functions at the end look in a cache by state or frame number and run a painter only
 * when the picture is not there yet. The bar's painter lays down the background first and then
 * adds each control at the place given by the region table, so the pictures and the hot areas stay
 * together. The logo frames repeat the bar's gradient so that they blend into it.
 */
#include "MainMenuArtwork.h"

#include "ButtonBarRegions.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <map>
#include <numbers>

namespace {

// The states that change the look. Another value, such as 0, paints the resting look and is still
// cached under its own number.
constexpr int OverState = 2;
constexpr int PressedState = 3;
constexpr int DisabledState = 4;

const QColor BarTop(70, 120, 175);
const QColor BarBottom(38, 76, 120);

QRect pixels(const QRect& twips)
{
    // There are 15 twips to a pixel, and the division drops fractions: the ticker's 240, 135,
    // 1050, 465 becomes 16, 9, 70, 31.
    return {twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15};
}

QRect regionPixels(int region)
{
    // The index is not checked, so region must be from 0 to 13.
    return pixels(ButtonBarRegions()[static_cast<std::size_t>(region)].twips);
}

void paintBackground(QPainter& painter, const QSize& size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, BarTop);
    gradient.setColorAt(1, BarBottom);
    painter.fillRect(QRect(QPoint(), size), gradient);
    painter.setPen(QColor(20, 45, 80));
    painter.drawLine(0, size.height() - 1, size.width(), size.height() - 1);
}

QColor inkFor(int state)
{
    return state == DisabledState ? QColor(150, 165, 185) : QColor(Qt::white);
}

// The look of a region under the mouse or pressed; nothing at rest.
void paintHighlight(QPainter& painter, const QRect& area, int state)
{
    if (state != OverState && state != PressedState)
        return;
    // The inset of one and a half pixels puts the one-pixel outline on pixel centres, which keeps
    // its straight edges sharp under antialiasing.
    const QRectF box = QRectF(area).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    if (state == OverState) {
        gradient.setColorAt(0, QColor(255, 255, 255, 110));
        gradient.setColorAt(1, QColor(255, 255, 255, 40));
    } else {
        gradient.setColorAt(0, QColor(0, 20, 50, 120));
        gradient.setColorAt(1, QColor(0, 20, 50, 60));
    }
    painter.setBrush(gradient);
    painter.setPen(QColor(255, 255, 255, state == OverState ? 160 : 90));
    painter.drawRoundedRect(box, 4, 4);
}

void paintGripper(QPainter& painter, int height, int state)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(state == OverState ? QColor(255, 255, 255) : QColor(170, 195, 225));
    // Two columns of dots, the right one two pixels lower. At height 53 the last pass has y = 48,
    // and its right dot fills rows 50 and 51, just above the dark line in row 52.
    for (int y = 4; y + 2 < height - 2; y += 4) {
        painter.drawRect(3, y, 2, 2);
        painter.drawRect(7, y + 2, 2, 2);
    }
}

// The frame that the ticker or company-name box sits in.
void paintEntryField(QPainter& painter, const QRect& region, int state)
{
    // Painted before the field, which then covers its middle, so the highlight shows only as a rim
    // around the box.
    paintHighlight(painter, region, state);
    const QRectF field = QRectF(region).adjusted(3.5, 5.5, -3.5, -6.5);
    painter.setPen(QColor(20, 45, 80));
    painter.setBrush(state == DisabledState ? QColor(200, 205, 215) : QColor(255, 255, 240));
    painter.drawRoundedRect(field, 3, 3);
}

void paintCaption(QPainter& painter, const QRect& area, const QString& text, int state, int pointSize,
                  Qt::Alignment alignment)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // The size is taken in pixels, so the captions fit their fixed areas whatever the resolution
    // of the image.
    font.setPixelSize(pointSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(inkFor(state));
    painter.drawText(area, static_cast<int>(alignment), text);
}

void paintRetrieveIcon(QPainter& painter, const QRectF& box, int state)
{
    QPainterPath arrow;
    const QPointF c = box.center();
    arrow.moveTo(c.x() - 9, c.y() - 4);
    arrow.lineTo(c.x() + 1, c.y() - 4);
    arrow.lineTo(c.x() + 1, c.y() - 9);
    arrow.lineTo(c.x() + 10, c.y());
    arrow.lineTo(c.x() + 1, c.y() + 9);
    arrow.lineTo(c.x() + 1, c.y() + 4);
    arrow.lineTo(c.x() - 9, c.y() + 4);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(20, 60, 20), 1));
    painter.setBrush(state == DisabledState ? QColor(150, 165, 185) : QColor(110, 210, 90));
    painter.drawPath(arrow);
}

void paintFindIcon(QPainter& painter, const QRectF& box, int state)
{
    // The lens is moved up and left to make room for the handle, which runs from its rim towards
    // the lower right.
    const QPointF c = box.center() + QPointF(-2, -2);
    painter.setPen(QPen(inkFor(state), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(QColor(180, 215, 250, 120));
    painter.drawEllipse(c, 6, 6);
    painter.drawLine(c + QPointF(4.5, 4.5), c + QPointF(9, 9));
}

void paintHomeIcon(QPainter& painter, const QRectF& box, int state)
{
    const QPointF c = box.center();
    QPainterPath house;
    house.moveTo(c.x() - 10, c.y());
    house.lineTo(c.x(), c.y() - 9);
    house.lineTo(c.x() + 10, c.y());
    painter.setPen(QPen(inkFor(state), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The roof is an open line without a fill. The walls come next and the door last, since each
    // may cover what was painted before it.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(house);
    painter.setBrush(state == DisabledState ? QColor(150, 165, 185) : QColor(235, 200, 120));
    painter.drawRect(QRectF(c.x() - 7, c.y() - 1, 14, 10));
    painter.setBrush(QColor(90, 60, 30));
    painter.drawRect(QRectF(c.x() - 2, c.y() + 3, 4, 6));
}

void paintWebIcon(QPainter& painter, const QRectF& box, int state)
{
    const QPointF c = box.center();
    painter.setPen(QPen(inkFor(state), 1.5));
    painter.setBrush(state == DisabledState ? QColor(150, 165, 185) : QColor(70, 150, 230));
    painter.drawEllipse(c, 9, 9);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, 4, 9);
    painter.drawLine(c + QPointF(-9, 0), c + QPointF(9, 0));
    // The lines four pixels above and below the centre reach 8 to each side, because a circle of
    // radius 9 is about 8.06 wide there on either side: the root of 81 - 16.
    painter.drawLine(c + QPointF(-8, -4), c + QPointF(8, -4));
    painter.drawLine(c + QPointF(-8, 4), c + QPointF(8, 4));
}

using IconPainter = void (*)(QPainter&, const QRectF&, int);

// The icon painter is passed in, so all four icon buttons share one layout and differ only in the
// drawing.
void paintIconButton(QPainter& painter, int region, const QString& caption, IconPainter icon, int state)
{
    const QRect area = regionPixels(region);
    paintHighlight(painter, area, state);
    // The Retrieve region starts at pixel row 8: its icon box begins at row 9 and is 26 high, and
    // its caption begins at row 36. The caption's area is 4 pixels wider on each side than the
    // region, so a word may overhang a narrow button.
    icon(painter, QRectF(area.x(), area.y() + 1, area.width(), 26), state);
    paintCaption(painter, QRect(area.x() - 4, area.y() + 28, area.width() + 8, 12), caption, state, 9,
                 Qt::AlignHCenter | Qt::AlignTop);
}

void paintTextButton(QPainter& painter, int region, const QString& caption, int state)
{
    const QRect area = regionPixels(region);
    paintHighlight(painter, area, state);
    paintCaption(painter, area, caption, state, 12, Qt::AlignCenter);
}

void paintSeparator(QPainter& painter, int x, int top, int bottom)
{
    // A dark line with a light one directly to its right looks like a groove cut into the bar.
    painter.setPen(QColor(30, 60, 100));
    painter.drawLine(x, top, x, bottom);
    painter.setPen(QColor(120, 160, 205));
    painter.drawLine(x + 1, top, x + 1, bottom);
}

QImage paintMainMenuPicture(int state)
{
    QImage picture(FullBarWidthPx, FullBarHeightPx, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Must come first: a new QImage holds undefined pixels, and this fill covers the whole
    // picture.
    paintBackground(painter, picture.size());
    paintGripper(painter, FullBarHeightPx, state);
    paintEntryField(painter, regionPixels(1), state);
    paintEntryField(painter, regionPixels(2), state);
    paintIconButton(painter, 3, QStringLiteral("Retrieve"), paintRetrieveIcon, state);
    paintIconButton(painter, 4, QStringLiteral("Find"), paintFindIcon, state);
    // Stands in the gap between Find, which ends at pixel 310 + 29 = 339, and Home, which starts
    // at 376.
    paintSeparator(painter, 360, 8, 46);
    paintIconButton(painter, 5, QStringLiteral("Home"), paintHomeIcon, state);
    paintIconButton(painter, 6, QStringLiteral("Web"), paintWebIcon, state);
    paintSeparator(painter, 462, 4, 48);
    paintTextButton(painter, 7, QStringLiteral("Study"), state);
    paintTextButton(painter, 8, QStringLiteral("Compare"), state);
    paintTextButton(painter, 9, QStringLiteral("Rova"), state);
    paintTextButton(painter, 10, QStringLiteral("Preferences"), state);
    paintTextButton(painter, 11, QStringLiteral("Tools"), state);
    paintTextButton(painter, 12, QStringLiteral("Help"), state);
    return picture;
}

QImage paintMainMenuCollapsedPicture(int state)
{
    QImage picture(CollapsedStripWidthPx, CollapsedStripHeightPx, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, picture.size());
    QPainterPath arrow;
    // A small triangle pointing down, the strip's only control; it brightens under the mouse,
    // while the pressed and disabled states look as at rest.
    arrow.moveTo(3, 4);
    arrow.lineTo(11, 4);
    arrow.lineTo(7, 9);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(state == OverState ? QColor(Qt::white) : QColor(170, 195, 225));
    painter.drawPath(arrow);
    return picture;
}

QImage paintStillLogoPicture()
{
    QImage picture(LogoWidthPx, LogoHeightPx, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, picture.size());
    // The frame is 49 high in a picture of 53, so an offset of 2 centres it. It comes from the
    // frame cache, so the still logo matches frame 0 of the animation.
    painter.drawImage(QPoint(0, 2), LogoFramePicture(0).copy(0, 0, LogoWidthPx, LogoFrameHeightPx));
    return picture;
}

QImage paintLogoFramePicture(int frame)
{
    QImage picture(LogoFrameWidthPx, LogoFrameHeightPx, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Starts 2 pixels above the frame and ends 51 below its top, the span of the full 53-pixel
    // bar, so the shades line up when the frame sits 2 pixels down.
    QLinearGradient gradient(0, -2, 0, LogoHeightPx - 2);
    gradient.setColorAt(0, BarTop);
    gradient.setColorAt(1, BarBottom);
    painter.fillRect(picture.rect(), gradient);
    const QPointF centre(28, 24);
    painter.setPen(QPen(QColor(20, 45, 80), 1.5));
    painter.setBrush(QColor(240, 236, 215));
    painter.drawEllipse(centre, 19, 19);
    // The sweep that turns while the program is busy.
    const double angle = frame * 2 * std::numbers::pi / LogoFrameCount;
    painter.setPen(QPen(QColor(230, 150, 40), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the minus sign makes the
    // sweep turn clockwise. Each frame adds 360 / 15 = 24 degrees, and the arc itself is a quarter
    // circle.
    painter.drawArc(QRectF(centre.x() - 16, centre.y() - 16, 32, 32), static_cast<int>(-angle * 180 / std::numbers::pi * 16),
                    90 * 16);
    QPainterPath chart;
    chart.moveTo(centre + QPointF(-11, 6));
    chart.lineTo(centre + QPointF(-4, -1));
    chart.lineTo(centre + QPointF(1, 3));
    chart.lineTo(centre + QPointF(11, -8));
    painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chart);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 45, 80));
    painter.drawText(QRectF(centre.x() - 10, centre.y() + 3, 20, 14), Qt::AlignCenter, QStringLiteral("V"));
    return picture;
}

// Painting the bar takes long next to showing it; each picture is painted once.
template <class Paint>
QImage cachedPicture(std::map<int, QImage>& cache, int key, Paint paint)
{
    // The painter runs only when the key is missing, so the key must stand for everything the
    // picture depends on. The returned QImage shares its pixels with the cached one until either
    // is changed.
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.emplace(key, paint()).first;
    return found->second;
}

} // namespace

QImage MainMenuPicture(int state)
{
    // Each function has its own map, so state 2 of the full bar and state 2 of the strip do not
    // collide.
    static std::map<int, QImage> pictures;
    return cachedPicture(pictures, state, [state] { return paintMainMenuPicture(state); });
}

QImage MainMenuCollapsedPicture(int state)
{
    static std::map<int, QImage> pictures;
    return cachedPicture(pictures, state, [state] { return paintMainMenuCollapsedPicture(state); });
}

QImage StillLogoPicture()
{
    static std::map<int, QImage> pictures;
    // There is just one still picture, so a fixed key is enough.
    return cachedPicture(pictures, 0, [] { return paintStillLogoPicture(); });
}

QImage LogoFramePicture(int frame)
{
    static std::map<int, QImage> pictures;
    return cachedPicture(pictures, frame, [frame] { return paintLogoFramePicture(frame); });
}
