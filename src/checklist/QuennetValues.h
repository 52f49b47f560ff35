#pragma once

// The user's values drawn over the two check-list page forms, on the screen and on the
// printer. Each routine draws within the page rectangle that the form drawing of the
// same target answered, so a screen page never keeps a printer's scale.

#include "PageForms.h"
#include "QuennetFigures.h"

class clsQNTData;

namespace draw {
class Canvas;
}

namespace checklist {

// The front page's values; works the figures out from the entries as they are now
// (writing the record's results, as ComputeFrontFigures does) and answers them.
FrontFigures DrawFrontValues(draw::Canvas& target, const PageRect& page, clsQNTData& record,
                             const FrontEntries& entries);

// The back page's values; on the printer also the footer with today's date and time.
void DrawBackValues(draw::Canvas& target, const PageRect& page, const clsQNTData& record);

} // namespace checklist
