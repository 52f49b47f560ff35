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

CompanyFixture challenged(const QString& name, const QString& ticker, float totalReturn)
{
    CompanyFixture c = StudiedCompany(name, ticker);
    SetColumn(c, QStringLiteral("TotalReturn"), totalReturn);
    SetColumn(c, QStringLiteral("SyncOutlierFlag"), true);
    SetColumn(c, QStringLiteral("Industry"), "Machinery");
    return c;
}

class ChallengeDialogCaptions : public testing::Test {
protected:
    ChallengeDialogCaptions()
    {
        challenge->item(QStringLiteral("Name"), QStringLiteral("Smith & Wesson Holding Corp"));
        challenge->item(QStringLiteral("shown"), true); // the alert has its own row
    }

    struct Row {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
    };

    std::vector<Row> rows()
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

    ChallengeSetting setting{{challenged(QStringLiteral("Smith & Wesson Holding Corp"), QStringLiteral("SWHC"), -2.0f),
                              challenged(QStringLiteral("Twelve Co"), QStringLiteral("TWL"), 12.0f),
                              challenged(QStringLiteral("Nine Co"), QStringLiteral("NIN"), 9.0f)}};
    std::shared_ptr<clsCollector> challenge = NewChallengeCollector(ChallengeSetting::HoldingID);
};

TEST_F(ChallengeDialogCaptions, EveryCaptionFitsAndReads)
{
    ForEachPlatformFont([this](const QString& family) {
        for (const Row& row : rows()) {
            std::unique_ptr<QWidget> dialog = row.open();
            EXPECT_TRUE(CaptionsReadable(*dialog, QString::fromLatin1(row.name) + QLatin1Char('-') + family))
                << row.name << " in " << family.toStdString();
        }
    });
}

} // namespace
