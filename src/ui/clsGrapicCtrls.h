#pragma once

#include "LabelPainter.h"

class clsCtrlBitmaps;

// A graphic check box or radio button: a glyph from the shared sheets of
// clsCtrlBitmaps and the label's text beside it, word-wrapped. Holders toggle it
// through click and clear the other members of a radio group themselves.
class clsGrapicCtrls : public LabelPainter {
public:
    clsGrapicCtrls();

    // Type 1 check box or 2 radio button, scheme 1 or 2, from the program-wide
    // pictures (or the given ones); called once, before the canvas is attached.
    void InitializeTypeAndScheme(int iType, int iScheme);
    void InitializeTypeAndScheme(const clsCtrlBitmaps& bitmaps, int iType, int iScheme);

    bool Value() const { return m_value; }
    // The holder repaints with show.
    void setValue(bool on);
    void click();

    // x of a cell in the sheet; which 0 the picture, 1 the mask.
    int spritexFromState(std::int32_t state, int which) const;

protected:
    StateImages buildImages() override;

private:
    struct TextLook;
    int fitHeight(const QFont& font);
    QImage buildImage(std::int32_t state, const TextLook& look, const QRect& textBox, int glyphTop) const;

    QImage m_sheet;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
    bool m_value = false;
    bool m_sized = false;
};
