#pragma once

#include <QString>

class clsTRS;
class clsCanvasRegistration;

// The two plain-text reports of a study, in a fixed-pitch layout, lines ended by CR LF
// and no line end after the closing line: the data report lists the figures as they
// were entered, the analysis report restates the worksheet's results.
QString DataReport(clsTRS& trs);
QString BuildTRSAsciiReport(clsTRS& trs);

// The note of the analysis report in lines of about 65 characters, each preceded by
// CR LF: a line ends at a CR within the first 65, else at the first blank from
// position 65 on; a word with no blank after it is cut after 65 characters.
QString WrapReportNote(const QString& note);

// Prints the text on the registration's canvas (the printer) in Courier New, one line
// per CR-ended piece from the top of the drawing rectangle, on as many pages as it
// takes; the printer starts no page by itself, so a line that would cross the
// rectangle's foot goes to the top of a new page. It then ends the document, or, for a
// caller that prints several texts in one document, starts a new page.
void PrintAsciiText(const QString& text, clsCanvasRegistration& registration, bool endDocument = true);

// Each report as a document of its own on the study's AsciiCanvasReg.
void PrintDataReport(clsTRS& trs);
void PrintAsciiReport(clsTRS& trs);
