/*
 * Checks how the launcher turns its command line into calls on the server, in which order, and
 * which errors end it. A fake server stands in for the real one: it logs calls as text and throws
 * from the members a test picks, and the tests compare the log with the expected sequence. Some
 * tests stop before the server is reached, because a command line that is too long or is not UTF-8
 * must be refused with an empty log. The last tests look at the file path that is handed over for
 * import.
 */
#include "launcher/VDMain.h"

#include "platform/automation/Message.h"
#include "platform/runtime/Error.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the launcher's calls; answers firstTime and the handle as told and raises
// error 5 from the members named in failing.
class FakeServer : public ServerCalls {
public:
    bool first = true;
    // Shared by OpenTRSToMem, ImportTRSToMem and GetHWND, since the launcher takes its window
    // handle from whichever of them it calls. 0 stands for no window.
    std::int32_t handle = 77;
    // Bare member names without arguments, as record() compares only the text before the bracket.
    QSet<QString> failing;
    QStringList calls;

    std::int32_t GetThreadId() override { return record(QStringLiteral("GetThreadId"), 1); }
    std::int32_t OpenTRSToMem(const QString& ticker) override
    {
        return record(QStringLiteral("OpenTRSToMem(%1)").arg(ticker), handle);
    }
    std::int32_t ImportTRSToMem(const QString& path) override
    {
        return record(QStringLiteral("ImportTRSToMem(%1)").arg(path), handle);
    }
    void SetWindowState(std::int16_t state) override { record(QStringLiteral("SetWindowState(%1)").arg(state), 0); }
    std::int32_t GetHWND() override { return record(QStringLiteral("GetHWND"), handle); }
    bool firstTime() override { return record(QStringLiteral("firstTime"), first); }
    void displayAssistant() override { record(QStringLiteral("displayAssistant"), 0); }
    void showMdiAndLib() override { record(QStringLiteral("showMdiAndLib"), 0); }
    void ActivateWindow(std::int32_t window) override { record(QStringLiteral("ActivateWindow(%1)").arg(window), 0); }

private:
    // Logs the call before it may throw, so a failed call still stands in the log, as its last
    // entry if the launcher stops there.
    template <class T>
    T record(const QString& call, T result)
    {
        calls.append(call);
        // Cuts the arguments off: "OpenTRSToMem(=IBM)" is looked up as "OpenTRSToMem", and a name
        // without a bracket stays whole.
        if (failing.contains(call.section(QLatin1Char('('), 0, 0)))
            throw rt::Error::invalidCall();
        return result;
    }
};

struct Case {
    const char* commandLine;
    bool first;
    // The complete log in order, so an extra call fails the case as much as a missing one.
    QStringList expected;
};

TEST(LauncherMain, RoutesTheCommandLine)
{
    // Ends each case below, because the fake's handle is 77 and not 0.
    const QStringList front{"SetWindowState(0)", "ActivateWindow(77)"};
    // Only a leading "T=" in either case, after blanks are trimmed, makes a ticker;
    // "/tmp/AT=1.TRS" has the letters further in and is a file. The ticker goes over with its
    // equals sign, so "T=IBM" becomes "=IBM". GetHWND appears only without an argument, since
    // opening or importing already answers a handle. The windows are built only on a first start,
    // and the assistant is shown only if there is no argument as well.
    const Case cases[] = {
        {"", true, QStringList{"GetThreadId", "firstTime", "displayAssistant", "showMdiAndLib", "GetHWND"} + front},
        {"   ", false, QStringList{"GetThreadId", "firstTime", "GetHWND"} + front},
        {"T=IBM", true, QStringList{"GetThreadId", "firstTime", "showMdiAndLib", "OpenTRSToMem(=IBM)"} + front},
        {"t=ibm", false, QStringList{"GetThreadId", "firstTime", "OpenTRSToMem(=ibm)"} + front},
        {"  T=IBM  ", false, QStringList{"GetThreadId", "firstTime", "OpenTRSToMem(=IBM)"} + front},
        {"/tmp/AT=1.TRS", false, QStringList{"GetThreadId", "firstTime", "ImportTRSToMem(/tmp/AT=1.TRS)"} + front},
        {"/tmp/t=1/x.TRS", false, QStringList{"GetThreadId", "firstTime", "ImportTRSToMem(/tmp/t=1/x.TRS)"} + front},
        {"\"/tmp/a b.TRS\"", false,
         QStringList{"GetThreadId", "firstTime", "ImportTRSToMem(\"/tmp/a b.TRS\")"} + front},
        {" /tmp/x.TRS ", true,
         QStringList{"GetThreadId", "firstTime", "showMdiAndLib", "ImportTRSToMem(/tmp/x.TRS)"} + front},
    };
    for (const Case& c : cases) {
        FakeServer server;
        server.first = c.first;
        LauncherMain(server, QString::fromUtf8(c.commandLine));
        EXPECT_EQ(server.calls, c.expected) << '"' << c.commandLine << '"';
    }
}

