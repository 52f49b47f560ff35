/*
 * Runs the two challenge dialogs in turn on one shared collector, which is returned only when both
 * were confirmed.
 */
#include "ChallengeDialogs.h"

#include "frmChallengeList.h"
#include "frmChallengeParms.h"

#include "comparison/ChallengeStart.h"
#include "frame/clsCollector.h"

namespace {

bool confirmed(const clsCollector& challenge)
{
    const rt::Variant result = challenge.item(QStringLiteral("result"));
    return !result.isNull() && !result.isEmpty() && result.toBoolean();
}

template <class Dialog>
bool runDialog(const std::shared_ptr<clsCollector>& challenge, QWidget* parent)
{
    Dialog dialog(parent);
    dialog.setParms(challenge);
    dialog.exec();
    return confirmed(*challenge);
}

} // namespace

std::shared_ptr<clsCollector> ChooseChallenge(std::int32_t holdingID, QWidget* parent)
{
    std::shared_ptr<clsCollector> challenge = NewChallengeCollector(holdingID);
    if (!challenge || !runDialog<frmChallengeParms>(challenge, parent))
        return nullptr;
    // Both dialogs answer through the same "result" entry, so the second has to replace the value
    // left by the first, or its Cancel would read as OK.
    if (!runDialog<frmChallengeList>(challenge, parent))
        return nullptr;
    return challenge;
}
