/*
 * Checks the canvases that print: PdfCanvas and PrinterCanvas by reading back the PDF files they
 * write into a temporary folder, RecordingCanvas by its list of calls. A PDF is finished with
 * endDoc() before a test opens the file, and page sizes are compared in twips, 1440 to the inch.
 */
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/printer/PrinterCanvas.h"

#include "PdfPages.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace draw;

namespace {

// A file that cannot be opened reads as empty, so pdfPages() then counts 0 pages.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype pdfPages(const QString& path)
{
    // Counts page objects: the last part of the pattern passes over /Type /Pages, the node that
    // holds the pages. Latin-1 gives each byte one character, so binary parts do no harm.
    return QString::fromLatin1(fileBytes(path))
        .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
}

} // namespace

TEST(PdfCanvas, IsALetterPrinterPageOfTheWholeSheet)
{
    QTemporaryDir dir;
    PdfCanvas pdf(dir.filePath(QStringLiteral("page.pdf")));
    EXPECT_TRUE(pdf.isPrinter());
    // 8.5 x 1440 = 12240 and 11 x 1440 = 15840; below, 1440 / 2.4 = 600 dots to the inch.
    EXPECT_DOUBLE_EQ(pdf.width(), 12240);
    EXPECT_DOUBLE_EQ(pdf.height(), 15840);
    EXPECT_DOUBLE_EQ(pdf.twipsPerPixelX(), 2.4);
    pdf.setOrientation(Landscape);
    EXPECT_DOUBLE_EQ(pdf.width(), 15840);
    EXPECT_DOUBLE_EQ(pdf.scaleWidth(), 15840);
}

TEST(PdfCanvas, ANewPageBeforeTheEndPrintsNoBlankSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    {
        PdfCanvas pdf(path);
        pdf.print(QStringLiteral("page one"));
        pdf.newPage();
        EXPECT_DOUBLE_EQ(pdf.currentY(), 0);
        pdf.print(QStringLiteral("page two"));
        // Starts a third page that stays empty; endDoc() must not print it.
        pdf.newPage();
        pdf.endDoc();
        EXPECT_EQ(pdf.pageCount(), 2);
    }
    EXPECT_EQ(pdfPages(path), 2);
}

// A page drawn after another draws as the first one does: the painter's pen reaches the
// engine on the first page too, as strokes of the width asked for.
TEST(PdfCanvas, EveryPageDrawsAsTheFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alike.pdf"));
    {
        PdfCanvas pdf(path);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                pdf.newPage();
            pdf.line(1000, 1000, 5000, 1000);
            pdf.box(2000, 2000, 4000, 4000);
        }
        pdf.endDoc();
    }
    const std::vector<QByteArray> pages = PdfPageDrawings(fileBytes(path));
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i], pages[0]);
        // In PDF, w sets the stroke width, and h f closes a path and fills it.
        EXPECT_TRUE(pages[i].contains("1 w")) << "a stroke one pixel wide";
        EXPECT_FALSE(pages[i].contains("h f")) << "no outline filled in place of a stroke";
    }
}

TEST(PdfCanvas, RasterOperationsAreComposedOnAnImage)
{
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.pdf"));
    const QString xorPath = dir.filePath(QStringLiteral("xor.pdf"));
    {
        PdfCanvas plain(plainPath);
        plain.line(1000, 1000, 5000, 3000, Red);
        plain.endDoc();
        PdfCanvas composed(xorPath);
        // Xor needs the colours already there, so the line arrives in the file as part of an
        // image; the plain one stays a stroke.
        composed.setDrawMode(DrawMode::XorPen);
        composed.line(1000, 1000, 5000, 3000, Red);
        composed.endDoc();
    }
    EXPECT_FALSE(fileBytes(plainPath).contains("/Subtype /Image"));
    EXPECT_TRUE(fileBytes(xorPath).contains("/Subtype /Image"));
}

TEST(PrinterCanvas, DrawsOnThePrintableAreaButMeasuresTheWholeSheet)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    PrinterCanvas canvas(printer);
    EXPECT_TRUE(canvas.isPrinter());
    EXPECT_DOUBLE_EQ(canvas.width(), 12240);
    // 8.5 inches less two margins of 0.25 leave 8, and 8 x 1440 = 11520.
    EXPECT_NEAR(canvas.scaleWidth(), 11520, 1) << "the printable 8 inches in twips";
    canvas.print(QStringLiteral("printed"));
    canvas.endDoc();
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("printer.pdf"))), 1);
}

TEST(RecordingCanvas, LogsEveryCallAndActsAsScreenOrPrinter)
{
    RecordingCanvas screen(QSize(200, 100));
    EXPECT_FALSE(screen.isPrinter());
    EXPECT_DOUBLE_EQ(screen.width(), 3000);
    screen.setForeColor(Green);
    screen.setDrawWidth(3);
    screen.box(10, 20, 300, 400);
    screen.setFontName(QStringLiteral("Arial"));
    screen.print(QStringLiteral("Hi"));
    // Print starts at (300, 400) because the box left the current point at its second corner. The
    // size 8.25 was not set here: it is the font's starting value.
    EXPECT_EQ(screen.calls(),
              QStringList(
                  {QStringLiteral("ForeColor &H8000"), QStringLiteral("DrawWidth 3"),
                   QStringLiteral("Box (10, 20)-(300, 400) colour=&H8000 width=3 style=0 mode=13 fill=&H0/1"),
                   QStringLiteral("FontName Arial"),
                   QStringLiteral("Print \"Hi\" at (300, 400) font=Arial/8.25 colour=&H8000")}));
    EXPECT_EQ(screen.calls(QStringLiteral("Box")).size(), 1);

    RecordingCanvas printer(RecordingCanvas::PrinterPage{});
    EXPECT_TRUE(printer.isPrinter());
    EXPECT_DOUBLE_EQ(printer.width(), 12240);
    EXPECT_DOUBLE_EQ(printer.twipsPerPixelY(), 2.4);
    // Landscape swaps the two sides of the sheet.
    printer.setOrientation(Landscape);
    EXPECT_DOUBLE_EQ(printer.width(), 15840);
    EXPECT_DOUBLE_EQ(printer.height(), 12240);
}
