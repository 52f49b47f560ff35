/*
 * Holds the single registered check-list window service, null until one is set.
 */
#include "CheckListWindowService.h"

namespace {

CheckListWindowService* registeredCheckLists = nullptr;

} // namespace

void setCheckListWindowService(CheckListWindowService* service)
{
    registeredCheckLists = service;
}

CheckListWindowService* checkListWindowService()
{
    return registeredCheckLists;
}
