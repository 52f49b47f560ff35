/*
 * Paints window backgrounds and fits text boxes, captions, panels and borders to them. A window's
 * background lives as an image in its palette's Window brush: WindowBackground reads it, callers
 * draw on the copy, and SetWindowBackground puts it back. The caption functions measure that
 * picture through BackgroundUnder, so gradient and panels must be in place before StyleLabels or
 * KeepCaptionsReadable runs. The window should have its final size by then too, as the gradient is
 * made for the size it has at the call.
 */
#include "FormStyle.h"

#include "ui/AntiAliasCircles.h"
#include "ui/CaptionContrast.h"
#include "ui/GDI.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/forms/PictureBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>
#include <qdrawutil.h>

namespace {

constexpr draw::Colour GradientTop = draw::Rgb(102, 153, 204);
constexpr draw::Colour GradientBottom = draw::Rgb(51, 102, 153);
constexpr draw::Colour TextBoxBackground = static_cast<draw::Colour>(0xFFFFC0);
constexpr draw::Colour PanelColour = draw::Rgb(240, 238, 224);
constexpr draw::Colour PanelOutline = draw::Rgb(128, 128, 128);

bool namedWith(const QWidget& widget, const QString& prefix)
{
    return widget.objectName().startsWith(prefix, Qt::CaseInsensitive);
}

bool isTextBox(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget);
}

QRect rectIn(const QWidget& ancestor, const QWidget& widget)
{
    // The widget must lie inside the ancestor, at whatever depth: one at (10, 20) in a frame at
    // (100, 50) of the window comes out at (110, 70).
    return {widget.mapTo(&ancestor, QPoint(0, 0)), widget.size()};
}

void drawPanel(QImage& image, const QRect& area, draw::Colour colour)
{
    // Drawn from the bottom up: the faint black shadow over the whole area, the face two pixels
    // inside it, then the outline over the face's edge.
    DrawAARoundRect(image, area.x(), area.y(), area.width(), area.height(), 25, 2, 0.2F, draw::Black);
    {
        // The inner block ends this painter before DrawAARoundRect writes to the same image again.
        QPainter painter(&image);
        QPainterPath face;
        face.addRoundedRect(QRectF(area.x() + 2, area.y() + 2, area.width() - 4, area.height() - 4), 12.5,
                            12.5);
        painter.fillPath(face, draw::ToQColor(colour));
    }
    DrawAARoundRect(image, area.x() + 1, area.y() + 1, area.width() - 3, area.height() - 3, 15, 2, 1.0F,
                    PanelOutline);
}

} // namespace

QImage WindowBackground(const QWidget& window)
{
    const QBrush brush = window.palette().brush(QPalette::Window);
    const QImage current = brush.textureImage();
    // An image that fits the window is used as it stands. Otherwise a new one is filled with the
    // brush's colour and the old picture goes in at the top left, so a window widened from 400 to
    // 500 pixels gets a plain strip of 100 at the right.
    if (!current.isNull() && current.size() == window.size())
        return current.convertToFormat(QImage::Format_RGB32);
    // At least one pixel each way, because an image of size zero is null and cannot be painted on.
    QImage image(window.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(brush.color());
    if (!current.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, current);
    }
    return image;
}

void SetWindowBackground(QWidget& window, const QImage& image)
{
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(image));
    window.setPalette(palette);
    // A child widget does not paint its Window brush without this flag, and BackgroundUnder looks
    // for the flag to find out who paints.
    window.setAutoFillBackground(true);
    window.update();
}

void PaintFormBackground(QWidget& window)
{
    draw::ImageCanvas canvas(window.width(), window.height());
    FillVerticalGradient(canvas, GradientTop, GradientBottom);
    SetWindowBackground(window, canvas.image());
}

void PaintPictureBackground(forms::PictureBox& picture)
{
    FillVerticalGradient(picture.canvas(), GradientTop, GradientBottom);
    picture.update();
}

