#pragma once

#include "clsRectangle.h"

#include <cstdint>

namespace draw {
class Canvas;
}

// Binds a canvas (a screen picture or the printer) to page margins in inches and an
// orientation: the canvas gets a twips scale over its outer size, and the page, taken
// as 8 by 11 inches, yields the drawing rectangle inside the margins and a font scale.
// Page routines lay out in fractions of that rectangle and size fonts as
// Int(points * FontScale).
class clsCanvasRegistration {
public:
    // The drawing-rectangle width (canvas units) at which fonts have their nominal
    // size; the owner sets it before it registers a canvas.
    std::int32_t FontScaleFactor = 0;
    // Drawing width / FontScaleFactor, recomputed on every registration.
    float FontScale = 0;

    // Stores the margins (inches, may be negative), then sets the canvas.
    void RegisterCanvasScaleAndMargins(draw::Canvas* thecanvas, float left, float top, float right,
                                       float bottom);

    // The canvas is not owned. Setting one recomputes everything: rt::Error overflow
    // when the canvas or a margin does not fit 16 bits, division by zero when
    // FontScaleFactor is 0. nullptr only lets the canvas go.
    draw::Canvas* canvas() const { return m_canvas; }
    void setCanvas(draw::Canvas* thecanvas);

    // 1 portrait (the default), anything else landscape; takes effect at the next
    // registration.
    std::int16_t Orientation() const { return m_orientation; }
    void setOrientation(std::int16_t orientation) { m_orientation = orientation; }

    clsRectangle getCanvasRect() const;

    std::int16_t canvasWidth() const { return m_canvasWidth; }
    std::int16_t canvasHeight() const { return m_canvasHeight; }
    std::int16_t leftMarginUnits() const { return m_leftUnits; }
    std::int16_t topMarginUnits() const { return m_topUnits; }
    std::int16_t rightMarginUnits() const { return m_rightUnits; }
    std::int16_t bottomMarginUnits() const { return m_bottomUnits; }
    std::int16_t drawingWidth() const { return m_drawingWidth; }
    std::int16_t drawingHeight() const { return m_drawingHeight; }

private:
    void recompute();

    draw::Canvas* m_canvas = nullptr;
    std::int16_t m_orientation = 1;
    float m_left = 0;
    float m_top = 0;
    float m_right = 0;
    float m_bottom = 0;
    std::int16_t m_canvasWidth = 0;
    std::int16_t m_canvasHeight = 0;
    std::int16_t m_leftUnits = 0;
    std::int16_t m_topUnits = 0;
    std::int16_t m_rightUnits = 0;
    std::int16_t m_bottomUnits = 0;
    std::int16_t m_drawingWidth = 0;
    std::int16_t m_drawingHeight = 0;
};
