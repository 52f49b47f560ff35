// The .TRS text reader on any bytes. A text that reads must write a whole text again,
// and that text must read too.

#include "study/StudyTextFile.h"
#include "study/clsTRS.h"

#include "StudyFuzzSupport.h"

#include "platform/runtime/Codec1252.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    db::Database& library = fuzzLibrary();
    const QString text =
        rt::fromCp1252(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    clsTRS study(&library);
    if (!study.StringToTRS(text))
        return 0;
    const QString written = study.TRSToString();
    require(written.count(QStringLiteral("\r\n")) == trsfile::LineCount);

    clsTRS again(&library);
    require(again.StringToTRS(written));
    return 0;
}
