#pragma once

class ButtonCanvas;
class ButtonLabel;

// The label inside the canvas that gives a painter its text; when there is none, says
// "Problem finding label for: " with the canvas's name and answers nullptr.
ButtonLabel* FindCanvasLabel(ButtonCanvas& pic);
