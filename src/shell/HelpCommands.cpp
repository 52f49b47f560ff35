/*
 * Runs the update check in its two forms, on request and at start-up, and shows the About box
 * through a stored callback. Both checks ask the registered exchange service, whose answer is -1
 * for no connection and 1 for an offer.
 */
#include "HelpCommands.h"

#include "frame/ExchangeService.h"
#include "frame/MessageService.h"

namespace {

std::function<void()>& aboutBox()
{
    static std::function<void()> show;
    return show;
}

} // namespace

void CheckForUpdates()
{
    ExchangeService* updates = exchangeService();
    // Without a registered service the answer counts as 0, so the branch that uses the pointer is
    // not reached.
    const std::int16_t offered = updates ? updates->QueryUpdateAvailable() : 0;
    if (offered == -1)
        ShowMessage(QStringLiteral("No internet connection detected"), MessageButtons::OK);
    else if (offered == 1)
        updates->RunUpdateProcess();
    else
        ShowMessage(QStringLiteral("No updates available"), MessageButtons::OK);
}

void OfferUpdateAtStartUp()
{
    ExchangeService* updates = exchangeService();
    if (!updates || updates->QueryUpdateAvailable() != 1)
        return;
    if (ShowMessage(QStringLiteral("A new update is available for your Veldrin.  Would you like to update your "
                                   "software now?"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Veldrin Update Available")) ==
        MessageAnswer::Yes)
        updates->RunUpdateProcess();
}

void setAboutBox(std::function<void()> show)
{
    aboutBox() = std::move(show);
}

void ShowAbout()
{
    if (aboutBox())
        aboutBox()();
}
