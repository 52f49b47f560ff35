/*
 * Keeps the registered service and falls back to a static windowless object while the pointer is
 * null; showOpenOrNew is pure virtual in the base, so the fallback class supplies the quit answer,
 * 3, itself.
 */
#include "OpenOrNewService.h"

#include "frame/clsCollector.h"

#include <cstdlib>

namespace {

class WithoutWindows : public OpenOrNewService {
public:
    void showOpenOrNew(clsCollector& bag) override { bag.item(QStringLiteral("result"), std::int32_t{3}); }
};

WithoutWindows withoutWindows;
OpenOrNewService* registered = nullptr;

} // namespace

void OpenOrNewService::showDriveSelect(clsCollector& bag)
{
    bag.item(QStringLiteral("result"), false);
}

void OpenOrNewService::endProgram()
{
    std::_Exit(EXIT_SUCCESS);
}

void setOpenOrNewService(OpenOrNewService* service)
{
    registered = service;
}

OpenOrNewService& openOrNewService()
{
    return registered ? *registered : withoutWindows;
}
