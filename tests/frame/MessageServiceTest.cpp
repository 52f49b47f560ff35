/*
 * Checks how a question is answered with and without a registered message service. Without one,
 * the answer follows from the button set and the number of the default button alone. With one, the
 * request goes to the service and its answer comes back; the fake is registered only while it
 * lives.
 */
#include "frame/MessageService.h"

#include "FakeMessageService.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageService, WithoutServiceAnswersTheDefaultButton)
{
    // A service left registered by another test would make the table below meaningless, so the
    // test stops here.
    ASSERT_EQ(messageService(), nullptr);
    struct Case {
        MessageButtons buttons;
        int defaultButton;
        MessageAnswer expected;
    };
    // Buttons count from 1 in the order of the set's name: YesNo with 2 gives No, YesNoCancel with
    // 3 gives Cancel. Numbers outside the set, 0 included, fall back to the first button.
    const Case cases[] = {
        {MessageButtons::OK, 1, MessageAnswer::OK},
        {MessageButtons::OKCancel, 2, MessageAnswer::Cancel},
        {MessageButtons::YesNo, 1, MessageAnswer::Yes},
        {MessageButtons::YesNo, 2, MessageAnswer::No},
        {MessageButtons::YesNoCancel, 3, MessageAnswer::Cancel},
        {MessageButtons::RetryCancel, 1, MessageAnswer::Retry},
        {MessageButtons::AbortRetryIgnore, 3, MessageAnswer::Ignore},
        {MessageButtons::YesNo, 3, MessageAnswer::Yes}, // past the buttons: the first
        {MessageButtons::OKCancel, 0, MessageAnswer::OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowMessage("text", c.buttons, MessageIcon::Question, "title", c.defaultButton), c.expected)
            << static_cast<int>(c.buttons) << " button " << c.defaultButton;
    }
}

TEST(MessageService, FakeRecordsEachMessageAndAnswersAsScripted)
{
    {
        // The inner block ends the fake's life before the final check.
        FakeMessageService fake;
        fake.script({MessageAnswer::No});
        EXPECT_EQ(ShowMessage("Save?", MessageButtons::YesNoCancel, MessageIcon::Exclamation, "Veldrin"),
                  MessageAnswer::No);
        // Past the script: the default button.
        EXPECT_EQ(ShowMessage("Retry?", MessageButtons::RetryCancel, MessageIcon::Critical, {}, 2),
                  MessageAnswer::Cancel);

        ASSERT_EQ(fake.calls().size(), 2u);
        const MessageRequest& first = fake.calls().front();
        EXPECT_EQ(first.text, "Save?");
        EXPECT_EQ(first.title, "Veldrin");
        EXPECT_EQ(first.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(first.icon, MessageIcon::Exclamation);
        EXPECT_EQ(fake.last().text, "Retry?");
    }
    EXPECT_EQ(messageService(), nullptr);
}

} // namespace
