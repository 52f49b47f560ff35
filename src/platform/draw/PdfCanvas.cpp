#include "PdfCanvas.h"

#include <QPageLayout>
#include <QPageSize>

namespace draw {

detail::PdfWriterHolder::PdfWriterHolder(const QString& fileName) : writer(fileName)
{
    writer.setResolution(PdfCanvas::Resolution);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Veldrin"));
}

PdfCanvas::PdfCanvas(const QString& fileName) : detail::PdfWriterHolder(fileName), PageCanvas(writer)
{
}

PdfCanvas::~PdfCanvas()
{
    finish();
}

} // namespace draw
