/*
 * Keeps the registered update service in one file-local pointer, null until set.
 */
#include "UpdateService.h"

namespace {
UpdateService* registered = nullptr;
}

void setUpdateService(UpdateService* service)
{
    registered = service;
}

UpdateService* updateService()
{
    return registered;
}
