// Documents on the program's printer when it writes a PDF file: the file appears whole
// under its name or not at all, and the printer's page layout survives the document.

#include "frame/forms/PrinterPrintTarget.h"

#include "FakeMessageService.h"
#include "PdfPages.h"
#include "FileSizeLimit.h"
#include "TempHome.h"

#include "platform/draw/Canvas.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Portrait is set explicitly, so a landscape setting left behind by a document can be noticed. The
// same printer is returned, which lets the call stand inside the target's constructor argument.
QPrinter& pdfPrinter(QPrinter& printer, const QString& fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageOrientation(QPageLayout::Portrait);
    return printer;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contentOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PrinterPrintTarget, APdfReplacesTheOldFileOnlyWhenWhole)
{
    TempHome home;
    const QString name = home.file(QStringLiteral("sheet.pdf"));
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    QPrinter printer(QPrinter::HighResolution);
    PrinterPrintTarget target(pdfPrinter(printer, name));
    {
        // The block destroys the document before the file is looked at again.
        std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
        ASSERT_TRUE(document);
        document->canvas().line(0, 0, 1440, 1440);
        EXPECT_EQ(contentOf(name), QByteArray("old")) << "nothing under the name while printing";
        document->abort();
    }
    EXPECT_EQ(contentOf(name), QByteArray("old")) << "an aborted document leaves the old file";

    {
        // The same target starts a second document after the aborted one.
        std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
        draw::Canvas& canvas = document->canvas();
        // Set before anything is drawn, so that the first page is landscape as well.
        canvas.setOrientation(draw::Landscape);
        canvas.line(0, 0, 1440, 1440);
        canvas.newPage();
        canvas.line(0, 0, 1440, 1440);
        EXPECT_TRUE(document->finish());
    }
    const QByteArray pdf = contentOf(name);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Page" is part of each search, because "/Type /Pages", the page tree,
    // would otherwise be counted too. One newPage call makes two pages.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    // The two numbers captured are the width and height of the first page box found; a landscape
    // page is wider than it is high.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"))
            .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()) << "the landscape pages";
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait) << "the printer as it was";
    // The output name must also be the printer's own again, not that of a partial file.
    EXPECT_EQ(printer.outputFileName(), name);
    // No partial file may remain beside the finished one; its name starts with a point, so it is
    // hidden.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".sheet.pdf.part"))));

    // A document dropped without finish() is aborted.
    QFile::remove(name);
    // The document is a temporary and is destroyed at the end of this statement, without a call of
    // finish.
    target.startDocument(QStringLiteral("Sheet"))->canvas().line(0, 0, 1440, 1440);
    EXPECT_FALSE(QFile::exists(name));
}

