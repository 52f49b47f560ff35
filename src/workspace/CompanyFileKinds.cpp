/*
 * Chooses how company data are read from a short kind text. KindOfPath derives the kind from a
 * path, ReaderOf looks it up in a fixed table, and the reader it returns fills the caller's study.
 * The plain file kinds go straight to a clsTRS method, while the zip reader first takes the study
 * out of the archive.
 */
#include "CompanyFileKinds.h"

#include "frame/MessageService.h"
#include "study/clsTRS.h"

#include "platform/runtime/Codec1252.h"
#include "platform/zip/ZipReading.h"

#include <map>

namespace companyfiles {

namespace {

bool readText(clsTRS& trs, const QString& text)
{
    return trs.StringToTRS(text);
}

bool readTrsFile(clsTRS& trs, const QString& path)
{
    return trs.filetoTRS(path);
}

bool readSdfFile(clsTRS& trs, const QString& path)
{
    return trs.SDFFileToTRS(path);
}

bool readVdxFile(clsTRS& trs, const QString& path)
{
    return trs.VDXFileToTRS(path);
}

// The archive's study file, as the import of one zip file takes it.
bool readZipFile(clsTRS& trs, const QString& path)
{
    const std::optional<QByteArray> study = zipfile::ReadLastMatch(path, QStringLiteral("*.TRS"));
    if (!study) {
        ShowMessage(path + QStringLiteral(" holds no company data file (.TRS) that can be read."),
                    MessageButtons::OK, MessageIcon::Exclamation, QStringLiteral("Can't Import"));
        return false;
    }
    // The bytes are decoded as Windows-1252 first, because the archive's study goes through the
    // same text parser as "MEMORY".
    return trs.StringToTRS(rt::fromCp1252(*study));
}

const std::map<QString, StudyReader>& readers()
{
    // One line a kind.
    static const std::map<QString, StudyReader> kinds{
        {QStringLiteral("MEMORY"), readText},
        {QStringLiteral("TRS"), readTrsFile},
        {QStringLiteral("SDF"), readSdfFile},
        {QStringLiteral("VDX"), readVdxFile},
        {QStringLiteral("ZIP"), readZipFile},
    };
    return kinds;
}

} // namespace

QString KindOfPath(const QString& path)
{
    // The dot is not looked at: "abc.trs" gives "TRS", and "abc.trsx" gives "RSX", which has no
    // reader.
    return path.right(3).toUpper();
}

std::optional<StudyReader> ReaderOf(const QString& kind)
{
    const auto it = readers().find(kind);
    if (it == readers().end())
        return std::nullopt;
    return it->second;
}

QString NoReaderText(const QString& path)
{
    return path + QStringLiteral(" is not a company data file that can be imported.");
}

} // namespace companyfiles
