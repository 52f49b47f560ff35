/*
 * Prints a check list's front and back sides. PrintCopies turns the copies text into a number and
 * either puts all sides into one document, for a target that writes a file, or repeats
 * PrintOneCopy, which makes a document per side. Both go through printDocument, which draws each
 * side's form and then its values.
 */
#include "QuennetPrinting.h"

#include "PageForms.h"
#include "QuennetValues.h"

#include "frame/PrintTarget.h"
#include "frame/Settings.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <memory>
#include <vector>

namespace checklist {

namespace {

constexpr double PaperWidth = 8.5;
constexpr double PaperHeight = 11;
constexpr double ExtraMargin = 0.2;

enum class Side { Front, Back };

void drawSide(Side side, draw::Canvas& paper, clsQNTData& record, const FrontEntries& entries)
{
    const PaperMargins m = PrintedMargins();
    if (side == Side::Front) {
        // The form comes first because it answers the page rectangle in which the values are
        // placed.
        const PageRect page = DrawFront(paper, PaperWidth, PaperHeight, m.top, m.bottom, m.left, m.right);
        DrawFrontValues(paper, page, record, entries);
    } else {
        const PageRect page = DrawBack(paper, PaperWidth, PaperHeight, m.top, m.bottom, m.left, m.right);
        DrawBackValues(paper, page, record);
    }
}

// One document of the sides, a page each; false (after telling the user) when it did
// not start, the user cancelled or the printer failed on any page: then none of it
// is kept.
bool printDocument(const std::vector<Side>& sides, clsQNTData& record, const FrontEntries& entries,
                   const QString& title)
{
    std::unique_ptr<PrintDocument> document = StartPrintDocument(title);
    if (!document)
        return false;
    try {
        for (std::size_t i = 0; i < sides.size() && !document->failed(); ++i) {
            // A break goes between sides, not before the first: four sides take three breaks.
            if (i > 0)
                document->canvas().newPage();
            drawSide(sides[i], document->canvas(), record, entries);
        }
    } catch (const rt::Error&) {
        document->abort();
        ShowPrintFailure(*document);
        return false;
    }
    if (!document->finish()) {
        ShowPrintFailure(*document);
        return false;
    }
    return true;
}

} // namespace

PaperMargins PrintedMargins()
{
    return {TopMargin + ExtraMargin, BottomMargin + ExtraMargin, LeftMargin + ExtraMargin,
            RightMargin + ExtraMargin};
}

bool PrintOneCopy(clsQNTData& record, const FrontEntries& entries, const QString& title)
{
    // The back page is not started when the front fails, but a front already printed stays printed
    // when the back fails.
    return printDocument({Side::Front}, record, entries, title) && printDocument({Side::Back}, record, entries, title);
}

bool PrintCopies(const QString& copies, clsQNTData& record, const FrontEntries& entries, const QString& title)
{
    int n = 0;
    try {
        n = rt::CInt(rt::Variant(copies));
    } catch (const rt::Error&) {
        // A text that is no number counts as 0, and 0 or less prints nothing yet answers true.
        n = 0;
    }
    if (n > 0 && PrintTargetWritesFile()) {
        // Each document would replace the file of the one before.
        std::vector<Side> sides;
        // Two copies give front, back, front, back.
        for (int copy = 0; copy < n; ++copy)
            sides.insert(sides.end(), {Side::Front, Side::Back});
        return printDocument(sides, record, entries, title);
    }
    for (int copy = 0; copy < n; ++copy)
        if (!PrintOneCopy(record, entries, title))
            return false;
    return true;
}

} // namespace checklist
