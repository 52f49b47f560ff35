/*
 * Holds the one registered service pointer; a new registration replaces it and deletes nothing.
 */
#include "RovaWindowService.h"

namespace {

RovaWindowService* registeredRovas = nullptr;

} // namespace

void setRovaWindowService(RovaWindowService* service)
{
    registeredRovas = service;
}

RovaWindowService* rovaWindowService()
{
    return registeredRovas;
}
