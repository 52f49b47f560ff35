#pragma once

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

// Cutting texts into lines and pieces.

// Removes the first line and its end (CR LF, LF or a lone CR) from text and returns it;
// a text without a line end is one line and becomes empty.
QString PopLine(QString& text);

// The text in lines of at most width characters, each followed by CR LF: a line
// ends at a CR within the width, else at the last blank within it (a longer word
// is cut); a rest shorter than the width is the last line.
QString WrapText(const QString& text, int width);

// The pieces between separators; only a last empty piece is dropped. An empty
// text or separator gives no pieces.
QStringList SplitText(const QString& separator, const QString& text);

// count values from the pieces of text, each converted by typeCode (an
// rt::VarType number: 2, 3, 4, 5, 6, 7, 11, 14 or 17; other codes keep text; a
// piece that does not convert stays text). Slots without a piece get
// defaultValue; pieces past count are dropped. pieceCount receives the number of
// pieces stored; keepLength shortens the array to them.
rt::VariantArray SplitToTypedArray(const QString& separator, const QString& text, int count,
                                   const rt::Variant& defaultValue, int& pieceCount, int typeCode,
                                   bool keepLength = false);
