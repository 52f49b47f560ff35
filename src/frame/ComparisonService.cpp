/*
 * Keeps the one registered comparison service in a file-local pointer, null until one is
 * registered.
 */
#include "ComparisonService.h"

namespace {

ComparisonService* registeredComparisons = nullptr;

} // namespace

void setComparisonService(ComparisonService* service)
{
    registeredComparisons = service;
}

ComparisonService* comparisonService()
{
    return registeredComparisons;
}
