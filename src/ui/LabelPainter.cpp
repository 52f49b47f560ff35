/*
 * Paints a control from a label that it hides, using four cached state images. The setters only
 * mark the images as outdated; show() builds them again at most once per call and hands them to
 * the base class to display.
 */
#include "LabelPainter.h"

#include "CanvasLabel.h"

LabelPainter::LabelPainter(draw::Colour disabledText) : m_disabledText(disabledText)
{
}

LabelPainter::LabelPainter(clsMouseTracker& sharedTracker, draw::Colour disabledText)
    : ButtonPainter(sharedTracker), m_disabledText(disabledText)
{
}

void LabelPainter::setCanvas(ButtonCanvas* pic)
{
    attach(pic);
    m_label = pic ? FindCanvasLabel(*pic) : nullptr;
    if (m_label) {
        m_label->hide();
        // Replaces a normal colour set earlier, so a different one has to be set after the canvas.
        m_normalText = m_label->textColor();
    }
    markForRebuild();
}

void LabelPainter::terminate()
{
    ButtonPainter::terminate();
    // Without the label, show() does nothing and Caption() is empty.
    m_label = nullptr;
}

void LabelPainter::show()
{
    if (!canvas() || !m_label)
        return;
    // A null first image also forces a build, whatever the mark says.
    if (m_rebuild || m_images[0].isNull()) {
        m_images = buildImages();
        m_rebuild = false;
    }
    display(m_images);
}

QString LabelPainter::Caption() const
{
    return m_label ? m_label->caption() : QString();
}

void LabelPainter::setCaption(const QString& newCaption)
{
    if (!m_label)
        return;
    m_label->setCaption(newCaption);
    markForRebuild();
}

void LabelPainter::setEnabled(bool on)
{
    // Marked ahead of the base call, so that a show during it would already build new images.
    markForRebuild();
    if (!on)
        stopTracking();
    ButtonPainter::setEnabled(on);
}

void LabelPainter::setNormalTextColor(draw::Colour colour)
{
    m_normalText = colour;
    markForRebuild();
}

void LabelPainter::setOverTextColor(draw::Colour colour)
{
    m_overText = colour;
    markForRebuild();
}

void LabelPainter::setDisabledTextColor(draw::Colour colour)
{
    m_disabledText = colour;
    markForRebuild();
}
