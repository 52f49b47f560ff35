/*
 * Paints the preferences window's picture in code, as one whole image with all tabs in the same
 * look. WindowPicture lays the body down first, then the badge and the tabs, because each tab
 * overlaps the body's left edge and then removes or redraws that edge. TabArea and PageArea use
 * the same constants as the painting, so the areas and the drawn shapes move together when a
 * constant changes.
 */
#include "PreferencesPictures.h"

#include "ui/CaptionContrast.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace preferences_look {

namespace {

// The colours of the drawn look.
const QColor LargeDigit(133, 161, 199);
const QColor PanelBackground(240, 238, 224);
const QColor BadgeFill(170, 168, 153);
const QColor BadgeDigit(182, 181, 168);
const QColor TabCaption(122, 121, 108);
const QColor RestingTab(218, 216, 201);
const QColor HoverTab(250, 249, 241);

constexpr int TabLeft = 8;
constexpr int TabTop = 14;
constexpr int TabThickness = 42;
constexpr int TabLength = 74;
// Two pixels short of the tabs' right side, 8 + 42 - 2 = 48, so that tabs and body overlap.
constexpr int BodyLeft = TabLeft + TabThickness - 2;
constexpr int BodyTop = 8;
constexpr int BodyRight = 558;
// Follows the number of tabs: 14 + 5 * 74 + 8 = 392, which leaves 8 pixels below the last one.
constexpr int BodyBottom = TabTop + PageCount * TabLength + 8;
constexpr int BadgeSize = 46;

// The half pixel centres the one-pixel outline on whole pixels, which keeps its straight sides
// sharp under antialiasing.
QRectF bodyArea()
{
    return QRectF(BodyLeft + 0.5, BodyTop + 0.5, BodyRight - BodyLeft, BodyBottom - BodyTop);
}

// The caption's lines (a two-word caption takes two) in the largest bold font, up to
// 12 pixels, whose lines fit along and across the tab.
QFont captionFont(const QStringList& lines)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // Tries 12 down to 7 pixels against 64 pixels along the tab and 36 across; if none fits, the
    // font stays at 7.
    for (int pixels = 12; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        int longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, metrics.horizontalAdvance(line));
        if (longest <= TabLength - 10 && metrics.height() * lines.size() <= TabThickness - 6)
            break;
    }
    return font;
}

void drawCaption(QPainter& p, const QRect& tab, const QString& caption, const QColor& background)
{
    const QStringList lines = caption.split(QLatin1Char(' '));
    p.save();
    p.setFont(captionFont(lines));
    // The fill differs with the look, so the caption's colour is worked out against the fill
    // actually behind it.
    p.setPen(draw::ToQColor(ReadableCaptionColour(draw::FromQColor(TabCaption), background)));
    // Turned a quarter to the left, read from the bottom up.
    p.translate(tab.center());
    p.rotate(-90);
    // After the turn the painter's x axis runs up the tab, so width and height swap: a tab of 42
    // by 74 gives a rectangle of 74 by 42 around the new origin.
    const QRect along(-tab.height() / 2, -tab.width() / 2, tab.height(), tab.width());
    p.drawText(along, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
    p.restore();
}

QPainterPath tabOutline(const QRectF& tab)
{
    QPainterPath path;
    path.addRoundedRect(tab, 5, 5);
    return path;
}

void drawTab(QPainter& p, int page, Look look)
{
    const QRect tab = TabArea(page);
    const QColor fill = look == Look::Current ? PanelBackground : look == Look::Hover ? HoverTab : RestingTab;
    // The tab reaches just over the body's edge, within its own area on the picture.
    const QRectF shape(tab.left() + 0.5, tab.top() + 1.5, BodyLeft - tab.left() + 1, tab.height() - 3);
    p.setBrush(fill);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(tabOutline(shape));
    // The tab's outline ends at x = 8.5 + 41 = 49.5 and the body's edge is at 48.5; a fill from 47
    // to 50 covers both.
    if (look == Look::Current) {
        // The line between the tab and the body goes: the tab is part of the body.
        p.fillRect(QRectF(BodyLeft - 1, shape.top() + 1, 3, shape.height() - 2), PanelBackground);
    } else {
        // The tab's fill has just covered the body's edge, so that stretch is drawn again and the
        // tab seems to stand behind the body.
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(BodyLeft + 0.5, shape.top()), QPointF(BodyLeft + 0.5, shape.bottom()));
    }
    drawCaption(p, tab, TabCaptions().at(page), fill);
}

void drawBody(QPainter& p)
{
    p.setPen(Qt::NoPen);
    // The translucent shadow goes first; the body then hides all but a 3-pixel rim at the right
    // and bottom.
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(bodyArea().translated(3, 3), 14, 14);
    p.setBrush(PanelBackground);
    p.setPen(QPen(Qt::black, 1));
    p.drawRoundedRect(bodyArea(), 14, 14);
}

// The badge: a square cut by a circle, the large digit outlined, and a ring round it.
void drawBadge(QPainter& p)
{
    const QRectF square(BodyRight - BadgeSize - 10, BodyTop + 10, BadgeSize, BadgeSize);
    QPainterPath cut;
    // The circle's radius is 23 + 6 = 29, between half the square's side (23) and half its
    // diagonal (about 32.5), so the intersection trims just the corners.
    cut.addEllipse(square.adjusted(-6, -6, 6, 6));
    QPainterPath badge;
    badge.addRect(square);
    p.setPen(Qt::NoPen);
    p.setBrush(BadgeFill);
    p.drawPath(badge.intersected(cut));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(BadgeSize - 10);
    QPainterPath digit;
    digit.addText(0, 0, font, QStringLiteral("5"));
    // The glyph's own outline is centred, since text added at the origin sits on its baseline.
    const QRectF bounds = digit.boundingRect();
    digit.translate(square.center() - bounds.center());
    p.setBrush(BadgeDigit);
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(digit);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(LargeDigit.darker(140), 1.5));
    p.drawEllipse(square.center(), BadgeSize / 2.0 + 4, BadgeSize / 2.0 + 4);
}

} // namespace

// drawTab reads this list with at(page), so it needs an entry for each of the PageCount pages.
QStringList TabCaptions()
{
    return {QStringLiteral("GENERAL"), QStringLiteral("STOCK STUDY"), QStringLiteral("FILE LOCATIONS"),
            QStringLiteral("INTERNET"), QStringLiteral("THRESHOLDS")};
}

QRect TabArea(int page)
{
    // Pages count from 0: page 2 starts at y = 14 + 2 * 74 = 162.
    return QRect(TabLeft, TabTop + page * TabLength, TabThickness, TabLength);
}

QRect PageArea()
{
    // The width is 558 - 48 - 46 - 36 = 428 from x = 60, so pages end at 488, clear of the badge's
    // ring, which starts near 498.
    return QRect(BodyLeft + 12, BodyTop + 10, BodyRight - BodyLeft - BadgeSize - 36, BodyBottom - BodyTop - 20);
}

QImage WindowPicture(const QImage& background, Look look)
{
    // Painting goes to this converted image, so the caller's background stays unchanged.
    QImage image = background.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBody(p);
    drawBadge(p);
    for (int page = 0; page < PageCount; ++page)
        drawTab(p, page, look);
    return image;
}

} // namespace preferences_look
