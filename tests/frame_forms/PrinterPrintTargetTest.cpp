// Documents on the program's printer when it writes a PDF file: the file appears whole
// under its name or not at all, and the printer's page layout survives the document.

#include "frame/forms/PrinterPrintTarget.h"

#include "TempHome.h"

#include "platform/draw/Canvas.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QPrinter& pdfPrinter(QPrinter& printer, const QString& fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageOrientation(QPageLayout::Portrait);
    return printer;
}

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
        std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
        ASSERT_TRUE(document);
        document->canvas().line(0, 0, 1440, 1440);
        EXPECT_EQ(contentOf(name), QByteArray("old")) << "nothing under the name while printing";
        document->abort();
    }
    EXPECT_EQ(contentOf(name), QByteArray("old")) << "an aborted document leaves the old file";

    {
        std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
        draw::Canvas& canvas = document->canvas();
        canvas.setOrientation(draw::Landscape);
        canvas.line(0, 0, 1440, 1440);
        canvas.newPage();
        canvas.line(0, 0, 1440, 1440);
        EXPECT_TRUE(document->finish());
    }
    const QByteArray pdf = contentOf(name);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"))
            .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()) << "the landscape pages";
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait) << "the printer as it was";
    EXPECT_EQ(printer.outputFileName(), name);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".sheet.pdf.part"))));

    // A document dropped without finish() is aborted.
    QFile::remove(name);
    target.startDocument(QStringLiteral("Sheet"))->canvas().line(0, 0, 1440, 1440);
    EXPECT_FALSE(QFile::exists(name));
}

TEST(PrinterPrintTarget, AFileThatCannotBeWrittenFailsTheDocument)
{
    TempHome home;
    const QString name = home.file(QStringLiteral("missing/sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    PrinterPrintTarget target(pdfPrinter(printer, name));
    std::unique_ptr<PrintDocument> document = target.startDocument(QStringLiteral("Sheet"));
    document->canvas().line(0, 0, 1440, 1440);
    EXPECT_TRUE(document->failed());
    EXPECT_FALSE(document->finish());
    EXPECT_FALSE(QFile::exists(name));
}

} // namespace
