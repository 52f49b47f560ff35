/*
 * Asks the exchange service on each call and keeps no pointer of its own.
 */
#include "WebLinksService.h"

#include "ExchangeService.h"

WebLinksService* webLinksService()
{
    ExchangeService* exchange = exchangeService();
    return exchange ? exchange->webLinks() : nullptr;
}