TEST(PrinterPrintTarget, AFileThatCannotBeMadeStartsNoDocumentAndSaysWhy)
{
    TempHome home;
    // The folder "missing" is never created, so the file cannot be made. The null document tells
    // that it failed, startFailure tells why.
    const QString name = home.file(QStringLiteral("missing/sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    PrinterPrintTarget target(pdfPrinter(printer, name));
    EXPECT_EQ(target.startDocument(QStringLiteral("Sheet")), nullptr);
    EXPECT_TRUE(target.startFailure().contains(QStringLiteral("No such file or directory")))
        << target.startFailure().toStdString();
    EXPECT_FALSE(QFile::exists(name));
}

// Qt's PDF output by file name answers every write as done; the document's own file
// sees the failure, keeps the old file and tells why.
TEST(PrinterPrintTarget, OnAFullDiskTheOldPdfStaysByteForByteAndTheUserIsTold)
{
    TempHome home;
    const QString name = home.file(QStringLiteral("AGI.pdf"));
    // 1021 bytes, which is below the limit of 2048 set further down, so the old file itself fits.
    const QByteArray old = QByteArray("%PDF-1.4 the old one ") + QByteArray(1000, 'o');
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QPrinter printer(QPrinter::HighResolution);
    PrinterPrintTarget target(pdfPrinter(printer, name));
    FakeMessageService messages;
    // Starts as true, so the check below holds only if finish really answered false.
    bool finished = true;
    {
        // Stands in for a full disk: a file that grows past 2048 bytes fails to be written. The
        // old file is written and closed before the limit is set.
        FileSizeLimit full(2048);
        if (!full.available())
            GTEST_SKIP() << "no file size limit on this machine";
        std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
        ASSERT_TRUE(document);
        // One page: Qt writes it all at the end, where its own check of a new page
        // sees nothing.
        document->canvas().print(QStringLiteral("A page of text that takes its font along"));
        document->canvas().line(0, 0, 1440, 1440);
        finished = document->finish();
        // Needs the document while it still exists, as the reason for the failure comes from it.
        ShowPrintFailure(*document);
    }
    EXPECT_FALSE(finished);
    EXPECT_EQ(contentOf(name), old);
    // Hidden files are listed too, because the partial file's name starts with a point and would
    // otherwise be overlooked.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Printer Error"));
    // The words in brackets are the system's own reason for going over the file size limit, which
    // shows that the true cause reaches the user.
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The printer could not print the document; printing has been stopped.  ") + name +
                  QStringLiteral(" could not be written (File too large); a file there before is kept as it was."));
}

// Colours as "r g b SCN" (strokes) and "r g b scn" (fills) in the pages drawn.
QStringList coloursIn(const QByteArray& pdf)
{
    static const QRegularExpression colour(QStringLiteral(R"(([\d.]+ [\d.]+ [\d.]+) (?:SCN|scn))"));
    QStringList colours;
    for (const QByteArray& page : PdfPageDrawings(pdf)) {
        // One entry for each colour set, holding its three numbers as text, such as "1 0 0"; the
        // operator behind them is matched but not kept.
        for (auto it = colour.globalMatch(QString::fromLatin1(page)); it.hasNext();)
            colours << it.next().captured(1);
    }
    return colours;
}

TEST(PrinterPrintTarget, ThePrintersGreyIsKeptInTheFile)
{
    TempHome home;
    const QString name = home.file(QStringLiteral("grey.pdf"));
    // Colour mode is the counter-check: without it, a file that is always grey would pass.
    for (const QPrinter::ColorMode mode : {QPrinter::Color, QPrinter::GrayScale}) {
        SCOPED_TRACE(mode);
        QPrinter printer(QPrinter::HighResolution);
        printer.setColorMode(mode);
        PrinterPrintTarget target(pdfPrinter(printer, name));
        std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
        ASSERT_TRUE(document);
        // A line and a filled box, so that both stroke and fill colours get into the file.
        document->canvas().line(0, 0, 1440, 1440, draw::Red);
        document->canvas().filledBox(2000, 2000, 3000, 3000, draw::Green);
        ASSERT_TRUE(document->finish());
        const QStringList colours = coloursIn(contentOf(name));
        // all_of is true for an empty list, so the grey row would pass without a single colour
        // found.
        ASSERT_FALSE(colours.isEmpty());
        const bool allGrey = std::all_of(colours.begin(), colours.end(), [](const QString& rgb) {
            const QStringList parts = rgb.split(QLatin1Char(' '));
            // Grey has equal parts of red, green and blue. Comparing the text is enough, as equal
            // values are written alike.
            return parts[0] == parts[1] && parts[1] == parts[2];
        });
        EXPECT_EQ(allGrey, mode == QPrinter::GrayScale) << colours.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(PrinterPrintTarget, ALongLegalNamePrints)
{
    TempHome home;
    // The name has 254 characters, and common file systems allow 255 bytes. A partial name built
    // like ".sheet.pdf.part" adds six more and would come to 260, too long to create.
    const QString name = home.file(QString(250, QLatin1Char('p')) + QStringLiteral(".pdf"));
    QPrinter printer(QPrinter::HighResolution);
    PrinterPrintTarget target(pdfPrinter(printer, name));
    std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
    ASSERT_TRUE(document) << target.startFailure().toStdString();
    document->canvas().line(0, 0, 1440, 1440);
    EXPECT_TRUE(document->finish()) << document->failure().toStdString();
    EXPECT_TRUE(contentOf(name).startsWith("%PDF"));
}

} // namespace
