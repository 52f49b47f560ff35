#include "CompanyWindow.h"

namespace {
CompanyWindowFactory& factory()
{
    static CompanyWindowFactory instance;
    return instance;
}
} // namespace

void setCompanyWindowFactory(CompanyWindowFactory newFactory)
{
    factory() = std::move(newFactory);
}

CompanyWindow* NewCompanyWindow()
{
    return factory() ? factory()() : nullptr;
}
