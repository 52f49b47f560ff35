/*
 * Turns drawing calls given in scale units into QPainter work on whole device pixels. A shape call
 * settles its colour, writes a trace if a log listens, and passes to drawSegment(), drawBox() or
 * drawEllipse(); these move the current point, convert through toDevice() and hand a closure to
 * drawShape(), which widens the bounds and calls the back end's paint(). Text and pictures go to
 * paint() directly, with modes of their own. The closures hold copies of pen, brush, font and
 * colour, so later setter calls do not alter them. Font setters only forget which cached font is
 * current; the next measurement finds or makes it.
 */
#include "Canvas.h"

#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace draw {

namespace {

constexpr int SixteenthsPerDegree = 16;

// toDevice() has rounded the points that drawSegment() passes, so they meet this. The test keeps
// toPoint() in pixelSpan() exact for other callers too.
bool isWhole(const QPointF& point)
{
    return point.x() == std::floor(point.x()) && point.y() == std::floor(point.y());
}

// A thin solid line across whole pixels, straight across or down, drawn opaque on a
// raster image without antialiasing or a transform, covers exactly the pixels from one
// end to the other (both ends included, as its square cap does): filling them as one
// span is the same picture at a fraction of the stroke's cost, and a gradient draws
// one such line for every row.
std::optional<QRect> pixelSpan(const QPainter& painter, const QPointF& from, const QPointF& to, const QPen& pen)
{
    // Slanted lines touch no single row or column of pixels, and a line of no length is left to
    // drawLine() to decide.
    if (from == to || (from.x() != to.x() && from.y() != to.y()) || !isWhole(from) || !isWhole(to))
        return std::nullopt;
    // An opaque colour matters because a fill replaces pixels outright. The square cap is what
    // puts the end pixel into the line; with another cap the filled span could be a pixel too
    // long.
    if (pen.style() != Qt::SolidLine || pen.widthF() > 1 || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255 || pen.capStyle() != Qt::SquareCap)
        return std::nullopt;
    // The engine, hints and transform are known only once a back end has a painter active, which
    // is why this runs inside the paint closure and not in drawSegment().
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.transform().type() != QTransform::TxNone)
        return std::nullopt;
    const QPoint a = from.toPoint();
    const QPoint b = to.toPoint();
    // QRect built from two points includes both, so (2,5) to (6,5) gives 5 by 1 pixels. Taking the
    // minimum and maximum lets a line run leftwards or upwards without turning the rectangle
    // inside out.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}
// When a limit is reached the whole cache is emptied, not just its oldest entry: simple, and what
// is still in use is soon made again.
constexpr std::size_t MostFontsKept = 64;
constexpr qsizetype MostWidthsKept = 4096; // a font's measured texts

// The picture in grey, its transparency kept.
QImage greyed(const QImage& picture)
{
    // This format keeps colour apart from alpha, 32 bits to a pixel, so a scan line can be read as
    // QRgb and the grey does not depend on the transparency. The non-const scanLine() below
    // detaches shared data, so the caller's picture stays as it was.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // qGray() weighs the channels by brightness, not equally: pure red (255, 0, 0) becomes
            // 87. deviceColour() uses the same function, so pictures and drawn shapes of one
            // colour match in grey.
            const int level = qGray(line[x]);
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

// Ten significant digits drop the noise of binary fractions from the log: 0.1 + 0.2 is written as
// 0.3, and whole numbers get no decimals.
QString num(double value)
{
    return QString::number(value, 'g', 10);
}

QString point(double x, double y)
{
    return QStringLiteral("(%1, %2)").arg(num(x), num(y));
}

// Hexadecimal without leading zeros: the value 255 is written as &HFF.
QString colourText(Colour colour)
{
    return QStringLiteral("&H") + QString::number(static_cast<std::uint32_t>(colour), 16).toUpper();
}

QString flag(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// Gives at least one entry, an empty one for an empty text, so that such a text still counts as
// one line in textHeight() and printText(). A line feed at the end adds an empty last line:
// "a\r\nb\n" gives "a", "b" and "". A carriage return without a line feed does not split.
QStringList splitLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')))
        return {text};
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return unified.split(QLatin1Char('\n'));
}

// InsideSolid is drawn as a plain solid line centred on the outline. Transparent becomes NoPen,
// which drawSegment() tests to skip the painting.
Qt::PenStyle penStyle(DrawStyle style)
{
    switch (style) {
    case DrawStyle::Dash:
        return Qt::DashLine;
    case DrawStyle::Dot:
        return Qt::DotLine;
    case DrawStyle::DashDot:
        return Qt::DashDotLine;
    case DrawStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case DrawStyle::Transparent:
        return Qt::NoPen;
    case DrawStyle::Solid:
    case DrawStyle::InsideSolid:
        break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle brushStyle(FillStyle style)
{
    switch (style) {
    case FillStyle::Solid:
        return Qt::SolidPattern;
    case FillStyle::HorizontalLine:
        return Qt::HorPattern;
    case FillStyle::VerticalLine:
        return Qt::VerPattern;
    case FillStyle::UpwardDiagonal:
        return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal:
        return Qt::FDiagPattern;
    case FillStyle::Cross:
        return Qt::CrossPattern;
    case FillStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    case FillStyle::Transparent:
        break;
    }
    return Qt::NoBrush;
}

// Copy maps to SourceOver, so a picture's alpha still blends there, while the other three work bit
// by bit on the colours.
QPainter::CompositionMode pictureMode(RasterOp op)
{
    switch (op) {
    case RasterOp::And:
        return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::Or:
        return QPainter::RasterOp_SourceOrDestination;
    case RasterOp::Copy:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

QString opText(RasterOp op)
{
    switch (op) {
    case RasterOp::And:
        return QStringLiteral("And");
    case RasterOp::Xor:
        return QStringLiteral("Xor");
    case RasterOp::Or:
        return QStringLiteral("Or");
    case RasterOp::Copy:
        break;
    }
    return QStringLiteral("Copy");
}

// Converts to the unit of drawArc() and drawPie(), a sixteenth of a degree: pi / 2 gives 90 * 16 =
// 1440. Rounding, not truncating, keeps a value such as 1439.9999 from losing a unit.
int sixteenths(double radians)
{
    return static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi * SixteenthsPerDegree));
}

} // namespace

Canvas::Canvas(QSize devicePixels, QSizeF outerTwips, double dpiX, double dpiY)
    : m_devicePixels(devicePixels), m_outerTwips(outerTwips), m_dpiX(dpiX), m_dpiY(dpiY)
{
    // The mode starts as Twips, so the scale becomes the drawable area in twips. It comes from the
    // device pixels and not from the outer size, which may be larger.
    resetScale();
}

Canvas::~Canvas() = default;

void Canvas::setDevice(QSize devicePixels, QSizeF outerTwips, double dpiX, double dpiY)
{
    m_devicePixels = devicePixels;
    m_outerTwips = outerTwips;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    // The cached metrics and text widths were measured at the old resolution. The current index
    // points into this vector and has to go with it, or measuredFont() would read past its end.
    m_fonts.clear();
    m_currentFont.reset();
    // A user scale keeps its numbers, so the same coordinates now spread over the new pixel size.
    if (m_scaleMode != ScaleMode::User)
        resetScale();
}

// Every mode but Pixels is computed as twips, so callers must keep a user scale away from here or
// lose its numbers. 800 pixels at 96 dpi give 15 twips per pixel and a scale width of 12000.
void Canvas::resetScale()
{
    const double perPixelX = m_scaleMode == ScaleMode::Pixels ? 1.0 : twipsPerPixelX();
    const double perPixelY = m_scaleMode == ScaleMode::Pixels ? 1.0 : twipsPerPixelY();
    m_scaleWidth = m_devicePixels.width() * perPixelX;
    m_scaleHeight = m_devicePixels.height() * perPixelY;
}

// Changing to User keeps the width and height then in force. The current point is not converted
// either: the same numbers name another place under the new scale.
void Canvas::setScaleMode(ScaleMode mode)
{
    trace([&] { return QStringLiteral("ScaleMode %1").arg(static_cast<int>(mode)); });
    m_scaleMode = mode;
    if (mode != ScaleMode::User)
        resetScale();
}

// Leaves the height alone: coming from twips, the vertical scale keeps its twips figure until
// setScaleHeight() is called.
void Canvas::setScaleWidth(double units)
{
    trace([&] { return QStringLiteral("ScaleWidth %1").arg(num(units)); });
    m_scaleMode = ScaleMode::User;
    m_scaleWidth = units;
}

void Canvas::setScaleHeight(double units)
{
    trace([&] { return QStringLiteral("ScaleHeight %1").arg(num(units)); });
    m_scaleMode = ScaleMode::User;
    m_scaleHeight = units;
}

// Only a user scale is put back by its numbers. The other modes are worked out afresh, so a device
// resized in the meantime gets a scale that fits its present size.
void Canvas::restoreScale(const Scale& scale)
{
    if (scale.mode == ScaleMode::User) {
        setScaleWidth(scale.width);
        setScaleHeight(scale.height);
    } else {
        setScaleMode(scale.mode);
    }
}

void Canvas::setCurrentX(double x)
{
    trace([&] { return QStringLiteral("CurrentX %1").arg(num(x)); });
    m_currentX = x;
}

void Canvas::setCurrentY(double y)
{
    trace([&] { return QStringLiteral("CurrentY %1").arg(num(y)); });
    m_currentY = y;
}

void Canvas::setForeColor(Colour colour)
{
    trace([&] { return QStringLiteral("ForeColor %1").arg(colourText(colour)); });
    m_foreColor = colour;
}

// Unlike cls(), this leaves the current point where it is.
void Canvas::setBackColor(Colour colour)
{
    trace([&] { return QStringLiteral("BackColor %1").arg(colourText(colour)); });
    m_backColor = colour;
    clearDevice(deviceColour(colour));
}

void Canvas::setFillColor(Colour colour)
{
    trace([&] { return QStringLiteral("FillColor %1").arg(colourText(colour)); });
    m_fillColor = colour;
}

void Canvas::setFillStyle(FillStyle style)
{
    trace([&] { return QStringLiteral("FillStyle %1").arg(static_cast<int>(style)); });
    m_fillStyle = style;
}

void Canvas::setDrawWidth(int pixels)
{
    trace([&] { return QStringLiteral("DrawWidth %1").arg(pixels); });
    // The trace above shows the width asked for; from here on it is at least 1, which pen() and
    // the margin in drawShape() count on.
    m_drawWidth = std::max(pixels, 1);
}

void Canvas::setDrawStyle(DrawStyle style)
{
    trace([&] { return QStringLiteral("DrawStyle %1").arg(static_cast<int>(style)); });
    m_drawStyle = style;
}

void Canvas::setDrawMode(DrawMode mode)
{
    trace([&] { return QStringLiteral("DrawMode %1").arg(static_cast<int>(mode)); });
    m_drawMode = mode;
}

void Canvas::setFontName(const QString& name)
{
    trace([&] { return QStringLiteral("FontName %1").arg(name); });
    m_font.name = name;
    fontChanged();
}

void Canvas::setFontSize(float points)
{
    trace([&] { return QStringLiteral("FontSize %1").arg(num(points)); });
    m_font.size = points;
    fontChanged();
}

void Canvas::setFontBold(bool on)
{
    trace([&] { return QStringLiteral("FontBold %1").arg(flag(on)); });
    m_font.bold = on;
    // 0 stands for no weight set. Without this an earlier setFontWeight() would stay in the font
    // description beside the new bold flag.
    m_font.weight = 0;
    fontChanged();
}

void Canvas::setFontWeight(int weight)
{
    trace([&] { return QStringLiteral("FontWeight %1").arg(weight); });
    m_font.weight = weight;
    fontChanged();
}

void Canvas::setFontItalic(bool on)
{
    trace([&] { return QStringLiteral("FontItalic %1").arg(flag(on)); });
    m_font.italic = on;
    fontChanged();
}

void Canvas::setFontUnderline(bool on)
{
    trace([&] { return QStringLiteral("FontUnderline %1").arg(flag(on)); });
    m_font.underline = on;
    fontChanged();
}

void Canvas::setFontStrikethru(bool on)
{
    trace([&] { return QStringLiteral("FontStrikethru %1").arg(flag(on)); });
    m_font.strikethru = on;
    fontChanged();
}

void Canvas::setFontTransparent(bool on)
{
    trace([&] { return QStringLiteral("FontTransparent %1").arg(flag(on)); });
    m_fontTransparent = on;
}

void Canvas::cls()
{
    trace([&] { return QStringLiteral("Cls"); });
    clearDevice(deviceColour(m_backColor));
    m_currentX = 0;
    m_currentY = 0;
}

void Canvas::line(double x1, double y1, double x2, double y2, std::optional<Colour> colour)
{
    const Colour c = colour.value_or(m_foreColor);
    trace([&] { return QStringLiteral("Line %1-%2 %3").arg(point(x1, y1), point(x2, y2), penText(c)); });
    drawSegment(x1, y1, x2, y2, c);
}

void Canvas::lineTo(double x, double y, std::optional<Colour> colour)
{
    const Colour c = colour.value_or(m_foreColor);
    trace([&] { return QStringLiteral("Line -%1 %2").arg(point(x, y), penText(c)); });
    // The current point goes in by value, so drawSegment() can move it to the end first and still
    // draw from the old start.
    drawSegment(m_currentX, m_currentY, x, y, c);
}

void Canvas::box(double x1, double y1, double x2, double y2, std::optional<Colour> colour)
{
    const Colour c = colour.value_or(m_foreColor);
    trace([&] {
        return QStringLiteral("Box %1-%2 %3 fill=%4/%5")
            .arg(point(x1, y1), point(x2, y2), penText(c), colourText(m_fillColor))
            .arg(static_cast<int>(m_fillStyle));
    });
    drawBox(x1, y1, x2, y2, c, false);
}

// Pen width and style leave the fill as it is, but the draw mode applies, which is why the trace
// names it.
void Canvas::filledBox(double x1, double y1, double x2, double y2, std::optional<Colour> colour)
{
    const Colour c = colour.value_or(m_foreColor);
    trace([&] {
        return QStringLiteral("FilledBox %1-%2 colour=%3 mode=%4")
            .arg(point(x1, y1), point(x2, y2), colourText(c))
            .arg(static_cast<int>(m_drawMode));
    });
    drawBox(x1, y1, x2, y2, c, true);
}

void Canvas::circle(double x, double y, double radius, std::optional<Colour> colour)
{
    const Colour c = colour.value_or(m_foreColor);
    trace([&] { return QStringLiteral("Circle %1 r=%2 %3").arg(point(x, y), num(radius), penText(c)); });
    drawEllipse(x, y, radius, 1.0, std::nullopt, c);
}

void Canvas::arc(double x, double y, double radius, double start, double end, std::optional<Colour> colour)
{
    const Colour c = colour.value_or(m_foreColor);
    trace([&] {
        return QStringLiteral("Arc %1 r=%2 from=%3 to=%4 %5")
            .arg(point(x, y), num(radius), num(start), num(end), penText(c));
    });
    drawEllipse(x, y, radius, 1.0, std::make_pair(start, end), c);
}

void Canvas::ellipse(double x, double y, double radius, double aspect, std::optional<Colour> colour)
{
    const Colour c = colour.value_or(m_foreColor);
    trace([&] {
        return QStringLiteral("Ellipse %1 r=%2 aspect=%3 %4")
            .arg(point(x, y), num(radius), num(aspect), penText(c));
    });
    drawEllipse(x, y, radius, aspect, std::nullopt, c);
}

void Canvas::print(const QString& text)
{
    printText(text, true);
}

void Canvas::printInline(const QString& text)
{
    printText(text, false);
}

double Canvas::textWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, lineAdvance(line));
    return fromDeviceX(widest);
}

double Canvas::lineAdvance(const QString& line) const
{
    // The width cache belongs to one font at one resolution, so the text alone is enough as its
    // key. Clearing it below leaves this reference valid, since only the hash is emptied.
    const MeasuredFont& measured = measuredFont();
    const auto known = measured.widths.constFind(line);
    if (known != measured.widths.cend())
        return *known;
    // Texts made from changing figures must not gather without end.
    if (measured.widths.size() >= MostWidthsKept)
        measured.widths.clear();
    const double width = measured.metrics.horizontalAdvance(line);
    measured.widths.insert(line, width);
    return width;
}

// Three lines of 20 pixels each make 60 pixels, which is 900 in twips at 96 dpi.
double Canvas::textHeight(const QString& text) const
{
    return fromDeviceY(metrics().height() * static_cast<double>(splitLines(text).size()));
}

void Canvas::paintPicture(const QImage& picture, double x, double y, double w, double h, RasterOp op)
{
    paintPicture(picture, x, y, w, h, picture.rect(), op);
}

void Canvas::paintPicture(const QImage& picture, double x, double y, double w, double h, const QRect& source,
                          RasterOp op)
{
    trace([&] {
        return QStringLiteral("PaintPicture %1x%2 %3 w=%4 h=%5 source=%6,%7,%8,%9 op=%10")
            .arg(picture.width())
            .arg(picture.height())
            .arg(point(x, y), num(w), num(h))
            .arg(source.x())
            .arg(source.y())
            .arg(source.width())
            .arg(source.height())
            .arg(opText(op));
    });
    // Tested after the trace, so the log shows the call even when there is nothing to draw.
    if (picture.isNull())
        return;
    // Both corners are rounded on their own, so pictures laid edge to edge share the same pixel
    // edge. Normalizing means that a negative width or height extends the target to the left or
    // upwards without mirroring the picture.
    const QRectF target = QRectF(toDevice(x, y), toDevice(x + w, y + h)).normalized();
    // Raster operations combine colour bits; a picture's alpha would only get in the way.
    QImage opaque = op == RasterOp::Copy ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // Has to follow the conversion above: greyed() keeps alpha, and after RGB32 that is fully
    // opaque, as the raster operations need.
    if (m_greyscale)
        opaque = greyed(opaque);
    paint(target, pictureMode(op), [target, opaque, source](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, opaque, source);
    });
}

