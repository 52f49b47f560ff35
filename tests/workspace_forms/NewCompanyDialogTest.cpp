// The new company dialog: its captions, the sources offered today, the bag it fills,
// and a picture for review.
#include "CompanyWindowSupport.h"

#include "workspace/forms/frmNewCompany.h"

#include "frame/clsCollector.h"
#include "ui/forms/ButtonPicture.h"

#include "platform/runtime/Convert.h"

#include <QApplication>
#include <QLabel>

namespace {

using NewCompanyDialog = CompanyWindowTest;

// The bag works in both directions: these entries are the dialog's input, and the answers come
// back in the same bag under useQNT, result and selection.
void fillParms(clsCollector& parms)
{
    parms.item(QStringLiteral("Caption"), rt::Variant(QStringLiteral("Stock Study - Acquire Data")));
    parms.item(QStringLiteral("HelpTopic"), rt::Variant(std::int32_t{2900}));
    parms.item(QStringLiteral("useQNT"), rt::Variant(false));
}

TEST_F(NewCompanyDialog, OffersTheBlankStudyAndFillsTheBag)
{
    // Declared before the dialog so that it outlives it, as the dialog writes its answers into
    // this very bag.
    clsCollector parms;
    fillParms(parms);
    frmNewCompany dialog;
    dialog.setParms(parms);
    dialog.show();
    // Lets the pending layout and show events run, so the button positions compared below are the
    // final ones.
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stock Study - Acquire Data"));
    EXPECT_EQ(dialog.property("HelpContextID").toInt(), 2900);
    const QLabel* manual = dialog.findChild<QLabel*>(QStringLiteral("lblButton0"));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->text(),
              QStringLiteral("Manual Data Entry from a data source such as Value Line or S&P Stock Reports"));
    const bool offered[] = {true, true, true, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.sourceButton(i).isEnabled(), offered[i]) << i;
    EXPECT_TRUE(dialog.tickBox().isEnabled()) << "a check list opens from the sources offered";
    // Top to bottom: the library company, the manual entry, the subscription, a file.
    EXPECT_LT(dialog.sourceButton(3).y(), dialog.sourceButton(0).y());
    EXPECT_LT(dialog.sourceButton(0).y(), dialog.sourceButton(1).y());
    EXPECT_LT(dialog.sourceButton(1).y(), dialog.sourceButton(2).y());
    dialog.grab().toImage().save(reviewPath(QStringLiteral("frmNewCompany")));

    // The signal is raised directly, without a mouse. Each one flips the entry, from false to true
    // and back to false.
    Q_EMIT dialog.tickBox().clicked();
    EXPECT_EQ(parms.item(QStringLiteral("useQNT")), rt::Variant(true)) << "the tick asks for a check list";
    Q_EMIT dialog.tickBox().clicked();
    EXPECT_EQ(parms.item(QStringLiteral("useQNT")), rt::Variant(false));

    // Choosing a source sets result to true and stores the source's number as the selection, 0 for
    // manual entry and 1 for the subscription below.
    dialog.sourceClicked(frmNewCompany::ManualEntry);
    EXPECT_EQ(parms.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_EQ(rt::CInt(parms.item(QStringLiteral("selection"))), 0);

    // A new bag and a new dialog for each way out, so that an answer left by the previous one
    // cannot satisfy the check.
    clsCollector subscribed;
    fillParms(subscribed);
    frmNewCompany fromSubscription;
    fromSubscription.setParms(subscribed);
    fromSubscription.sourceClicked(frmNewCompany::Subscription);
    EXPECT_EQ(subscribed.item(QStringLiteral("result")), rt::Variant(true));
    EXPECT_EQ(rt::CInt(subscribed.item(QStringLiteral("selection"))), 1);

    clsCollector cancelled;
    fillParms(cancelled);
    frmNewCompany again;
    again.setParms(cancelled);
    // Cancelling writes an explicit false, so the caller can read result whichever way the dialog
    // ended.
    again.cancelClicked();
    EXPECT_EQ(cancelled.item(QStringLiteral("result")), rt::Variant(false));
}

} // namespace
