// Every caption of the data subscription windows fits its box and reads on what it is
// drawn on, as each window first shows itself.

#include "CaptionCheck.h"
#include "OnlineFixture.h"

#include "online/forms/FrmUpdater.h"
#include "online/forms/frmCheckConnect.h"
#include "online/forms/frmDataSubSetup.h"
#include "online/forms/frmLogin.h"

#include <functional>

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
        // Shown without running: the check starts only when the window is run.
        {"frmCheckConnect", [] { return std::make_unique<frmCheckConnect>(); }},
        {"FrmUpdater downloading",
         [] {
             auto window = std::make_unique<FrmUpdater>();
             window->setAttribute(Qt::WA_DeleteOnClose, false);
             window->UpdateStatusProcess(QStringLiteral("Beginning Update Process..."), true);
             window->UpdateStatusProcess(QStringLiteral("Downloading the new release..."), false);
             window->initProgress(2048);
             window->incrementProgress(512);
             return window;
         }},
        {"FrmUpdater done",
         [] {
             auto window = std::make_unique<FrmUpdater>();
             window->setAttribute(Qt::WA_DeleteOnClose, false);
             window->UpdateStatusProcess(QStringLiteral("Update complete."), true);
             window->done();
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
