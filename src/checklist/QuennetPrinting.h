#pragma once

// Printing a check list: on paper each copy is two one-page documents, the front page
// and then the back page, each form with the user's values; a printer that writes a
// file gets every page of every copy in one document.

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

// One copy on the program's printer as two documents; false (after telling the user)
// when a document could not start or the printer failed, and when the user cancelled.
bool PrintOneCopy(clsQNTData& record, const FrontEntries& entries, const QString& title);

// The copies asked for (a text such as the print dialog's), one after the other; stops
// at the first copy that fails. To a file all in one document, kept only when every
// page printed.
bool PrintCopies(const QString& copies, clsQNTData& record, const FrontEntries& entries, const QString& title);

} // namespace checklist
