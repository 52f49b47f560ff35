/*
 * Holds one process-wide pointer to the alert service, which callers set and fetch.
 */
#include "DataUpdateAlerts.h"

namespace {

DataUpdateAlertService* registeredAlerts = nullptr;

} // namespace

void setDataUpdateAlertService(DataUpdateAlertService* service)
{
    registeredAlerts = service;
}

DataUpdateAlertService* dataUpdateAlertService()
{
    return registeredAlerts;
}
