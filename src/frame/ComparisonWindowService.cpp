/*
 * Holds the registered comparison window service in one file-local pointer, which callers must
 * test for null.
 */
#include "ComparisonWindowService.h"

namespace {

ComparisonWindowService* registeredComparisons = nullptr;

} // namespace

void setComparisonWindowService(ComparisonWindowService* service)
{
    registeredComparisons = service;
}

ComparisonWindowService* comparisonWindowService()
{
    return registeredComparisons;
}
