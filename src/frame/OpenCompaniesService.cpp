/*
 * Keeps the one registered service pointer, which is null until set and is never deleted here.
 */
#include "OpenCompaniesService.h"

namespace {

OpenCompaniesService* registeredOpenCompanies = nullptr;

} // namespace

void setOpenCompaniesService(OpenCompaniesService* service)
{
    registeredOpenCompanies = service;
}

OpenCompaniesService* openCompaniesService()
{
    return registeredOpenCompanies;
}
