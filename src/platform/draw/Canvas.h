#pragma once

#include "Colour.h"
#include "Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace draw {

// Numbered as the original's picture boxes numbered them.
enum class ScaleMode { User = 0, Twips = 1, Pixels = 3 };
enum class FillStyle {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7
};
enum class DrawStyle {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Transparent = 5,
    InsideSolid = 6
};
// How the pen combines with what is already drawn.
enum class DrawMode { Invert = 6, XorPen = 7, MaskPen = 9, NotXorPen = 10, CopyPen = 13, MergePen = 15 };
// How a pasted picture combines with what is already drawn.
enum class RasterOp { Copy, And, Xor, Or };

// Orientation of a printed page.
constexpr int Portrait = 1;
constexpr int Landscape = 2;

// A drawing surface with the semantics of the original's picture box and printer:
// a scale (twips, pixels or a user scale set through the scale width and height), a
// current point, a pen, a fill and a font. Coordinates are in scale units; pen widths
// are in device pixels, so a pen of width 1 is finer on a printer than on the screen.
// One drawing routine serves every back end; isPrinter() tells it where it draws.
class Canvas {
public:
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    virtual bool isPrinter() const = 0;

    // Outer size in twips (a printer: the whole sheet, although it draws on the
    // printable area only).
    double width() const { return m_outerTwips.width(); }
    double height() const { return m_outerTwips.height(); }
    // One device pixel in twips.
    double twipsPerPixelX() const { return TwipsPerInch / m_dpiX; }
    double twipsPerPixelY() const { return TwipsPerInch / m_dpiY; }

    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode);
    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }
    // Either one sets a user scale.
    void setScaleWidth(double units);
    void setScaleHeight(double units);
    // The whole scale, to put back after drawing in another one.
    struct Scale {
        ScaleMode mode;
        double width;
        double height;
    };
    Scale scale() const { return {m_scaleMode, m_scaleWidth, m_scaleHeight}; }
    void restoreScale(const Scale& scale);

    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x);
    void setCurrentY(double y);

    Colour foreColor() const { return m_foreColor; }
    void setForeColor(Colour colour);
    Colour backColor() const { return m_backColor; }
    // As on a picture box, a new back colour clears the surface.
    void setBackColor(Colour colour);
    Colour fillColor() const { return m_fillColor; }
    void setFillColor(Colour colour);
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style);
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels); // at least 1
    DrawStyle drawStyle() const { return m_drawStyle; }
    void setDrawStyle(DrawStyle style);
    DrawMode drawMode() const { return m_drawMode; }
    void setDrawMode(DrawMode mode);

    const FontSpec& font() const { return m_font; }
    QString fontName() const { return m_font.name; }
    void setFontName(const QString& name);
    float fontSize() const { return m_font.size; }
    void setFontSize(float points);
    bool fontBold() const { return m_font.bold; }
    void setFontBold(bool on);
    // A weight between the named ones (1 to 1000); setting bold forgets it.
    int fontWeight() const { return m_font.weight; }
    void setFontWeight(int weight);
    bool fontItalic() const { return m_font.italic; }
    void setFontItalic(bool on);
    bool fontUnderline() const { return m_font.underline; }
    void setFontUnderline(bool on);
    bool fontStrikethru() const { return m_font.strikethru; }
    void setFontStrikethru(bool on);
    // Transparent text (the default) leaves the background between the letters.
    bool fontTransparent() const { return m_fontTransparent; }
    // Every colour drawn from now on as its grey, pictures too (a printer set to print
    // in grey).
    void setGreyscale(bool grey) { m_greyscale = grey; }
    void setFontTransparent(bool on);

    // Clears to the back colour and puts the current point at 0, 0.
    void cls();
    // Lines end with the current point at their end; without a colour they take the fore colour.
    void line(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {});
    void lineTo(double x, double y, std::optional<Colour> colour = {});
    // Outline in the colour, the inside in the fill colour and style.
    void box(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {});
    // Solid in the colour, whatever the fill style.
    void filledBox(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {});
    // Circles leave the current point at their centre. The radius is in horizontal units.
    void circle(double x, double y, double radius, std::optional<Colour> colour = {});
    // Angles in radians, counter-clockwise from three o'clock; a negative angle also
    // draws the radius to that end, as a pie.
    void arc(double x, double y, double radius, double start, double end, std::optional<Colour> colour = {});
    // aspect = height / width; above 1 the radius is the vertical one.
    void ellipse(double x, double y, double radius, double aspect, std::optional<Colour> colour = {});

    // Text with its top-left corner at the current point, in the fore colour. print()
    // then moves to the start of the next line; printInline() stays behind the text.
    void print(const QString& text);
    void printInline(const QString& text);
    double textWidth(const QString& text) const;  // the widest line
    double textHeight(const QString& text) const; // all lines

    // The picture (or its source rectangle, in picture pixels) stretched into the
    // rectangle x, y, w, h.
    void paintPicture(const QImage& picture, double x, double y, double w, double h,
                      RasterOp op = RasterOp::Copy);
    void paintPicture(const QImage& picture, double x, double y, double w, double h, const QRect& source,
                      RasterOp op = RasterOp::Copy);

    // Pages: nothing on a screen canvas. A new page directly before the end of the
    // document prints no blank sheet.
    void newPage();
    void endDoc();
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);

    // Every call from here on is also written to the log (not owned; nullptr stops).
    void setCallLog(QStringList* log) { m_log = log; }

