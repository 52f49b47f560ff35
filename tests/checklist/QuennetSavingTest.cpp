// Saving a check list with its company, and the question before a changed one closes.

#include "checklist/QuennetSaving.h"
#include "study/clsQNTData.h"
#include "study/clsTRS.h"

#include "FakeMainWindowService.h"
#include "StoredCompanyFixture.h"

#include "frame/MainWindowService.h"

#include <gtest/gtest.h>

namespace {

// The two fakes are members, so each test starts with empty message and refresh records, built
// after the stored library and gone before it.
class QuennetSaving : public StoredLibrary {
protected:
    std::int64_t companies()
    {
        // The count comes from the database itself, so it shows what a save wrote whatever the
        // objects in memory hold.
        return rt::CLng(library().openQuery(QStringLiteral("SELECT COUNT(*) FROM Company")).field(0));
    }

    FakeMessageService messages;
    FakeMainWindowService main;
};

TEST_F(QuennetSaving, BlankTickerOrNameIsRefusedBeforeAnythingIsWritten)
{
    // The first case leaves both fields blank and expects the ticker message, so the ticker is
    // checked before the name. Spaces alone count as blank.
    const struct {
        const char* ticker;
        const char* name;
        const char* message;
    } cases[] = {
        {"  ", "", "The ticker must not be blank.  No data was saved!"},
        {"NEW", " ", "The company name must not be blank.  No data was saved!"},
    };
    for (const auto& c : cases) {
        clsTRS trs;
        clsQNTData record;
        record.ticker = QString::fromLatin1(c.ticker);
        record.Company = QString::fromLatin1(c.name);
        EXPECT_FALSE(checklist::SaveQuennet(trs, record));
        EXPECT_EQ(messages.last().text, QString::fromLatin1(c.message));
    }
    // The library starts with one company; still one row and no refresh means both refusals came
    // before any write.
    EXPECT_EQ(companies(), 1);
    EXPECT_TRUE(main.refreshed.empty());
}

TEST_F(QuennetSaving, LibraryCompanyOverItsRowAndNewCompanyOnceThenUpdated)
{
    auto stored = loaded(storedId());
    clsQNTData record;
    stored->LoadQNTData(record);
    record.optSalesObj = 2;
    ASSERT_TRUE(checklist::SaveQuennet(*stored, record));
    EXPECT_EQ(companies(), 1);
    clsQNTData again;
    // A newly loaded object reads the option back, so the 2 must have come from the library and
    // not from the record just saved.
    loaded(storedId())->LoadQNTData(again);
    EXPECT_EQ(again.optSalesObj, 2);

    clsTRS fresh;
    clsQNTData blank;
    blank.ticker = QStringLiteral("QNT");
    blank.Company = QStringLiteral("Quennet Starter Co");
    blank.CurrentYear = 2024;
    blank.setData(1, 1, 120);
    ASSERT_TRUE(checklist::SaveQuennet(fresh, blank));
    EXPECT_EQ(companies(), 2);
    // The first save gives the object its companyID. The second save must find that ID and update
    // the row, or the count would reach 3.
    const std::int32_t added = fresh.companyID;
    blank.optEPSObj = 1;
    ASSERT_TRUE(checklist::SaveQuennet(fresh, blank));
    EXPECT_EQ(companies(), 2);
    EXPECT_EQ(fresh.companyID, added);
    clsQNTData reloaded;
    loaded(added)->LoadQNTData(reloaded);
    EXPECT_EQ(reloaded.optEPSObj, 1);
    // Each successful save reports one refresh, in order: the stored company once, then the new
    // one for its insert and its update.
    EXPECT_EQ(main.refreshed, (std::vector<std::int32_t>{storedId(), added, added}));
}

TEST(QuennetClosing, AsksOnlyWhenChangedAndYesClosesOnlyAfterASave)
{
    FakeMessageService messages;
    int saves = 0;
    // The save reports failure, so Yes must call it once and still keep the list open.
    const auto failingSave = [&] {
        ++saves;
        return false;
    };
    EXPECT_TRUE(checklist::MayCloseQuennet(false, failingSave));
    EXPECT_TRUE(messages.calls().empty());

    const struct {
        MessageAnswer answer;
        bool closes;
        int saves;
    } cases[] = {
        {MessageAnswer::Yes, false, 1}, {MessageAnswer::No, true, 0}, {MessageAnswer::Cancel, false, 0}};
    for (const auto& c : cases) {
        saves = 0;
        messages.script({c.answer});
        EXPECT_EQ(checklist::MayCloseQuennet(true, failingSave), c.closes);
        EXPECT_EQ(saves, c.saves);
    }
    const MessageRequest asked = messages.last();
    EXPECT_EQ(asked.title, "Save Data?");
    EXPECT_EQ(asked.buttons, MessageButtons::YesNoCancel);
    EXPECT_TRUE(
        asked.text.startsWith(QLatin1String("You have made changes to the company data.  Do you want to save "
                                            "company data before you close?\r\r  Yes - Will save")));
    EXPECT_TRUE(asked.text.endsWith(QLatin1String("the company will remain open.")));
    // The other half of the Yes rule: the same answer closes the list once the save succeeds.
    messages.script({MessageAnswer::Yes});
    EXPECT_TRUE(checklist::MayCloseQuennet(true, [] { return true; }));
}

} // namespace
