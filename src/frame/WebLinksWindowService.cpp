/*
 * Keeps the registered web-links window service in one file-local pointer, null until set.
 */
#include "WebLinksWindowService.h"

namespace {
WebLinksWindowService* registered = nullptr;
}

void setWebLinksWindowService(WebLinksWindowService* service)
{
    registered = service;
}

WebLinksWindowService* webLinksWindowService()
{
    return registered;
}