protected:
    using PaintFn = std::function<void(QPainter&)>;

    Canvas(QSize devicePixels, QSizeF outerTwips, double dpiX, double dpiY);

    // The device changed size: a twips or pixel scale follows it, a user scale stays.
    void setDevice(QSize devicePixels, QSizeF outerTwips, double dpiX, double dpiY);
    QSize devicePixels() const { return m_devicePixels; }
    double dpiX() const { return m_dpiX; }
    double dpiY() const { return m_dpiY; }

    // Back ends: run the painting (in device pixels) within the bounds, combined with
    // what is there by the mode.
    virtual void paint(const QRectF& bounds, QPainter::CompositionMode mode, const PaintFn& fn) = 0;
    virtual void clearDevice(const QColor& colour) = 0;
    virtual void startNewPage() {}
    virtual void endDocument() {}
    virtual void changeOrientation(int /*orientation*/) {}

private:
    QPointF toDevice(double x, double y) const;
    double toDeviceX(double length) const;
    double fromDeviceX(double pixels) const;
    double fromDeviceY(double pixels) const;
    void resetScale();
    QColor deviceColour(Colour colour) const;
    QPen pen(Colour colour) const;
    QBrush fillBrush() const;
    QPainter::CompositionMode penMode() const;
    void drawShape(const QRectF& bounds, const PaintFn& fn);
    void drawSegment(double x1, double y1, double x2, double y2, Colour colour);
    void drawBox(double x1, double y1, double x2, double y2, Colour colour, bool filled);
    void drawEllipse(double x, double y, double radius, double aspect,
                     std::optional<std::pair<double, double>> angles, Colour colour);
    void printText(const QString& text, bool newLine);
    void drawTextLine(const QString& text);
    // A font of the page with its metrics in device pixels.
    struct MeasuredFont {
        FontSpec spec;
        QFont font;
        QFontMetricsF metrics;
        // A page measures the same labels on every drawing; shaping a text costs more
        // than looking its width up.
        mutable QHash<QString, double> widths;
    };
    void fontChanged();
    // The current font, made once for every font the canvas meets at its resolution:
    // making a font and its metrics costs more than drawing a line of text with them.
    const MeasuredFont& measuredFont() const;
    const QFontMetricsF& metrics() const { return measuredFont().metrics; }
    // The advance of one line of text in device pixels.
    double lineAdvance(const QString& line) const;
    // The call's text is built only when a log listens: building it costs more than
    // most drawing does.
    template <typename Describe> void trace(Describe&& describe)
    {
        if (m_log)
            m_log->append(describe());
    }
    QString penText(Colour colour) const;

    QSize m_devicePixels;
    QSizeF m_outerTwips;
    double m_dpiX;
    double m_dpiY;
    ScaleMode m_scaleMode = ScaleMode::Twips;
    double m_scaleWidth = 0;
    double m_scaleHeight = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    Colour m_foreColor = Black;
    Colour m_backColor = White;
    Colour m_fillColor = Black;
    FillStyle m_fillStyle = FillStyle::Transparent;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = DrawStyle::Solid;
    DrawMode m_drawMode = DrawMode::CopyPen;
    FontSpec m_font;
    mutable std::vector<MeasuredFont> m_fonts;
    mutable std::optional<std::size_t> m_currentFont; // in m_fonts
    bool m_fontTransparent = true;
    bool m_greyscale = false;
    int m_orientation = Portrait;
    QStringList* m_log = nullptr;
};

} // namespace draw