void StyleTextBoxes(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Both the type and the name must fit, so a text box with another name keeps its own
        // colours. The search covers nested children too.
        if (!isTextBox(*child) || !namedWith(*child, QStringLiteral("txt")))
            continue;
        QPalette palette = child->palette();
        palette.setColor(QPalette::Base, draw::ToQColor(TextBoxBackground));
        palette.setColor(QPalette::Text, Qt::black);
        child->setPalette(palette);
    }
}

QColor BackgroundUnder(const QWidget& widget)
{
    // The area starts in the parent's coordinates and is shifted by each parent's position on the
    // way up. A widget at (5, 5) in an unpainted frame at (20, 30) is measured at (25, 35) in the
    // window.
    QRect area(widget.pos(), widget.size());
    for (QWidget* under = widget.parentWidget(); under; area.translate(under->pos()), under = under->parentWidget()) {
        if (auto* picture = qobject_cast<forms::PictureBox*>(under))
            return MeanColour(picture->canvas().image(), area);
        // A window ends the climb even without the flag, since nothing of the program's lies
        // behind it.
        if (under->autoFillBackground() || under->isWindow()) {
            const QBrush brush = under->palette().brush(under->backgroundRole());
            const QImage texture = brush.textureImage();
            return texture.isNull() ? brush.color() : MeanColour(texture, area);
        }
    }
    // Reached only for a widget without a parent, which stands on its own background.
    return widget.palette().color(widget.backgroundRole());
}

void StyleLabels(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!namedWith(*label, QStringLiteral("lbl")))
            continue;
        label->setAutoFillBackground(false);
        QPalette palette = label->palette();
        // White is only the wish; the call at the end replaces it on labels where it would not
        // read.
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
    // Runs once for the whole window, so it also covers captions whose names do not start with
    // "lbl".
    KeepCaptionsReadable(window);
}

namespace {

// The role's colour where it reads on the background, else black or white; the disabled
// colour faded from it only as far as it still reads.
void keepReadable(QWidget& widget, QPalette::ColorRole role, const QColor& background)
{
    // A style sheet's colour overrides the palette, so the change has to go into the sheet. A
    // sheet with selector blocks is left alone, as a bare declaration cannot follow a block.
    if (!widget.styleSheet().isEmpty()) {
        // A colour given by the style sheet (a list of declarations): a later one wins.
        if (widget.styleSheet().contains(QLatin1Char('{')))
            return;
        // Polishing applies the style sheet, so that the palette read next holds the colour it
        // gives.
        widget.ensurePolished();
        const QColor given = widget.palette().color(QPalette::Active, role);
        const QColor readable = draw::ToQColor(ReadableCaptionColour(draw::FromQColor(given), background));
        // A colour that reads leaves the sheet untouched, so repeated calls do not make it grow.
        if (readable == given)
            return;
        QString sheet = widget.styleSheet().trimmed();
        if (!sheet.endsWith(QLatin1Char(';')))
            sheet += QLatin1Char(';');
        // A sheet "font-weight: bold" that needs black ends as "font-weight: bold; color:
        // #000000;".
        widget.setStyleSheet(sheet + QStringLiteral(" color: %1;").arg(readable.name()));
        return;
    }
    QPalette palette = widget.palette();
    const draw::Colour enabled =
        ReadableCaptionColour(draw::FromQColor(palette.color(QPalette::Active, role)), background);
    // Both groups get the same colour, so captions do not change when the window loses the focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, draw::ToQColor(enabled));
    // Derived from the colour just chosen, not from the palette's old disabled one, which may have
    // suited another background.
    palette.setColor(QPalette::Disabled, role, draw::ToQColor(DisabledCaptionColour(enabled, background)));
    widget.setPalette(palette);
}

} // namespace

void KeepCaptionsReadable(QWidget& window)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->property(OwnCaptionColourProperty).toBool())
            continue;
        if (qobject_cast<QPushButton*>(widget)) {
            // A push button's text stands on its own face, so what lies under the button does not
            // matter.
            keepReadable(*widget, QPalette::ButtonText, widget->palette().color(QPalette::Button));
            continue;
        }
        const bool caption = qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) ||
                             qobject_cast<QRadioButton*>(widget);
        if (!caption)
            continue;
        // A caption that fills its own background is judged against that fill, the others against
        // what shows through from below.
        const QColor background = widget->autoFillBackground() ? widget->palette().color(widget->backgroundRole())
                                                               : BackgroundUnder(*widget);
        keepReadable(*widget, QPalette::WindowText, background);
    }
}