void Canvas::newPage()
{
    trace([&] { return QStringLiteral("NewPage"); });
    m_currentX = 0;
    m_currentY = 0;
    startNewPage();
}

void Canvas::endDoc()
{
    trace([&] { return QStringLiteral("EndDoc"); });
    m_currentX = 0;
    m_currentY = 0;
    endDocument();
}

void Canvas::setOrientation(int orientation)
{
    trace([&] { return QStringLiteral("Orientation %1").arg(orientation); });
    // Any value other than Landscape counts as Portrait, so changeOrientation() sees just these
    // two. The trace keeps the value as given.
    m_orientation = orientation == Landscape ? Landscape : Portrait;
    changeOrientation(m_orientation);
}

QPointF Canvas::toDevice(double x, double y) const
{
    // With 800 pixels for a scale width of 12000, x = 1000 gives 66.67 and is rounded to pixel 67
    // below. A scale of zero puts everything at pixel 0 instead of dividing by zero.
    const double dx = m_scaleWidth == 0 ? 0 : x * m_devicePixels.width() / m_scaleWidth;
    const double dy = m_scaleHeight == 0 ? 0 : y * m_devicePixels.height() / m_scaleHeight;
    // Whole device pixels, as the original's drawing calls took them.
    return {std::round(dx), std::round(dy)};
}

