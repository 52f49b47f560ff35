#pragma once

class clsCollector;

// A document window that prints. The main window's "Print ..." and the window's own
// Print region call PrintSheet without a bag, which opens the window's print dialog;
// the dialog hands its choices back in the bag ("parentForm" is the window).
class PrintableWindow {
public:
    virtual ~PrintableWindow() = default;
    // Without a bag the print dialog; with one the printing it asks for.
    virtual void PrintSheet(clsCollector* parms = nullptr) = 0;
    // The text reports the bag asks for; windows without text reports ignore it.
    virtual void printASCIIReports(clsCollector& /*parms*/) {}
};
