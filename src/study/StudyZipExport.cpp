// A study as a zip archive: its .TRS text and its note, for mailing or keeping one company.

#include "CompanyFileName.h"
#include "clsTRS.h"

#include "frame/MessageService.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Error.h"
#include "platform/zip/ZipArchive.h"

bool clsTRS::exportAdd(const QString& archivePath)
{
    const QString trsName = CompanyFileName(ticker, QStringLiteral(".TRS"));
    if (trsName.isEmpty()) {
        ShowMessage(QStringLiteral("The ticker gives no usable file name."));
        return false;
    }
    // An empty text means the study could not be written (the user has been told); an
    // archive without it would only look like a good export.
    const QString text = TRSToString();
    if (text.isEmpty())
        return false;
    QString noteContent;
    try {
        noteContent = noteText();
    } catch (const rt::Error& e) {
        ShowMessage(e.description());
        return false;
    }

    const std::vector<zipfile::ZipEntry> entries{
        {trsName, rt::toCp1252(text)},
        {CompanyFileName(ticker, QStringLiteral(".txt")), rt::toCp1252(noteContent)},
    };
    QString error;
    if (!zipfile::WriteArchive(archivePath, entries, error)) {
        ShowMessage(error);
        return false;
    }
    return true;
}