void DrawRoundedPanel(QWidget& window, QWidget& shape, std::optional<draw::Colour> colour)
{
    // Starts from the present background, so several panels add up, and a panel drawn later covers
    // an earlier one where they overlap.
    QImage image = WindowBackground(window);
    drawPanel(image, rectIn(window, shape), colour.value_or(PanelColour));
    shape.hide();
    SetWindowBackground(window, image);
}

void Draw3DBorder(QPainter& onParent, const QWidget& control, std::optional<EdgeStyle> edgeStyle)
{
    // The geometry is in the parent's coordinates, the same ones the painter on the parent uses.
    const QRect area = control.geometry();
    if (edgeStyle) {
        const QPalette palette = control.palette();
        switch (*edgeStyle) {
        case EdgeStyle::Raised:
            qDrawWinPanel(&onParent, area, palette, false);
            break;
        case EdgeStyle::Sunken:
            qDrawWinPanel(&onParent, area, palette, true);
            break;
        case EdgeStyle::Etched:
            // A sunken line makes the etched groove; the same call with false raises it into the
            // bump.
            qDrawShadeRect(&onParent, area, palette, true);
            break;
        case EdgeStyle::Bump:
            qDrawShadeRect(&onParent, area, palette, false);
            break;
        }
        return;
    }
    // A control of 100 by 20 at (10, 10) gets lines from (9, 9) to (110, 30), which the control
    // itself does not cover.
    const QRect outside = area.adjusted(-1, -1, 1, 1);
    onParent.save();
    // Clockwise from the top-left corner; where two edges meet, the later one shows.
    onParent.setPen(Qt::black);
    onParent.drawLine(outside.topLeft(), outside.topRight());
    onParent.setPen(Qt::white);
    onParent.drawLine(outside.topRight(), outside.bottomRight());
    onParent.drawLine(outside.bottomRight(), outside.bottomLeft());
    onParent.setPen(Qt::black);
    onParent.drawLine(outside.bottomLeft(), outside.topLeft());
    onParent.restore();
}

void CopyBackgroundToPicture(forms::PictureBox& picture, const QWidget& container)
{
    draw::ImageCanvas& canvas = picture.canvas();
    const draw::Canvas::Scale saved = canvas.scale();
    // The box may be using another scale. Pixels are set for this one copy, so that the widget
    // sizes fit, and the caller's scale is put back afterwards.
    canvas.setScaleMode(draw::ScaleMode::Pixels);
    // Takes just the part of the container's image that lies under the picture, which must
    // therefore be inside the container.
    canvas.paintPicture(WindowBackground(container), 0, 0, picture.width(), picture.height(),
                        rectIn(container, picture));
    canvas.restoreScale(saved);
    picture.update();
}

void AddShadowedText(QWidget& window, const QString& text, const QRect& area, const QString& name,
                     const QString& shadowName, std::optional<double> pointSize)
{
    // The shadow is made first because later siblings lie on top, which puts the white text over
    // its black copy.
    for (const bool shadow : {true, false}) {
        auto* label = new QLabel(text, &window);
        label->setObjectName(shadow ? shadowName : name);
        label->setWordWrap(true);
        QFont font = label->font();
        font.setBold(true);
        if (pointSize)
            font.setPointSizeF(*pointSize);
        label->setFont(font);
        label->setStyleSheet(shadow ? QStringLiteral("color: black;") : QStringLiteral("color: white;"));
        // Without this, KeepCaptionsReadable would judge each label against the background alone
        // and could turn the white text and its shadow into the same colour.
        label->setProperty(OwnCaptionColourProperty, true);
        // Both labels have the same size, so the text wraps at the same words and the shadow stays
        // one pixel off throughout.
        label->setGeometry(shadow ? area.translated(1, 1) : area);
    }
}
