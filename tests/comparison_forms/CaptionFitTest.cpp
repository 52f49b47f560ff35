// Every caption of the challenge dialogs fits its box and reads on what it is drawn on, as
// each dialog first shows itself.

#include "CaptionCheck.h"
#include "ChallengeDialogsSupport.h"

#include "comparison/ChallengeStart.h"
#include "comparison/forms/frmAlert.h"
#include "comparison/forms/frmChallengeList.h"
#include "comparison/forms/frmChallengeParms.h"

#include "frame/Settings.h"

#include <functional>

// Left out until their owner-drawn controls land: the comparison window (frmParivox), its
// options (frmComparisonOptions) and its company picker (frmSelectMultiple).

namespace {

class ChallengeDialogCaptions : public testing::Test {
protected:
    ChallengeDialogCaptions()
    {
        challenge->item(QStringLiteral("Name"), QStringLiteral("Smith & Wesson Holding Corp"));
        challenge->item(QStringLiteral("shown"), true); // the alert has its own row
    }


    std::vector<CaptionRow> rows()
    {
        return {
            {"frmChallengeParms",
             [this] {
                 auto dialog = std::make_unique<frmChallengeParms>();
                 dialog->setParms(challenge);
                 return dialog;
             }},
            {"frmChallengeList",
             [this] {
                 auto dialog = std::make_unique<frmChallengeList>();
                 dialog->setParms(challenge);
                 return dialog;
             }},
            {"frmAlert", [] { return std::make_unique<frmAlert>(); }},
        };
    }

    ChallengeSetting setting{{ChallengedCompany(QStringLiteral("Smith & Wesson Holding Corp"), QStringLiteral("SWHC"), -2.0f),
                              ChallengedCompany(QStringLiteral("Twelve Co"), QStringLiteral("TWL"), 12.0f),
                              ChallengedCompany(QStringLiteral("Nine Co"), QStringLiteral("NIN"), 9.0f)}};
    std::shared_ptr<clsCollector> challenge = NewChallengeCollector(ChallengeSetting::HoldingID);
};

TEST_F(ChallengeDialogCaptions, EveryCaptionFitsAndReads)
{
    ExpectCaptionsReadable([this] { return rows(); });
}

} // namespace
