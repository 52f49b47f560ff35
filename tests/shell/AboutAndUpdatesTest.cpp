/*
 * Checks the rules behind the about box, its typed words and bouncing-heads game, and the update
 * check, without opening a window. The key trail and the game are plain state, fed one key or one
 * step at a time. The update functions are not handed the fakes; these only have to be alive
 * during the call, so each case creates its own pair first and reads the recorded calls
 * afterwards.
 */
#include "FakeExchangeService.h"
#include "FakeMessageService.h"

#include "shell/AboutRules.h"
#include "shell/HelpCommands.h"
#include "shell/MenuRouter.h"


#include <gtest/gtest.h>

namespace {

TEST(KeyTrail, KeepsTheLastSixCharactersInUpperCase)
{
    struct Case {
        const char* typed;
        const char* word;
        bool matches;
    };
    // The trail is a window of six characters, and a word matches when the window ends with it.
    // xSTARS ends with STARS, but CREDITS leaves REDITS, which no longer ends with CREDIT.
    const std::vector<Case> cases{
        {"credit", "CREDIT", true}, {"CREDITS", "CREDIT", false}, {"xSTARS", "STARS", true},
        {"POOBA", "POOBAH", false}, {"poobah", "POOBAH", true},   {"aheads", "HEADS", true},
    };
    for (const Case& c : cases) {
        KeyTrail keys;
        bool seen = false;
        for (const char ch : QByteArray(c.typed)) {
            // Qt's codes for letter keys equal the upper-case characters, so lower-case input is
            // raised before it is fed in.
            keys.add(QChar(ch).toUpper().unicode());
            // Overwritten at each key, so the state after the last one counts: for CREDITS it is
            // true at T and false again at S.
            seen = keys.endsWith(QString::fromLatin1(c.word));
        }
        EXPECT_EQ(seen, c.matches) << c.typed;
        EXPECT_LE(keys.text().size(), 6) << c.typed;
    }
    // "CREDITS" typed fast is seen at "CREDIT"; keys without a character add nothing.
    KeyTrail keys;
    for (const char ch : QByteArray("CREDIT"))
        keys.add(ch);
    EXPECT_TRUE(keys.endsWith(QStringLiteral("CREDIT")));
    // The code of Shift lies above the 16-bit character range. Cut down to a character it would
    // add a space and spoil the match.
    keys.add(Qt::Key_Shift);
    EXPECT_TRUE(keys.endsWith(QStringLiteral("CREDIT")));
}

TEST(CreditsGame, HeadsBounceOffTheWallsAndThePaddleAndFallPastIt)
{
    const QRect paddle(5000, 9000, 2000, 180);
    const int width = 13770;
    struct Case {
        const char* what;
        CreditsHead head;
        QRect expected;
        int speedX;
        int speedY;
        bool out;
    };
    // A head moves first and is judged afterwards. At the left wall 20 - 50 gives -30; the head
    // stays there and only its speed turns. At the right wall the far edge counts, 13700 + 100
    // being past 13770. In the paddle the speed ends upward and is applied once more: 9000 + 150 -
    // 150 = 9000, and 9200 - 10 - 10 = 9180. A head is out when its lower edge passes the paddle's
    // at 9180, so 9250 is out and 9150 is not.
    const std::vector<Case> cases{
        {"free flight", {QRect(1000, 1000, 100, 100), 50, 60, false}, QRect(1050, 1060, 100, 100), 50, 60, false},
        {"right wall", {QRect(13600, 1000, 100, 100), 100, 10, false}, QRect(13700, 1010, 100, 100), -100, 10, false},
        {"left wall", {QRect(20, 1000, 100, 100), -50, 10, false}, QRect(-30, 1010, 100, 100), 50, 10, false},
        {"top", {QRect(1000, 20, 100, 100), 10, -50, false}, QRect(1010, -30, 100, 100), 10, 50, false},
        {"paddle", {QRect(5500, 9000, 100, 100), 10, 150, false}, QRect(5510, 9000, 100, 100), 10, -150, false},
        {"in the paddle, moving up", {QRect(5500, 9200, 100, 100), 10, -10, false}, QRect(5510, 9180, 100, 100), 10, -10, false},
        {"beside the paddle", {QRect(3000, 9000, 100, 100), 10, 150, false}, QRect(3010, 9150, 100, 100), 10, 150, true},
        {"above the paddle's bottom", {QRect(3000, 8900, 100, 100), 10, 150, false}, QRect(3010, 9050, 100, 100), 10, 150, false},
    };
    for (const Case& c : cases) {
        CreditsGame game(width, {c.head}, paddle);
        game.step();
        const CreditsHead& head = game.heads().front();
        EXPECT_EQ(head.place, c.expected) << c.what;
        EXPECT_EQ(head.speedX, c.speedX) << c.what;
        EXPECT_EQ(head.speedY, c.speedY) << c.what;
        EXPECT_EQ(head.out, c.out) << c.what;
    }
    // A head that is out stays where it fell.
    CreditsGame game(width, {{QRect(3000, 9200, 100, 100), 10, 150, true}}, paddle);
    game.step();
    EXPECT_EQ(game.heads().front().place, QRect(3000, 9200, 100, 100));
    // The paddle is 2000 wide, so a centre at 8000 puts its left edge at 7000.
    game.centrePaddleAt(8000);
    EXPECT_EQ(game.paddle().x(), 7000);
}

TEST(CheckForUpdates, TellsWhatTheServiceAnsweredOrStartsTheUpdater)
{
    // Each row holds the service's answer, the message expected and the number of updater runs. An
    // empty text means that no message may appear.
    const std::vector<std::tuple<std::int16_t, QString, int>> cases{
        {-1, QStringLiteral("No internet connection detected"), 0},
        {0, QStringLiteral("No updates available"), 0},
        {1, QString(), 1},
    };
    for (const auto& [answer, message, runs] : cases) {
        FakeMessageService messages;
        FakeExchangeService updates;
        updates.updateAnswer = answer;
        CheckForUpdates();
        EXPECT_EQ(updates.updateRuns, runs) << answer;
        EXPECT_EQ(messages.calls().size(), message.isEmpty() ? 0u : 1u) << answer;
        if (!message.isEmpty()) {
            EXPECT_EQ(messages.last().text, message);
        }
    }
}

TEST(CheckForUpdates, AtStartUpOnlyAnOfferSpeaksAndYesStartsTheUpdater)
{
    // These two answers bring a message when the user asks for the check, but must stay silent at
    // start-up.
    for (const std::int16_t answer : {std::int16_t(-1), std::int16_t(0)}) {
        FakeMessageService messages;
        FakeExchangeService updates;
        updates.updateAnswer = answer;
        OfferUpdateAtStartUp();
        EXPECT_TRUE(messages.calls().empty()) << answer;
    }
    for (const MessageAnswer reply : {MessageAnswer::No, MessageAnswer::Yes}) {
        FakeMessageService messages;
        // The reply is scripted beforehand, because the question is asked and answered within the
        // one call.
        messages.script({reply});
        FakeExchangeService updates;
        updates.updateAnswer = 1;
        OfferUpdateAtStartUp();
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("A new update is available for your Veldrin.  Would you like "
                                                       "to update your software now?"));
        EXPECT_EQ(messages.last().title, QStringLiteral("Veldrin Update Available"));
        EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
        EXPECT_EQ(updates.updateRuns, reply == MessageAnswer::Yes ? 1 : 0);
    }
}

TEST(ShowAbout, TheRouterShowsTheRegisteredAboutBox)
{
    int shown = 0;
    // The about box is a registered callback, so a counter can take the place of a dialog.
    setAboutBox([&shown] { ++shown; });
    MenuRouter(nullptr).DoMenuCommand(QStringLiteral("&About Veldrin ..."));
    // With the callback cleared, the second command must do nothing and the count stays at 1.
    // Clearing also keeps the reference to the local counter from outliving this test.
    setAboutBox({});
    MenuRouter(nullptr).DoMenuCommand(QStringLiteral("&About Veldrin ..."));
    EXPECT_EQ(shown, 1);
}

} // namespace
