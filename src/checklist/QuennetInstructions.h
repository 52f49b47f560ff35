#pragma once

// The instructions beside each of the check list's fourteen steps: what to enter, where
// to find it, and what the figures worked out so far say. Built as a small document of
// paragraphs with emphasis and tab stops, then put into the window's rich-text box.

#include "QuennetFigures.h"

#include <QFont>
#include <QString>

#include <vector>

class QTextDocument;

namespace checklist {

enum class Emphasis { Bold, Italic, Underline };

// Emphasis over characters of the whole text, whose paragraphs are joined by one
// separator character each, as a rich-text document counts its positions.
struct EmphasisSpan {
    qsizetype start;
    qsizetype length;
    Emphasis kind;

    friend bool operator==(const EmphasisSpan&, const EmphasisSpan&) = default;
};

struct InstructionParagraph {
    QString text;
    std::vector<double> tabStops; // from the paragraph's left edge, in the box's units
};

struct InstructionText {
    std::vector<InstructionParagraph> paragraphs;
    std::vector<EmphasisSpan> spans;
    double indent = 0; // left and right, in the box's units

    // The paragraphs joined by "\n".
    QString text() const;
};

// What a step's instructions draw on besides the record: the window's averages.
struct InstructionFigures {
    float A1 = 0;
    float A2 = 0;
    float A3 = 0;
    float A4 = 0;

    static InstructionFigures from(const FrontFigures& figures)
    {
        return {figures.A1(), figures.A2(), figures.A3(), figures.A4()};
    }
};

// The instruction box's type, in one place: the tab stops are worked out in it.
QFont InstructionFont();

// The instructions of a step (1 to 14) for a box of the width, with text widths from the
// measure (in the box's type and units); a step outside 1 to 14 has none.
InstructionText BuildInstructions(int step, const clsQNTData& record, const InstructionFigures& figures,
                                  double width, const TextMeasure& measure);

// Replaces the document's whole content by the instructions; the caret goes to the start.
void RenderInstructions(const InstructionText& instructions, QTextDocument& document);

} // namespace checklist
