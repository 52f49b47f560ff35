#pragma once

#include <QString>

#include <vector>

// A stretch of texts as the library's case-blind text order (SQLite's NOCASE: ASCII
// capitals as small letters, the rest code point by code point) sorts them: from
// `from` up to, not including, `before`.
struct TextRange {
    QString from;
    QString before;
};

// Stretches that together hold every text equal to name without regard to case as
// QString compares it (each character case-folded, accented and other letters too),
// so that a look-up by an index over such texts reads only a few rows. Each stretch
// holds the texts that start with one case variant of the name's opening characters;
// the opening is cut short where its variants would make too many stretches. Empty
// when not even the first character narrows the search: every text may match then.
std::vector<TextRange> CaseBlindRanges(const QString& name);
