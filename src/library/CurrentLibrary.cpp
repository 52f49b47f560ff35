/*
 * Holds the program's one library pointer, unowned and null at start.
 */
#include "CurrentLibrary.h"

namespace {

db::Database* currentLibrary = nullptr;

} // namespace

db::Database* CurrentLibrary()
{
    return currentLibrary;
}

void setCurrentLibrary(db::Database* library)
{
    currentLibrary = library;
}