TEST(LauncherMain, WithoutAWindowNothingIsBroughtToTheFront)
{
    FakeServer server;
    // With handle 0 the log must end at the opening call: neither SetWindowState nor
    // ActivateWindow may follow.
    server.handle = 0;
    LauncherMain(server, QStringLiteral("T=IBM"));
    EXPECT_EQ(server.calls, QStringList({"GetThreadId", "firstTime", "showMdiAndLib", "OpenTRSToMem(=IBM)"}));
}

TEST(LauncherMain, AFirstStartWithoutArgumentPassesOverEveryError)
{
    FakeServer server;
    // The two failures lie at different stages, and the log must go on past both: GetHWND follows
    // the failed showMdiAndLib, and ActivateWindow the failed SetWindowState.
    server.failing = {"showMdiAndLib", "SetWindowState"};
    EXPECT_NO_THROW(LauncherMain(server, QString()));
    EXPECT_EQ(server.calls, QStringList({"GetThreadId", "firstTime", "displayAssistant", "showMdiAndLib", "GetHWND",
                                         "SetWindowState(0)", "ActivateWindow(77)"}));

    FakeServer windowless;
    // Here the handle itself is lost, so the sequence has to stop at GetHWND although the errors
    // before it were passed over.
    windowless.failing = {"displayAssistant", "showMdiAndLib", "GetHWND"};
    EXPECT_NO_THROW(LauncherMain(windowless, QString()));
    EXPECT_EQ(windowless.calls.last(), QStringLiteral("GetHWND")) << "a failed GetHWND leaves the handle 0";
}

TEST(LauncherMain, OtherErrorsEndTheLauncher)
{
    // Each pair is a command line and the member that fails on a first start. GetThreadId ends the
    // launcher even without an argument, unlike the later calls in the test above.
    const std::pair<const char*, const char*> cases[] = {
        {"T=IBM", "showMdiAndLib"}, // with an argument the build's errors count
        {"", "GetThreadId"},        // the server cannot be reached
        {"/tmp/x.TRS", "ImportTRSToMem"},
    };
    for (const auto& [commandLine, failing] : cases) {
        FakeServer server;
        server.failing = {QString::fromUtf8(failing)};
        EXPECT_THROW(LauncherMain(server, QString::fromUtf8(commandLine)), rt::Error) << commandLine;
        // The failing call must be the last one logged: nothing more is sent after the error.
        EXPECT_EQ(server.calls.last().section(QLatin1Char('('), 0, 0), QString::fromUtf8(failing));
    }
    FakeServer running;
    // The same failing GetHWND is passed over on a first start; only this flag makes it count.
    running.first = false;
    running.failing = {"GetHWND"};
    EXPECT_THROW(LauncherMain(running, QString()), rt::Error) << "errors count when the window stands";
}

// The server drops a call larger than its frame unread; the launcher would only see
// the link lost. What counts is the size of the encoded call, not the characters.
TEST(LauncherMain, ACommandLineWhoseCallPassesTheServersSizeIsRefusedBeforeAnyCall)
{
    using automation::MaxPayloadSize;
    // Encoding the request with an empty text gives the cost of everything but the text; what
    // remains below the limit is the room for the text.
    const qsizetype room =
        MaxPayloadSize - automation::EncodeRequest(automation::Request{2, {QString()}}).size(); // bytes of text
    const QString e = QString(QChar(0xE9)); // two bytes in UTF-8
    // Joined with blanks this is 11 x 100,002 + 10 = 1,100,032 characters. It begins with "T=", so
    // the whole line counts as one ticker.
    const QString eleven = QStringList(11, QStringLiteral("T=") + QString(100000, QLatin1Char('x'))).join(QLatin1Char(' '));
    // With a room of 10 bytes, the first case sends "=" and 9 letters, exactly 10, and the second
    // sends 11. The third sends "=" and 5 two-byte letters: only 6 characters, but 11 bytes. The
    // file name has its slash on top of the room, so it is one byte over too.
    const struct {
        const char* name;
        QString commandLine;
        bool refused;
    } cases[] = {
        // "T=" and a ticker passes "=" and the ticker.
        {"a ticker that just fits", QStringLiteral("T=") + QString(room - 1, QLatin1Char('x')), false},
        {"one byte more", QStringLiteral("T=") + QString(room, QLatin1Char('x')), true},
        {"fewer characters than bytes", QStringLiteral("T=") + e.repeated((room + 1) / 2), true},
        {"eleven tickers of 100,000 characters", eleven, true},
        {"a file name", QLatin1Char('/') + QString(room, QLatin1Char('a')), true},
    };
    for (const auto& c : cases) {
        FakeServer server;
        try {
            LauncherMain(server, c.commandLine);
            EXPECT_FALSE(c.refused) << c.name << ": sent";
            // mid(1) drops the "T" and keeps the equals sign, which is the text the server is
            // handed.
            EXPECT_TRUE(server.calls.contains(QStringLiteral("OpenTRSToMem(%1)").arg(c.commandLine.mid(1)))) << c.name;
        } catch (const rt::Error& error) {
            EXPECT_TRUE(c.refused) << c.name << ": " << error.description().toStdString();
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("The command line is too long")))
                << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QString::number(MaxPayloadSize))) << "the limit is named";
            // Even GetThreadId must not have been called, so the size is checked before the server
            // is contacted.
            EXPECT_EQ(server.calls, QStringList()) << c.name << ": nothing sent";
        }
    }
}

