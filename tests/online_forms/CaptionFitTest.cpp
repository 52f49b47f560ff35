// Every caption of the data subscription windows fits its box and reads on what it is
// drawn on, as each window first shows itself.

#include "CaptionCheck.h"
#include "OnlineFixture.h"

#include "online/forms/frmDataSubSetup.h"
#include "online/forms/frmLogin.h"

#include <functional>

// Left out until their owner-drawn controls land: the connection check (frmCheckConnect)
// and the updater's windows.

namespace {


std::vector<CaptionRow> Rows()
{
    return {
        {"frmDataSubSetup", [] { return std::make_unique<frmDataSubSetup>(); }},
        {"frmLogin",
         [] {
             auto window = std::make_unique<frmLogin>();
             window->setInfo(QStringLiteral("Your Ambrel password is invalid."));
             window->setLogin(QStringLiteral("ann@example.org"), QString());
             return window;
         }},
    };
}

TEST(SubscriptionWindowCaptions, EveryCaptionFitsAndReads)
{
    OnlineFixture fixture;
    ExpectCaptionsReadable(Rows);
}

} // namespace
