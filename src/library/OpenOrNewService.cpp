#include "OpenOrNewService.h"

#include "frame/clsCollector.h"

#include <cstdlib>

namespace {

class WithoutWindows : public OpenOrNewService {
public:
    void showOpenOrNew(clsCollector& bag) override { bag.item(QStringLiteral("result"), std::int32_t{3}); }
    void endProgram() override { std::_Exit(EXIT_SUCCESS); }
};

WithoutWindows withoutWindows;
OpenOrNewService* registered = nullptr;

} // namespace

void setOpenOrNewService(OpenOrNewService* service)
{
    registered = service;
}

OpenOrNewService& openOrNewService()
{
    return registered ? *registered : withoutWindows;
}
