// The repair of a damaged library on any bytes, as the database utilities start it: the
// file is rebuilt in place or refused; either way nothing may crash or hang.

#include "LibraryFileFuzzSupport.h"

#include "library/clsLibMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = placeInput(QStringLiteral("vd.mdb"), data, size);
    clsLibMgr manager;
    manager.FixDB(path);
    return 0;
}
