#pragma once

#include <QString>

namespace rt {

// A text for a one-line place (a name, a ticker, a grid cell, a caption) without its
// control characters (codes below 32, and 127): a NUL would cut it where it is shown and
// looked up, a TAB move the cells after it, a CR or LF break the line.
QString OneLineText(const QString& text);

} // namespace rt