// A file name on disk need not be UTF-8; decoded anyway it names a file that is not
// there, and the server would say no such file exists.
TEST(CommandLineText, AnArgumentThatIsNotUtf8IsRefusedAsTheTextItCannotBe)
{
    // Either refusal or text is set, never both. The byte E9 opens a longer UTF-8 sequence that
    // the next character does not continue, and FF occurs nowhere in UTF-8. A leading "T=" decides
    // whether the message speaks of a ticker or a file name.
    const struct {
        QByteArrayList arguments;
        const char* refusal; // nullptr: read as text
        const char* text;
    } cases[] = {
        {{"caf\xE9.TRS"}, "The file name cannot be read as text", nullptr},
        {{"/tmp/a", "b\xFF.TRS"}, "The file name cannot be read as text", nullptr},
        {{"T=caf\xE9"}, "The ticker cannot be read as text", nullptr},
        {{"caf\xC3\xA9.TRS"}, nullptr, "caf\u00e9.TRS"},
        {{"T=IBM", "a b"}, nullptr, "T=IBM a b"},
        {{}, nullptr, ""},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(' ').toStdString();
        try {
            EXPECT_EQ(CommandLineText(c.arguments), QString::fromUtf8(c.text)) << name;
            EXPECT_EQ(c.refusal, nullptr) << name << ": read";
        } catch (const rt::Error& error) {
            // Needed before the comparison below: a null refusal would turn into an empty string,
            // and every description starts with that.
            ASSERT_NE(c.refusal, nullptr) << name << ": " << error.description().toStdString();
            EXPECT_TRUE(error.description().startsWith(QString::fromUtf8(c.refusal))) << error.description().toStdString();
        }
    }

    // Refused where the user looks too, in the launcher's own message box.
    FakeServer server;
    // Gets two entries for each message, title then text, so a size of 2 means exactly one message
    // box.
    QStringList shown;
    const LauncherMessage tell = [&shown](const QString& title, const QString& text) { shown << title << text; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunLauncherMain(server, {"caf\xE9.TRS"}, "veldrin5", nullptr, tell), 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("veldrin5: error 52: The file name cannot be read as text"), std::string::npos) << told;
    EXPECT_EQ(server.calls, QStringList()) << "nothing sent";
    // Must be an ASSERT, because the lines below index into the list.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Import Error"));
    EXPECT_EQ(shown[1], QStringLiteral("An error has occurred: The file name cannot be read as text (it is not UTF-8): "
                                       "caf\uFFFD.TRS  Import aborted."));

    // A command line read as text is the server's to answer.
    shown.clear();
    // A fresh fake, whose error comes from the server call and not from reading the arguments. The
    // exit code is again 1, but the launcher shows no box of its own.
    FakeServer reading;
    reading.failing = {QStringLiteral("ImportTRSToMem")};
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunLauncherMain(reading, {"/tmp/x.TRS"}, "veldrin5", nullptr, tell), 1);
    // The text is not needed, but the capture has to be ended, as GoogleTest allows only one at a
    // time.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(shown.isEmpty());
}

// Blanks alone answer 0, the same as no window, without a call; otherwise the server's handle is
// passed through.
TEST(ImportFromCommandLine, AnEmptyCommandLineImportsNothing)
{
    FakeServer server;
    EXPECT_EQ(ImportFromCommandLine(server, QStringLiteral("   ")), 0);
    EXPECT_TRUE(server.calls.isEmpty());
    EXPECT_EQ(ImportFromCommandLine(server, QStringLiteral(" /tmp/a.TRS")), 77);
    EXPECT_EQ(server.calls, QStringList{"ImportTRSToMem(/tmp/a.TRS)"});
}

TEST(ImportFromCommandLine, ARelativeFileIsHandedOverAsAnAbsolutePath)
{
    const QString here = QDir::currentPath();
    // The current folder goes in front of a relative path after trimming. With quotes it goes
    // inside them: in /w, "a b.TRS" in quotes becomes "/w/a b.TRS" in quotes. Absolute paths,
    // quoted or not, stay as they are.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("AGI.TRS"), here + QStringLiteral("/AGI.TRS")},
        {QStringLiteral("  data/AGI.TRS "), here + QStringLiteral("/data/AGI.TRS")},
        {QStringLiteral("\"a b.TRS\""), QLatin1Char('"') + here + QStringLiteral("/a b.TRS\"")},
        {QStringLiteral("/tmp/AGI.TRS"), QStringLiteral("/tmp/AGI.TRS")},
        {QStringLiteral("\"/tmp/a b.TRS\""), QStringLiteral("\"/tmp/a b.TRS\"")},
    };
    for (const auto& [argument, handedOver] : cases) {
        FakeServer server;
        LauncherMain(server, argument);
        EXPECT_TRUE(server.calls.contains(QStringLiteral("ImportTRSToMem(%1)").arg(handedOver))) << argument.toStdString();
    }
}

} // namespace
