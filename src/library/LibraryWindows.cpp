/*
 * Keeps the one registered window implementation and stands in for it when there is none: the
 * accessor returns a static default object while the pointer is null, so callers need no null
 * check.
 */
#include "LibraryWindows.h"

#include "frame/clsCollector.h"

#include <cstdlib>

namespace {

LibraryWindows withoutWindows;
LibraryWindows* registered = nullptr;

} // namespace

void LibraryWindows::showOpenOrNew(clsCollector& bag)
{
    bag.item(QStringLiteral("result"), std::int32_t{3});
}

void LibraryWindows::showDriveSelect(clsCollector& bag)
{
    bag.item(QStringLiteral("result"), false);
}

void LibraryWindows::endProgram()
{
    std::_Exit(EXIT_SUCCESS);
}

void setLibraryWindows(LibraryWindows* windows)
{
    registered = windows;
}

LibraryWindows& libraryWindows()
{
    return registered ? *registered : withoutWindows;
}
