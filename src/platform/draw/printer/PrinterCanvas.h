#pragma once

#include "platform/draw/PageCanvas.h"

#include <QPrinter>
#include <QString>

namespace draw {

// A printed document on the printer. The printer is not owned and must outlive the
// canvas. With the printer's full-page mode off (its default), drawing starts at the
// printable area while width() and height() are the whole sheet, as the original's
// printer reported them.
class PrinterCanvas : public PageCanvas {
public:
    explicit PrinterCanvas(QPrinter& printer);
    ~PrinterCanvas() override;

    QString deviceName() const { return m_printer.printerName(); }

private:
    QPrinter& m_printer;
};

} // namespace draw
