// The .SDF reader on any bytes. A file that reads leaves a study whose quarter window
// ends with its last quarter of data.

#include "study/SdfFile.h"
#include "study/clsTRS.h"

#include "StudyFuzzSupport.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    db::Database& library = fuzzLibrary();
    clsTRS study(&library);
    if (!sdffile::ReadSdfBytes(study,
                               QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
        static_cast<void>(study.GetQtrData(0, k));
    if (study.LastQuarterYear() != study.GetQtrData(13, clsTRS::VisibleQuarters).toInteger())
        std::abort();
    return 0;
}
