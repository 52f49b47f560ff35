/*
 * Checks the colours chosen for a status and the box that DrawStatusBox draws with them. The
 * recording canvas keeps its calls as text, so a box is compared as one line with its corners,
 * colour, width and modes. Whether it is drawn depends on the status, on the canvas being a screen
 * or a printer page, and on the global ShowHighlighter, which each case sets and puts back.
 */
#include "ui/StatusBoxes.h"

#include "frame/Settings.h"
#include "platform/draw/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// Holds the global setting for one scope. The destructor restores it even when an ASSERT leaves
// the test early; copying is ruled out because each copy would restore it too.
class HighlighterSetting {
public:
    explicit HighlighterSetting(bool on) : m_saved(ShowHighlighter) { ShowHighlighter = on; }
    ~HighlighterSetting() { ShowHighlighter = m_saved; }
    HighlighterSetting(const HighlighterSetting&) = delete;
    HighlighterSetting& operator=(const HighlighterSetting&) = delete;

private:
    bool m_saved;
};

// Matches the notation of the recorded calls: 0xC000 becomes &HC000, without leading zeros.
QString hex(draw::Colour colour)
{
    return QStringLiteral("&H") + QString::number(colour, 16).toUpper();
}

} // namespace

TEST(StatusColours, CellBackgroundsAndHighlights)
{
    struct Case {
        std::int16_t status;
        draw::Colour back;
        draw::Colour line;
    };
    const Case cases[] = {
        {0, 0x80FF80, 0xC000},         {1, 0xFFFFFF, 0xFFFF},          {2, 0x000000, 0xFF80FF},
        {9, draw::ButtonFace, 0xFF00}, {10, draw::ButtonFace, 0xFF00}, {11, 0xFFFFFF, 0xFF00},
        {99, 0xFFFFFF, 0xFF80FF},      {5, 0x000000, 0xFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(StatusBackColor(c.status), c.back);
        EXPECT_EQ(StatusLineColor(c.status), c.line);
    }
}

TEST(DrawStatusBox, DrawsAThreePixelBoxOnlyOnScreenWithTheHighlighterOn)
{
    struct Case {
        std::int16_t status;
        bool highlighter;
        bool printer;
        bool drawn;
    };
    // Status 2 has a line colour in the table above, yet it gets no box.
    const Case cases[] = {
        {0, true, false, true},  {99, true, false, true},  {5, true, false, true},
        {2, true, false, false}, {0, false, false, false}, {0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.status << " highlighter " << c.highlighter << " printer " << c.printer);
        const HighlighterSetting setting(c.highlighter);
        draw::RecordingCanvas canvas = c.printer ? draw::RecordingCanvas(draw::RecordingCanvas::PrinterPage{})
                                                 : draw::RecordingCanvas(QSize(400, 400));
        canvas.setFillStyle(draw::FillStyle::Solid);
        // Forgets the setFillStyle call, so that a case without a box can demand an empty list.
        canvas.clearCalls();
        DrawStatusBox(canvas, StatusBoxRecord{10, 20, 300, 400, c.status, 0});
        const QStringList boxes = canvas.calls(QStringLiteral("Box"));
        if (!c.drawn) {
            EXPECT_TRUE(canvas.calls().isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0],
                  QStringLiteral("Box (10, 20)-(300, 400) colour=%1 width=3 style=0 mode=13 fill=&H0/1")
                      .arg(hex(StatusLineColor(c.status))));
        // The width of 3 must not stay on the canvas, and the solid fill set above has to be back
        // for the caller's next drawing.
        EXPECT_EQ(canvas.drawWidth(), 1);
        EXPECT_EQ(canvas.fillStyle(), draw::FillStyle::Solid);
    }
}
