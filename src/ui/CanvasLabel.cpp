/*
 * Looks up the label of a canvas and reports a miss by message before returning nullptr.
 */
#include "CanvasLabel.h"

#include "ButtonCanvas.h"

#include "frame/MessageService.h"

ButtonLabel* FindCanvasLabel(ButtonCanvas& pic)
{
    ButtonLabel* label = pic.findLabel();
    if (!label)
        ShowMessage(QStringLiteral("Problem finding label for: ") + pic.name(), MessageButtons::OK);
    return label;
}
