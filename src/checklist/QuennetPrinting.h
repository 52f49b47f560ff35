#pragma once

// Printing a check list: each copy is two one-page documents, the front page and then
// the back page, each form with the user's values.

#include "QuennetFigures.h"

#include <QString>

class clsQNTData;

namespace checklist {

// The page's margins on paper, in inches: the program's printer margins and 0.2 more.
struct PaperMargins {
    double top;
    double bottom;
    double left;
    double right;
};
PaperMargins PrintedMargins();

// One copy on the program's printer; false (after telling the user) when a document
// could not start or the printer failed.
bool PrintOneCopy(clsQNTData& record, const FrontEntries& entries, const QString& title);

// The copies asked for (a text such as the print dialog's), one after the other; stops
// at the first copy that fails.
bool PrintCopies(const QString& copies, clsQNTData& record, const FrontEntries& entries, const QString& title);

} // namespace checklist
