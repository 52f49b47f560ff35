#pragma once

#include "platform/runtime/Variant.h"

#include <vector>

class clsTRS;

// Which study value each column of the library's Company table holds, and when it
// travels. Every reader and writer of a study's Company row goes through this table.

// When the study writes a column.
enum class CompanySave {
    Full,  // only in full mode: adding a company, saving over its row, copies
    All,   // in full mode and in the data update's mode
    Price, // in full mode; in update mode only with a price no older than the stored one
    Never,
};

// What a Null column does on loading.
enum class CompanyNull {
    Skip, // the study keeps its value
    Load, // the loader takes the Null (a nullable value becomes Null)
};

struct CompanyColumn {
    const char* name;
    CompanySave save;
    CompanyNull onNull;
    rt::Variant (*value)(clsTRS&);             // what is written; nullptr when never written
    void (*load)(clsTRS&, const rt::Variant&); // nullptr when never loaded
};

// Every Company column, in the table's order.
const std::vector<CompanyColumn>& CompanyColumns();
