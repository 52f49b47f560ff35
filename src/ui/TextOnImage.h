#pragma once

#include "platform/draw/Colour.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QString>

// Text on the painters' images, measured on the images themselves (96 dots per inch)
// so that what is measured is what is drawn, whatever the screen. Text is drawn with
// a transparent background.

QFontMetricsF ImageFontMetrics(const QFont& font);
// Width of the text's widest line and height of all its lines, in whole pixels.
int TextWidthOnImage(const QFont& font, const QString& text);
int TextHeightOnImage(const QFont& font, const QString& text);
// The rectangle that the text takes in the box with those flags (Qt::TextWordWrap, ...).
QRect MeasureTextBox(const QFont& font, const QRect& box, int flags, const QString& text);

void DrawTextAt(QImage& image, const QFont& font, draw::Colour colour, QPoint topLeft, const QString& text);
void DrawTextBox(QImage& image, const QFont& font, draw::Colour colour, const QRect& box, int flags,
                 const QString& text);
