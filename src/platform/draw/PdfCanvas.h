#pragma once

#include "PageCanvas.h"

#include <QPdfWriter>
#include <QString>

namespace draw {

namespace detail {
// The writer must exist before the canvas base reads its page geometry.
struct PdfWriterHolder {
    explicit PdfWriterHolder(const QString& fileName);
    QPdfWriter writer;
};
} // namespace detail

// A printed document written to a PDF file: Letter paper, no unprintable border,
// 600 dots per inch. The file is written when the first page starts and is complete
// after endDoc() (or when the canvas ends).
class PdfCanvas : private detail::PdfWriterHolder, public PageCanvas {
public:
    static constexpr int Resolution = 600;

    explicit PdfCanvas(const QString& fileName);
    ~PdfCanvas() override;
};

} // namespace draw
