#pragma once

#include <QString>

// The name of a company file built from a ticker that came from outside: the ticker's
// first "." becomes "_" as TickerToFileName does, and then every path separator, "..",
// control or reserved character becomes "_", so that the file always lands in the folder
// it is written to. The empty text when nothing usable is left; callers then refuse.
QString CompanyFileName(const QString& ticker, const QString& extension);
