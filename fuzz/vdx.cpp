// The .VDX reader on any bytes. A file that reads holds a study that writes a record
// again, and that record reads too.

#include "study/VdxFile.h"
#include "study/clsTRS.h"

#include "StudyFuzzSupport.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    db::Database& library = fuzzLibrary();
    clsTRS study(&library);
    if (!vdxfile::ReadVdxBytes(study,
                               QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
        static_cast<void>(study.GetQtrData(0, k));
    const QByteArray written = study.TRSToVDXStream();
    clsTRS again(&library);
    require(vdxfile::ReadVdxBytes(again, written));
    return 0;
}
