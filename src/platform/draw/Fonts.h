#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

namespace draw {

// The screen's resolution everywhere: 96 dots per inch, 15 twips a pixel.
constexpr int ScreenDpi = 96;
constexpr int TwipsPerPixel = 15;
constexpr int TwipsPerInch = 1440;

// The original's font faces map to their installed metric twins; other names pass
// through unchanged. Names compare without regard to case.
QString ResolveFontFamily(const QString& faceName);

struct FontSpec {
    QString name = QStringLiteral("MS Sans Serif");
    float size = 8.25F; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    int weight = 0; // 1 to 1000 when set; 0 leaves it to bold

    bool operator==(const FontSpec&) const = default;
};

QFont MakeFont(const FontSpec& spec);

// The font's metrics in pixels of a device with that resolution. Every canvas measures
// through these, so a page lays out alike on all of them.
QFontMetricsF FontMetrics(const QFont& font, double dpi);
// Width and height of a text line in those pixels.
QSizeF TextExtent(const QFont& font, const QString& text, double dpi);

} // namespace draw