// For lengths, not positions, and left unrounded: drawEllipse() keeps a radius of 66.67 pixels as
// it is.
double Canvas::toDeviceX(double length) const
{
    return m_scaleWidth == 0 ? 0 : length * m_devicePixels.width() / m_scaleWidth;
}

// The way back from measured pixels to scale units. A device without any width gives 0.
double Canvas::fromDeviceX(double pixels) const
{
    return m_devicePixels.width() == 0 ? 0 : pixels * m_scaleWidth / m_devicePixels.width();
}

double Canvas::fromDeviceY(double pixels) const
{
    return m_devicePixels.height() == 0 ? 0 : pixels * m_scaleHeight / m_devicePixels.height();
}

QColor Canvas::deviceColour(Colour colour) const
{
    const QColor colourAsked = ToQColor(colour);
    if (!m_greyscale)
        return colourAsked;
    const int grey = qGray(colourAsked.rgb());
    return QColor(grey, grey, grey, colourAsked.alpha());
}

QPen Canvas::pen(Colour colour) const
{
    QPen result(deviceColour(colour));
    result.setWidth(m_drawWidth);
    result.setStyle(penStyle(m_drawStyle));
    // A thin pen keeps Qt's default square cap, which pixelSpan() requires; changing it here would
    // silently send thin lines back to the slower stroke.
    if (m_drawWidth > 1) {
        result.setCapStyle(Qt::RoundCap);
        result.setJoinStyle(Qt::RoundJoin);
    }
    return result;
}

