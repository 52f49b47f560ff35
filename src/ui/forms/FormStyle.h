#pragma once

#include "platform/draw/Colour.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

namespace forms {
class PictureBox;
}

// The program's look for its windows: the gradient background, rounded panels, styled
// text boxes and labels, sunken borders. A window's painted background is its
// persistent image, kept as the window's background brush.

// The platform's three-dimensional edges.
enum class EdgeStyle { Raised = 5, Etched = 6, Bump = 9, Sunken = 10 };

// The gradient from red 102 green 153 blue 204 at the top to red 51 green 102 blue 153.
void PaintFormBackground(QWidget& window);
void PaintPictureBackground(forms::PictureBox& picture);
// Text boxes named "txt..." (any case): light cyan background, black text.
void StyleTextBoxes(QWidget& window);
// A caption whose colour is what it tells, or that reads by a shadow of its own (a legend
// in its line's colour, a white text over its black copy), has this property set true:
// its colour is left as it is.
inline constexpr char OwnCaptionColourProperty[] = "ownCaptionColour";
// Labels named "lbl..." (any case): transparent background, white text where white
// reads on what lies under the label; then every caption is kept readable.
void StyleLabels(QWidget& window);
// Every label, check box and radio button keeps its text colour (its palette's or its
// style sheet's) where it reads on what lies under it, else takes black or white (see
// CaptionContrast.h); a push button likewise on its face; a disabled caption is faded only
// as far as it still reads. Called once the window's background is drawn.
void KeepCaptionsReadable(QWidget& window);
// The mean colour of what the widget stands on: the picture box or the nearest parent
// that paints its own background, under the widget's area.
QColor BackgroundUnder(const QWidget& widget);
// Bold white instruction text over a black copy of itself one pixel lower right, in the
// area; the two labels take the names given.
void AddShadowedText(QWidget& window, const QString& text, const QRect& area, const QString& name,
                     const QString& shadowName, std::optional<double> pointSize = std::nullopt);
// A rounded panel, with a soft shadow and an outline, drawn on the window's background
// where the marker widget stands; the marker is hidden. Without a colour the panel is
// red 240 green 238 blue 224.
void DrawRoundedPanel(QWidget& window, QWidget& shape, std::optional<draw::Colour> colour = std::nullopt);
// A border round the control, drawn by a painter on the control's parent: without a
// style one pixel outside the control, black at the top and left and white at the
// right and bottom, so the control looks sunk into its parent.
void Draw3DBorder(QPainter& onParent, const QWidget& control,
                  std::optional<EdgeStyle> edgeStyle = std::nullopt);
// Copies the container's background under the picture into the picture, so that the
// picture looks transparent.
void CopyBackgroundToPicture(forms::PictureBox& picture, const QWidget& container);

// The window's persistent image at the window's size (a plain fill of its background
// colour when it has none yet) and its replacement.
QImage WindowBackground(const QWidget& window);
void SetWindowBackground(QWidget& window, const QImage& image);
