/*
 * Runs PageCanvas on a QPrinter and ends an open document on destruction.
 */
#include "PrinterCanvas.h"

namespace draw {

PrinterCanvas::PrinterCanvas(QPrinter& printer) : PageCanvas(printer), m_printer(printer)
{
}

PrinterCanvas::~PrinterCanvas()
{
    finish();
}

} // namespace draw
