/*
 * Keeps the registered exchange service in one file-local pointer, null when none is set.
 */
#include "ExchangeService.h"

namespace {

ExchangeService* registeredExchange = nullptr;

} // namespace

void setExchangeService(ExchangeService* service)
{
    registeredExchange = service;
}

ExchangeService* exchangeService()
{
    return registeredExchange;
}
