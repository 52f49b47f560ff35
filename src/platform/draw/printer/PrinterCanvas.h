#pragma once

#include "platform/draw/PageCanvas.h"

#include <QPrinter>
#include <QString>

namespace draw {

// A printed document on the printer. The printer is not owned and must outlive the
// canvas; drawing starts at its printable area while width() and height() are the
// whole sheet, as the original's printer reported them.
class PrinterCanvas : public PageCanvas {
public:
    explicit PrinterCanvas(QPrinter& printer);
    ~PrinterCanvas() override;

    QString deviceName() const { return m_printer.printerName(); }

private:
    QPrinter& m_printer;
};

} // namespace draw