QBrush Canvas::fillBrush() const
{
    return QBrush(deviceColour(m_fillColor), brushStyle(m_fillStyle));
}

// Invert ignores the pen's colour and flips what is there. With Invert, XorPen or NotXorPen,
// drawing the same shape a second time restores the picture beneath.
QPainter::CompositionMode Canvas::penMode() const
{
    switch (m_drawMode) {
    case DrawMode::Invert:
        return QPainter::RasterOp_NotDestination;
    case DrawMode::XorPen:
        return QPainter::RasterOp_SourceXorDestination;
    case DrawMode::MaskPen:
        return QPainter::RasterOp_SourceAndDestination;
    case DrawMode::NotXorPen:
        return QPainter::RasterOp_NotSourceXorDestination;
    case DrawMode::MergePen:
        return QPainter::RasterOp_SourceOrDestination;
    case DrawMode::CopyPen:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

void Canvas::drawShape(const QRectF& bounds, const PaintFn& fn)
{
    // A stroke lies half outside its outline: width 5 reaches about 2.5 pixels out, and the margin
    // of 6 also covers square caps and rounding. It gives area to the bounds of a level or upright
    // line too, which would otherwise be an empty rectangle.
    const double margin = m_drawWidth + 1.0;
    paint(bounds.adjusted(-margin, -margin, margin, margin), penMode(), fn);
}

void Canvas::drawSegment(double x1, double y1, double x2, double y2, Colour colour)
{
    // Moved before the pen is looked at, so a line in the transparent style still carries the
    // current point to its end.
    m_currentX = x2;
    m_currentY = y2;
    const QPen linePen = pen(colour);
    if (linePen.style() == Qt::NoPen)
        return;
    const QPointF from = toDevice(x1, y1);
    const QPointF to = toDevice(x2, y2);
    drawShape(QRectF(from, to).normalized(), [from, to, linePen](QPainter& painter) {
        painter.setPen(linePen);
        if (const std::optional<QRect> span = pixelSpan(painter, from, to, linePen))
            painter.fillRect(*span, linePen.color());
        else
            painter.drawLine(from, to);
    });
}

void Canvas::drawBox(double x1, double y1, double x2, double y2, Colour colour, bool filled)
{
    m_currentX = x2;
    m_currentY = y2;
    // The corners may come in any order.
    const QRectF corners = QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized();
    if (filled) {
        // Both corners belong to the box.
        const QRectF area = corners.adjusted(0, 0, 1, 1);
        const QColor fill = deviceColour(colour);
        drawShape(area, [area, fill](QPainter& painter) { painter.fillRect(area, fill); });
        return;
    }
    const QPen outline = pen(colour);
    const QBrush inside = fillBrush();
    drawShape(corners, [corners, outline, inside](QPainter& painter) {
        painter.setPen(outline);
        painter.setBrush(inside);
        painter.drawRect(corners);
    });
}

void Canvas::drawEllipse(double x, double y, double radius, double aspect,
                         std::optional<std::pair<double, double>> angles, Colour colour)
{
    m_currentX = x;
    m_currentY = y;
    const QPointF centre = toDevice(x, y);
    // The sign is dropped, since a negative radius or scale width would turn the rectangle inside
    // out.
    const double r = std::abs(toDeviceX(radius));
    // The radius is the longer half-axis either way. With r = 100, an aspect of 2 gives 50 across
    // and 100 down, and an aspect of 0.5 gives 100 across and 50 down.
    const double rx = aspect > 1 ? r / aspect : r;
    const double ry = aspect > 1 ? r : r * aspect;
    const QRectF rect(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const QPen outline = pen(colour);
    const QBrush inside = fillBrush();
    drawShape(rect, [rect, outline, inside, angles](QPainter& painter) {
        painter.setPen(outline);
        painter.setBrush(inside);
        if (!angles) {
            painter.drawEllipse(rect);
            return;
        }
        const double start = std::abs(angles->first);
        const double end = std::abs(angles->second);
        double span = end - start;
        // The arc runs counter-clockwise from start to end, through three o'clock if need be: from
        // 3 pi / 2 to pi / 2 the difference is -pi, and a full turn makes it pi. Equal angles give
        // the whole circle.
        if (span <= 0)
            span += 2 * std::numbers::pi;
        // The signs only choose the pie; the angles themselves were made positive above. One
        // negative angle is enough, and drawPie() then draws both radii and fills the inside,
        // while drawArc() draws the curve alone.
        if (angles->first < 0 || angles->second < 0)
            painter.drawPie(rect, sixteenths(start), sixteenths(span));
        else
            painter.drawArc(rect, sixteenths(start), sixteenths(span));
    });
}

void Canvas::printText(const QString& text, bool newLine)
{
    // The strings go in through a single arg() call, which fills the markers in one pass, so a
    // printed text that itself contains "%2" is logged unchanged.
    trace([&] {
        return QStringLiteral("Print \"%1\" at %2 font=%3/%4%5%6%7 colour=%8%9")
            .arg(text, point(m_currentX, m_currentY), m_font.name, num(m_font.size),
                 m_font.weight > 0 ? QStringLiteral("/W%1").arg(m_font.weight)
                 : m_font.bold    ? QStringLiteral("/B")
                                  : QString(),
                 m_font.italic ? QStringLiteral("/I") : QString(),
                 m_font.underline ? QStringLiteral("/U") : QString(), colourText(m_foreColor),
                 newLine ? QString() : QStringLiteral(" inline"));
    });
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        drawTextLine(lines[i]);
        // A line break inside the text goes to x = 0, not to the x where the text began, even for
        // printInline(). Only the last line of an inline text leaves the current point behind it,
        // on the same height.
        if (newLine || i + 1 < lines.size()) {
            m_currentX = 0;
            m_currentY += fromDeviceY(metrics().height()); // one line's height
        } else {
            m_currentX += textWidth(lines[i]);
        }
    }
}

void Canvas::drawTextLine(const QString& text)
{
    // Text is drawn unclipped from its top-left corner: only an opaque background needs
    // the line's width, and measuring shapes the text once more.
    const double width = m_fontTransparent ? 0 : lineAdvance(text);
    // For transparent text this rectangle has no width and just marks the corner and the line
    // height, so a back end cannot take these bounds as the extent of the ink.
    const QRectF area(toDevice(m_currentX, m_currentY), QSizeF(width, metrics().height()));
    // A copy, because the reference from measuredFont() does not outlive a change to the cache.
    const QFont font = measuredFont().font;
    const QColor ink = deviceColour(m_foreColor);
    const std::optional<QColor> background =
        m_fontTransparent ? std::nullopt : std::optional<QColor>(deviceColour(m_backColor));
    // Text ignores the draw mode, as it did on the original's devices.
    paint(area, QPainter::CompositionMode_SourceOver, [area, font, ink, background, text](QPainter& painter) {
        if (background)
            painter.fillRect(area, *background);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    });
}

// The fonts made so far stay cached. As the lookup waits for the next measurement, setting name,
// size and weight in a row makes one font and not three.
void Canvas::fontChanged()
{
    m_currentFont.reset();
}

// The reference holds only until a call that adds a font or empties the cache, as the vector may
// then move its elements. The current font is kept as an index for the same reason. Being const,
// this changes only the mutable caches.
const Canvas::MeasuredFont& Canvas::measuredFont() const
{
    if (m_currentFont)
        return m_fonts[*m_currentFont];
    const auto known = std::find_if(m_fonts.begin(), m_fonts.end(),
                                    [this](const MeasuredFont& made) { return made.spec == m_font; });
    if (known != m_fonts.end()) {
        m_currentFont = static_cast<std::size_t>(known - m_fonts.begin());
        return *known;
    }
    // Every zoom brings new sizes; a long session must not gather them without end.
    if (m_fonts.size() >= MostFontsKept)
        m_fonts.clear();
    const QFont font = MakeFont(m_font);
    m_fonts.push_back({m_font, font, FontMetrics(font, m_dpiY), {}});
    // Set after the push, so that the index names the new last element, also when the cache was
    // emptied just before.
    m_currentFont = m_fonts.size() - 1;
    return m_fonts.back();
}

QString Canvas::penText(Colour colour) const
{
    return QStringLiteral("colour=%1 width=%2 style=%3 mode=%4")
        .arg(colourText(colour))
        .arg(m_drawWidth)
        .arg(static_cast<int>(m_drawStyle))
        .arg(static_cast<int>(m_drawMode));
}

} // namespace draw
