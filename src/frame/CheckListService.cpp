/*
 * Holds the single registered check-list service, which callers must test for null.
 */
#include "CheckListService.h"

namespace {

CheckListService* registeredCheckLists = nullptr;

} // namespace

void setCheckListService(CheckListService* service)
{
    registeredCheckLists = service;
}

CheckListService* checkListService()
{
    return registeredCheckLists;
}
