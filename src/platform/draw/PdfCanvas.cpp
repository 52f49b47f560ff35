/*
 * Prepares a QPdfWriter and hands it to PageCanvas as the device to draw on. Resolution, layout
 * and creator are set while the holder base is built, ahead of PageCanvas.
 */
#include "PdfCanvas.h"

#include <QPageLayout>
#include <QPageSize>

namespace draw {

namespace {
const QString Creator = QStringLiteral("Veldrin");
}

detail::PdfWriterHolder::PdfWriterHolder(const QString& fileName) : writer(fileName)
{
    writer.setResolution(PdfCanvas::Resolution);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(Creator);
}

detail::PdfWriterHolder::PdfWriterHolder(QIODevice& output, const QPageLayout& layout, int resolution)
    : writer(&output)
{
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    writer.setCreator(Creator);
}

PdfCanvas::PdfCanvas(const QString& fileName) : detail::PdfWriterHolder(fileName), PageCanvas(writer)
{
}

PdfCanvas::PdfCanvas(QIODevice& output, const QPageLayout& layout, int resolution, const QString& title)
    : detail::PdfWriterHolder(output, layout, resolution), PageCanvas(writer)
{
    // Setting the title this late still works, because PageCanvas begins painting on the writer
    // only at the first drawing.
    writer.setTitle(title);
}

PdfCanvas::~PdfCanvas()
{
    // Ends a document that is still open while the writer exists; after endDoc() it does nothing.
    finish();
}

} // namespace draw
