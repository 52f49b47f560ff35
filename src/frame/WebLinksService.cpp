#include "WebLinksService.h"

namespace {
WebLinksService* registered = nullptr;
}

void setWebLinksService(WebLinksService* service)
{
    registered = service;
}

WebLinksService* webLinksService()
{
    return registered;
}
