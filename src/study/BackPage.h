#pragma once

class QString;
class clsTRS;

// The frame of the Tressel back page, on the study's BackCanvasReg as registered: the
// printed form in green (&H8000), or black with withBlack; "(Prev. Year)" beside the
// return-on-equity caption when that option is on and the debt row is not shown; and
// the zones 6, 7 and 14 to 19. It leaves the canvas's colour and font changed and
// touches no zone but its own. The figures follow through PrintDataOnTRSBack.
void DrawBack(clsTRS& trs, bool withBlack = false);

// The whole page as the printer gets it: DrawBack, then both passes of the figures.
void DrawBackPage(clsTRS& trs, bool withBlack = false);

// Font name, size Int(size * FontScale) and weight (400 regular, 700 bold) of the back
// canvas.
void SetBackFont(clsTRS& trs, const QString& name, float size, int weight);
