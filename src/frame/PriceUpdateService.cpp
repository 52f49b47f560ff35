/*
 * Keeps the pointer to the registered price update service, nullptr until one is set.
 */
#include "PriceUpdateService.h"

namespace {
PriceUpdateService* registered = nullptr;
}

void setPriceUpdateService(PriceUpdateService* service)
{
    registered = service;
}

PriceUpdateService* priceUpdateService()
{
    return registered;
}
