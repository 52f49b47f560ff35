/*
 * Turns a text log of canvas calls into a list of painter closures that can be run again and
 * again. The log is read once, in order: width, style and font lines update a running state, and
 * each drawing line captures a copy of the pen, font and coordinates it needs. All text matching
 * and number parsing is therefore done before the replay, which is left with painter calls alone.
 * The closures must run in the order they were made, because later ones paint over earlier ones.
 */
#include "CanvasReplay.h"

#include "platform/draw/Colour.h"
#include "platform/draw/Fonts.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The painter state the log sets up, as the canvas keeps it.
struct ReplayState {
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    draw::FontSpec font;
};

// Coordinates snap to whole pixels: at 15 twips a pixel, 100 twips is 6.67 and becomes 7.
QPointF pixel(const QString& x, const QString& y)
{
    return {std::round(x.toDouble() / draw::TwipsPerPixel), std::round(y.toDouble() / draw::TwipsPerPixel)};
}

QColor colourOf(const QString& text)
{
    // The first two characters are the &H prefix; the rest is read as hexadecimal, so &HFF gives
    // 255.
    return draw::ToQColor(static_cast<draw::Colour>(text.mid(2).toUInt(nullptr, 16)));
}

QPen penOf(const ReplayState& s, const QColor& colour)
{
    QPen pen(colour);
    pen.setWidth(s.width);
    pen.setStyle(s.style);
    return pen;
}

} // namespace

std::vector<ReplayOp> CompileCanvasCalls(const QStringList& calls, const QImage& logo)
{
    // The patterns are static so that they compile once. They are anchored at the start only, so
    // anything a call logs after the matched part is ignored.
    static const QRegularExpression line(
        QStringLiteral(R"re(^Line \((\S+), (\S+)\)-\((\S+), (\S+)\) colour=(&H\w+))re"));
    static const QRegularExpression box(
        QStringLiteral(R"re(^(Box|FilledBox) \((\S+), (\S+)\)-\((\S+), (\S+)\) colour=(&H\w+))re"));
    static const QRegularExpression circle(
        QStringLiteral(R"re(^Circle \((\S+), (\S+)\) r=(\S+) colour=(&H\w+))re"));
    // The text group is greedy and runs to the last quote that is followed by a position, so
    // quotes inside the printed text survive.
    static const QRegularExpression print(
        QStringLiteral(R"re(^Print "(.*)" at \((\S+), (\S+)\) font=(.+) colour=(&H\w+))re"));
    static const QRegularExpression picture(
        QStringLiteral(R"re(^PaintPicture \S+ \((\S+), (\S+)\) w=(\S+) h=(\S+))re"));
    ReplayState state;
    std::vector<ReplayOp> ops;
    for (const QString& call : calls) {
        QRegularExpressionMatch m;
        // Both setting names and their blank are ten characters long, hence mid(10) for the
        // number. A setting adds no operation; it only changes what later calls capture.
        if (call.startsWith(QStringLiteral("DrawWidth "))) {
            state.width = call.mid(10).toInt();
        } else if (call.startsWith(QStringLiteral("DrawStyle "))) {
            state.style = call.mid(10).toInt() == 2 ? Qt::DotLine : Qt::SolidLine;
        } else if ((m = line.match(call)).hasMatch()) {
            const QPen pen = penOf(state, colourOf(m.captured(5)));
            const QLineF segment(pixel(m.captured(1), m.captured(2)), pixel(m.captured(3), m.captured(4)));
            ops.push_back([pen, segment](QPainter& p) {
                p.setPen(pen);
                p.drawLine(segment);
            });
        } else if ((m = box.match(call)).hasMatch()) {
            // The two corners may come in any order; normalizing gives the rectangle a positive
            // width and height.
            const QRectF r =
                QRectF(pixel(m.captured(2), m.captured(3)), pixel(m.captured(4), m.captured(5))).normalized();
            const QColor c = colourOf(m.captured(6));
            const QPen pen = penOf(state, c);
            const bool filled = m.captured(1) == QStringLiteral("FilledBox");
            ops.push_back([r, c, pen, filled](QPainter& p) {
                if (filled) {
                    // The far corner belongs to the box. From pixel 10 to pixel 20 the rectangle
                    // is 10 wide, and the extra pixel makes the fill cover 11 columns, as an
                    // outline with a one-pixel pen does.
                    p.fillRect(r.adjusted(0, 0, 1, 1), c);
                } else {
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
            });
        } else if ((m = circle.match(call)).hasMatch()) {
            const QPointF centre = pixel(m.captured(1), m.captured(2));
            // Only the centre is rounded to a pixel; the radius keeps its fraction.
            const double r = m.captured(3).toDouble() / draw::TwipsPerPixel;
            const QPen pen = penOf(state, colourOf(m.captured(4)));
            ops.push_back([centre, r, pen](QPainter& p) {
                p.setPen(pen);
                p.drawEllipse(centre, r, r);
            });
        } else if ((m = print.match(call)).hasMatch()) {
            const QStringList parts = m.captured(4).split(QLatin1Char('/'));
            state.font.name = parts[0];
            state.font.size = parts[1].toFloat();
            state.font.bold = parts.contains(QStringLiteral("B"));
            state.font.italic = parts.contains(QStringLiteral("I"));
            const QFont font = draw::MakeFont(state.font);
            const QString text = m.captured(1);
            const QPointF at = pixel(m.captured(2), m.captured(3));
            const QColor ink = colourOf(m.captured(5));
            ops.push_back([font, text, at, ink](QPainter& p) {
                p.setFont(font);
                p.setPen(ink);
                // Drawing into a rectangle puts the top left of the text at the logged point; the
                // overload that takes a point would put the baseline there.
                p.drawText(QRectF(at, QSizeF(2000, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                           text);
            });
        } else if ((m = picture.match(call)).hasMatch()) {
            const QRectF r(pixel(m.captured(1), m.captured(2)),
                           QSizeF(m.captured(3).toDouble() / draw::TwipsPerPixel,
                                  m.captured(4).toDouble() / draw::TwipsPerPixel));
            ops.push_back([r, logo](QPainter& p) {
                // With AND, white parts of the picture leave the page as it is and black parts
                // turn it black. The normal mode is put back afterwards, or every later operation
                // would be combined the same way.
                p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                p.drawImage(r, logo);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            });
        }
    }
    return ops;
}
