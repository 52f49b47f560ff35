/*
 * Draws one sample page through the draw::Canvas interface and checks that the result does not
 * depend on the canvas behind it. The page goes to a recording printer and to a PDF file, whose
 * call logs must be equal, and then to a recording screen, where the line width and the highlight
 * differ.
 */
#include "ui/StatusBoxes.h"
#include "ui/clsCanvasRegistration.h"
#include "ui/frmCommonDialog.h"

#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A small worksheet page, laid out as every page is: fractions of the registered
// rectangle, fonts scaled, wider lines and no highlight on the printer.
void drawSamplePage(draw::Canvas& canvas)
{
    clsCanvasRegistration registration;
    registration.FontScaleFactor = 11000;
    registration.RegisterCanvasScaleAndMargins(&canvas, 0.5F, 0.5F, 0.5F, 0.5F);
    const clsRectangle r = registration.getCanvasRect();
    const double w = r.x2 - r.x1;
    const double h = r.y2 - r.y1;
    canvas.setForeColor(draw::Green);
    canvas.setDrawWidth(canvas.isPrinter() ? 8 : 2);
    canvas.box(r.x1, r.y1, r.x2, r.y2);
    DrawLogoWithText(canvas, draw::Green, r.x1 + 0.042408 * w, r.y1 + 0.0433404 * h, r.x1 + 0.188782 * w,
                     r.y1 + 0.127907 * h);
    canvas.setFontName(QStringLiteral("Times New Roman"));
    // The font is set before textWidth() is asked, because the centring below depends on the width
    // in this very font.
    canvas.setFontSize(std::floor(29 * registration.FontScale));
    canvas.setFontBold(true);
    const QString title = QStringLiteral("STOCK SELECTION GUIDE");
    canvas.setCurrentX(r.x1 + (w - canvas.textWidth(title)) / 2);
    canvas.setCurrentY(r.y1 + 0.03 * h);
    canvas.print(title);
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(std::floor(8 * registration.FontScale));
    canvas.setFontBold(false);
    canvas.setCurrentX(r.x1 + 0.05 * w);
    canvas.print(QStringLiteral("Company"));
    // Starts at the position the print above leaves behind, so the rule follows the text whatever
    // its width.
    canvas.line(canvas.currentX(), canvas.currentY(), r.x1 + 0.5 * w, canvas.currentY());
    // The record holds 16-bit corners; the casts drop the fraction, so the offsets must keep each
    // corner within 32767.
    DrawStatusBox(canvas, StatusBoxRecord{static_cast<std::int16_t>(r.x1 + 100),
                                          static_cast<std::int16_t>(r.y1 + 100),
                                          static_cast<std::int16_t>(r.x1 + 900),
                                          static_cast<std::int16_t>(r.y1 + 400), 0, 0});
    canvas.endDoc();
}

} // namespace

TEST(PageOnEveryCanvas, ThePrinterRecordingAndThePdfGetTheSameCalls)
{
    draw::RecordingCanvas recording(draw::RecordingCanvas::PrinterPage{});
    drawSamplePage(recording);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QStringList pdfCalls;
    {
        // The inner block destroys the canvas before the file is read, so whatever it writes on
        // closing is included.
        draw::PdfCanvas pdf(path);
        pdf.setCallLog(&pdfCalls);
        drawSamplePage(pdf);
    }
    EXPECT_EQ(pdfCalls, recording.calls());
    EXPECT_FALSE(recording.calls(QStringLiteral("PaintPicture")).isEmpty());
    // The one box is the page frame.
    EXPECT_TRUE(recording.calls(QStringLiteral("Box")).size() == 1) << "no highlight box on the printer";

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());
    // The class [^s] skips the /Pages tree node, leaving one match for each page. Latin-1 maps
    // each byte to one character, so binary streams do no harm to the search.
    EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
}

TEST(PageOnEveryCanvas, TheScreenDrawsTheHighlightAndThinnerLines)
{
    draw::RecordingCanvas screen(QSize(816, 1056));
    drawSamplePage(screen);
    const QStringList boxes = screen.calls(QStringLiteral("Box"));
    ASSERT_EQ(boxes.size(), 2);
    // The frame is drawn first, so it is boxes[0]; the second box is the highlight of the status
    // box.
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("width=2")));
}
