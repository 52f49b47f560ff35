#include "QuennetPrinting.h"

#include "PageForms.h"
#include "QuennetValues.h"

#include "frame/PrintTarget.h"
#include "frame/Settings.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <memory>

namespace checklist {

namespace {

constexpr double PaperWidth = 8.5;
constexpr double PaperHeight = 11;
constexpr double ExtraMargin = 0.2;

enum class Side { Front, Back };

bool printPage(Side side, clsQNTData& record, const FrontEntries& entries, const QString& title)
{
    std::unique_ptr<PrintDocument> document = StartPrintDocument(title);
    if (!document) {
        ShowPrintFailure();
        return false;
    }
    draw::Canvas& paper = document->canvas();
    const PaperMargins m = PrintedMargins();
    try {
        if (side == Side::Front) {
            const PageRect page = DrawFront(paper, PaperWidth, PaperHeight, m.top, m.bottom, m.left, m.right);
            DrawFrontValues(paper, page, record, entries);
        } else {
            const PageRect page = DrawBack(paper, PaperWidth, PaperHeight, m.top, m.bottom, m.left, m.right);
            DrawBackValues(paper, page, record);
        }
    } catch (const rt::Error&) {
        document->abort();
        ShowPrintFailure();
        return false;
    }
    if (!document->finish()) {
        ShowPrintFailure();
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
    return printPage(Side::Front, record, entries, title) && printPage(Side::Back, record, entries, title);
}

bool PrintCopies(const QString& copies, clsQNTData& record, const FrontEntries& entries, const QString& title)
{
    int n = 0;
    try {
        n = rt::CInt(rt::Variant(copies));
    } catch (const rt::Error&) {
        n = 0;
    }
    for (int copy = 0; copy < n; ++copy)
        if (!PrintOneCopy(record, entries, title))
            return false;
    return true;
}

} // namespace checklist
