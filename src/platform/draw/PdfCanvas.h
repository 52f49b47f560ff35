#pragma once

#include "PageCanvas.h"

#include <QPdfWriter>
#include <QString>

class QIODevice;
class QPageLayout;

namespace draw {

namespace detail {
// The writer must exist before the canvas base reads its page geometry.
struct PdfWriterHolder {
    explicit PdfWriterHolder(const QString& fileName);
    PdfWriterHolder(QIODevice& output, const QPageLayout& layout, int resolution);
    QPdfWriter writer;
};
} // namespace detail

// A printed document written as PDF. By a file name: Letter paper, no unprintable
// border, 600 dots per inch; the file is written when the first page starts and is
// complete after endDoc() (or when the canvas ends). On an open device: the page layout
// and resolution given; the device must outlive the canvas and sees every write, so
// that its owner learns of a failed one.
class PdfCanvas : private detail::PdfWriterHolder, public PageCanvas {
public:
    static constexpr int Resolution = 600;

    explicit PdfCanvas(const QString& fileName);
    PdfCanvas(QIODevice& output, const QPageLayout& layout, int resolution, const QString& title);
    ~PdfCanvas() override;
};

} // namespace draw
