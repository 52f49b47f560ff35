#pragma once

namespace db {
class Database;
}

// The program-wide open stock library, through which every subsystem reads and writes.
// Only the library manager sets it, when it publishes a library; tests set their own.
// nullptr while none has been published. A library that was replaced stays alive but
// closed, so that a holder of the old one gets the engine's "object closed" error.
db::Database* CurrentLibrary();
// Not owned.
void setCurrentLibrary(db::Database* library);
