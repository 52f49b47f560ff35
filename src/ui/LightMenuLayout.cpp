/*
 * Assigns each button its rectangle in one pass, where every left edge depends on the button
 * before.
 */
#include "LightMenuLayout.h"

#include "platform/runtime/Convert.h"

namespace {

std::int16_t sixteenBits(double value)
{
    return rt::CInt(rt::Variant(value));
}

double buttonWidth(const LightMenuButton& button, int margins, const CaptionWidth& captionWidth)
{
    // Tested before visibility, so a hidden spacer keeps its width.
    if (button.fixedWidthFlag)
        return button.fixedWidth;
    if (!button.visible)
        return 0;
    return captionWidth(button) + 2 * margins;
}

} // namespace

void LayOutLightMenu(std::vector<LightMenuButton>& buttons, int barHeight, int margins,
                     const CaptionWidth& captionWidth)
{
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        LightMenuButton& button = buttons[i];
        // Both edges belong to a button: with a width of 50 the first spans 0 to 50 and the next
        // starts at 51.
        button.left = i == 1 ? std::int16_t{0} : sixteenBits(buttons[i - 1].right + 1);
        button.right = sixteenBits(button.left + buttonWidth(button, margins, captionWidth));
        button.top = 0;
        button.bottom = sixteenBits(barHeight);
    }
}
