#include "OnlineFixture.h"

#include "FakeMessageService.h"
#include "LoopbackHttp.h"

#include "online/PatchPackage.h"
#include "online/UpdateDescription.h"
#include "online/clsGateKeeper.h"
#include "online/clsUpdate.h"

#include "frame/ProductVersion.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"

#include "platform/zip/Compression.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sodium.h>

#include <map>

namespace {

// The marker a server executable carries, put together so that this file holds none.
QByteArray standInServer(const QByteArray& version, const QByteArray& body = "stand-in server\n")
{
    return "#!/bin/sh\n" + body + QByteArray("VELDRIN-PRODUCT") + "-VERSION=" + version + '\0' + "\nexit 0\n";
}

// A file that cannot be opened reads as empty, just like an empty file, so a comparison with
// non-empty bytes also fails when the file is missing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper only: the
// calling test goes on. The bytes are flushed when the QFile goes out of scope, so the file can be
// read as soon as this returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Writes the lowest width bytes of the value, highest byte first. With value 1 and width 2 the
// shifts are 8 and 0, giving 00 01. Higher bits are dropped without notice: 300 in width 1 becomes
// 44. The width must be 1 to 4, as a larger one would shift a 32-bit value too far.
QByteArray bigEndian(quint32 value, int width)
{
    QByteArray bytes;
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
    return bytes;
}

// Returns the raw 32 digest bytes, not hex text. The array has its full size beforehand because
// libsodium writes straight into the buffer.
QByteArray sha256(const QByteArray& bytes)
{
    QByteArray digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long long>(bytes.size()));
    return digest;
}

// One length byte followed by the text, so the text may have at most 255 bytes. "5.00.0001"
// becomes the byte 9 and nine characters.
QByteArray shortText(const QByteArray& text)
{
    return bigEndian(static_cast<quint32>(text.size()), 1) + text;
}

// Builds a package: the eight-byte tag, the version it applies to, the version it leads to, a
// two-byte file count, then the files in the order given. For "5.00.0001", "5.00.0002" and one
// file the part before the first entry takes 8 + 10 + 10 + 2 = 30 bytes. The names are written
// unchecked, so tests can also build packages that must be refused.
QByteArray package(const QByteArray& from, const QByteArray& to, const std::vector<std::pair<QByteArray, QByteArray>>& files)
{
    QByteArray bytes = "VDPATCH1" + shortText(from) + shortText(to) + bigEndian(static_cast<quint32>(files.size()), 2);
    for (const auto& [name, content] : files) {
        QByteArray compressed;
        zipfile::Compress(content, compressed);
        // The four-byte size counts the compressed bytes, while the digest covers the content
        // before compression. The digest closes the entry, so the last byte of a package with
        // files belongs to a digest.
        bytes += shortText(name) + bigEndian(static_cast<quint32>(compressed.size()), 4) + compressed + sha256(content);
    }
    return bytes;
}

// The test's own signing key.
struct KeyPair {
    // The key buffers get their size from their member initialisers, which run before this body
    // fills them. Each object draws a fresh random pair, which is why a temporary KeyPair() serves
    // as a foreign key in the tests below.
    KeyPair()
    {
        // sodium_init returns 1 when the library is already set up, which happens from the second
        // pair on, so 0 and 1 both count as success.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    // Makes a detached signature, kept apart from the bytes it covers as in the .sig file next to
    // a patch. The length output may be null because the buffer has the fixed size
    // crypto_sign_BYTES.
    QByteArray sign(const QByteArray& bytes) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<unsigned long long>(bytes.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
};

// Builds the INI text of a description. An empty patch or backup leaves out its whole section, so
// description("0") has just [Product] and [VersionInfo]. The default notes text turns up again in
// the expected log of a successful run.
QByteArray description(const QByteArray& available, const QByteArray& patch = {}, const QByteArray& backup = {},
                       const QByteArray& notes = "Faster charts")
{
    QByteArray text = "[Product]\r\nUpdateAvailable=" + available + "\r\n";
    if (!patch.isEmpty())
        text += "[PatchFile]\r\nPatchLocation=" + patch + "\r\n";
    if (!backup.isEmpty())
        text += "[Recovery]\r\nbackupfiles=" + backup + "\r\n";
    return text + "[VersionInfo]\r\nReleaseNotes=" + notes + "\r\n";
}

// What the updater window was told.
class RecordingWindow : public UpdaterView {
public:
    void showWindow() override { shown = true; }
    // Messages not meant for the notes box are dropped here, so a test that looks in notes also
    // proves that the message was flagged for the box.
    void UpdateStatusProcess(const QString& message, bool showInNotes) override
    {
        if (showInNotes)
            notes << message;
    }
    void initProgress(std::int32_t maximum) override { progressMaximum = maximum; }
    void incrementProgress(std::int32_t /*position*/) override {}
    void terminateProgress() override {}
    void done() override { isDone = true; }
    void unload() override { unloaded = true; }

    bool shown = false;
    // Set when the updater offers its Done button; runCopy presses it only in that case.
    bool isDone = false;
    bool unloaded = false;
    std::int32_t progressMaximum = 0;
    QStringList notes;
};

// A program folder with a stand-in server, an update service on loopback that serves
// its files by path, and a gatekeeper that is on line.
class UpdateTest : public testing::Test {
protected:
    UpdateTest() : service([this](const ReceivedRequest& request) { return serve(request); })
    {
        setEventMgr(&bus);
        PutIniSetting(QStringLiteral("Internet"), QStringLiteral("UpdateHost"), service.address());
        // Replaces the connection check with one that reports the connection as present, so the
        // outcome does not depend on the machine's network. It is installed before the gatekeeper
        // is made, so it is in place from the gatekeeper's first use.
        clsGateKeeper::setConnectionCheck([](clsCollector& hosts) { hosts.item(QStringLiteral("Connection"), true); });
        gateKeeper = std::make_unique<clsGateKeeper>();
        writeFile(file(QStringLiteral("Veldrin5Server")), original);
        // A freshly written file has no execute bit. The owner's bit is added to the existing
        // permissions, so a test can later check that the patched file is still executable.
        QFile::setPermissions(file(QStringLiteral("Veldrin5Server")),
                              QFile::permissions(file(QStringLiteral("Veldrin5Server"))) | QFile::ExeOwner);
    }
    ~UpdateTest() override
    {
        // The gatekeeper goes first, while the event manager and the check are still in place. The
        // global event manager pointer is cleared before the member bus it points to is destroyed.
        gateKeeper.reset();
        clsGateKeeper::setConnectionCheck({});
        setEventMgr(nullptr);
    }

    ScriptedAnswer serve(const ReceivedRequest& request)
    {
        // A scripted answer wins over a file under the same path, so a test can publish a complete
        // update and still spoil the transfer of one part of it.
        if (const auto scripted = answers.find(request.target); scripted != answers.end())
            return scripted->second;
        // A path nobody published gets a 404 with an HTML page, which is what a check sees for a
        // version without a description.
        const auto found = files.find(request.target);
        return found == files.end() ? ScriptedAnswer::whole(404, "<html>The page cannot be found</html>")
                                    : ScriptedAnswer::whole(200, found->second);
    }
    QString folder() const { return fixture.home.path(); }
    QString file(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    // The description of the version on the production channel.
    void offer(const QByteArray& version, const QByteArray& text)
    {
        // The version is the one installed, not the one offered: offer("5.00.0001",
        // description("1", "a.vdp")) tells 5.00.0001 which patch to take. A second call for the
        // same version replaces the first text.
        files["/webservices/updates/veldrin5/" + version + ".ini"] = text;
    }
    // A patch and its signature on the production channel.
    void publish(const QByteArray& name, const QByteArray& bytes, const QByteArray& signature)
    {
        files["/webservices/updates/veldrin5/" + name] = bytes;
        files["/webservices/updates/veldrin5/" + name + ".sig"] = signature;
    }

    // Starts from the program's own setup and replaces whatever would touch the real installation.
    // The lambdas hold this, so a clsUpdate made from the setup must not be used after the fixture
    // is gone.
    UpdateSetup setup(bool asCopy)
    {
        UpdateSetup s = UpdateSetup::forThisProgram();
        // Left empty, the program is installed in the same folder that holds its downloads and
        // log; one test sets it to keep the two apart.
        s.installedFolder = installedFolder.isEmpty() ? folder() : installedFolder;
        s.programFolder = folder();
        s.systemFolder = folder();
        s.publicKey = keys.publicKey;
        s.runningAsCopy = asCopy;
        // A fixed clock makes the backup folder predictable: 18 December 2026, 9:03 gives
        // Backup/12182026/93.
        s.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 3)); };
        s.start = [this](const QString& program, const QStringList& arguments) {
            // Nothing is launched; the command line is noted instead. Without arguments the entry
            // still ends in the joining space, which is why the expected starts end in one.
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return true;
        };
        s.shutDown = [this] { return shutDownAnswer; };
        // Counting in place of quitting keeps the test process alive and shows how often the
        // updater wanted to end the program.
        s.endProgram = [this] { ++ended; };
        return s;
    }

    // One run of the updater copy, pressing Done at the end when the window offers it.
    RecordingWindow runCopy()
    {
        RecordingWindow window;
        clsUpdate update(*gateKeeper, setup(true));
        // Done has to go to the same clsUpdate that ran the process, so the object stays alive
        // until after the press. Aborted runs can reach this point too: the test of bad patches
        // expects one start from the press.
        update.UpdateProcess(window);
        if (window.isDone)
            update.DonePressed();
        return window;
    }

    // Gives an empty list when there is no log yet. The log grows over the runs of one test, so a
    // second check adds its lines after those of the first.
    QStringList logLines() const
    {
        return QString::fromUtf8(readFile(file(QStringLiteral("Update.Log")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Declared first, so the home folder exists before the other members are built and is removed
    // after they are destroyed.
    OnlineFixture fixture;
    clsEventMgr bus;
    // Both maps stand before the service because its handler reads them: they are built before it
    // and outlive it.
    std::map<QByteArray, QByteArray> files;
    std::map<QByteArray, ScriptedAnswer> answers; // in place of a file's whole answer
    LoopbackHttpServer service;
    // Held by pointer so that the constructor body can install the connection check before the
    // gatekeeper is made.
    std::unique_ptr<clsGateKeeper> gateKeeper;
    KeyPair keys;
    FakeMessageService messages;
    QStringList started;
    bool shutDownAnswer = true;
    int ended = 0;
    QString installedFolder; // the program folder when empty
    // The markers of these two differ, so once a patch is applied the updater finds 5.00.0002
    // installed and asks for the description of that version.
    const QByteArray original = standInServer("5.00.0001");
    const QByteArray patched = standInServer("5.00.0002", "patched server\n");
};

// The value is taken as a number, so 1.0 offers an update as 1 does, while a quoted value with a
// leading blank does not. A missing key and an empty text both mean no update.
TEST(UpdateDescription, TheOfferAndTheRejectedAnswersFollowTheirRules)
{
    const std::vector<std::pair<QByteArray, bool>> offers{
        {"[Product]\nUpdateAvailable=1.0\n", true}, {"[Product]\nUpdateAvailable=1\n", true},
        {"[Product]\nUpdateAvailable=0\n", false},  {"[Product]\nUpdateAvailable=\" 1\"\n", false},
        {"[Product]\n", false},                      {"", false},
    };
    for (const auto& [text, offered] : offers)
        EXPECT_EQ(UpdateDescription::read(text).offersUpdate(), offered) << text.constData();

    // An empty answer is rejected like an error page. Being INI text is not enough either: the
    // sample with only release notes that speak of an error is rejected as well.
    const std::vector<std::pair<QString, bool>> answers{
        {QString(), true},
        {QStringLiteral("Error 404"), true},
        {QStringLiteral("<h1>The page cannot be found</h1>"), true},
        {QStringLiteral("[VersionInfo]\nReleaseNotes=fixes an error in charts"), true},
        {QStringLiteral("[Product]\nUpdateAvailable=1"), false},
    };
    for (const auto& [answer, rejected] : answers)
        EXPECT_EQ(IsRejectedAnswer(answer), rejected) << answer.toStdString();
}

// Names in a description come from the network and become local paths. A name passes only as a
// plain file name: both kinds of slash, a drive prefix, "..", a line break and an empty name are
// refused.
TEST(UpdateDescription, NamesFromTheDescriptionStayInTheirFolder)
{
    const std::vector<std::pair<QString, bool>> names{
        {QStringLiteral("5.00.0002.vdp"), true}, {QStringLiteral("../../x"), false}, {QStringLiteral("a/b"), false},
        {QStringLiteral("..\\x"), false},        {QStringLiteral(".."), false},      {QStringLiteral(""), false},
        {QStringLiteral("/etc/passwd"), false},  {QStringLiteral("c:x"), false},     {QStringLiteral("a\nb"), false},
    };
    for (const auto& [name, bare] : names)
        EXPECT_EQ(IsBareFileName(name), bare) << name.toStdString();

    // Blanks around the commas are trimmed.
    EXPECT_EQ(BackupEntries(QStringLiteral(" Veldrin5Server, vd.ini ")),
              QStringList({QStringLiteral("Veldrin5Server"), QStringLiteral("vd.ini")}));
    QString refused;
    // One bad entry refuses the whole list rather than being skipped, and the optional second
    // argument receives the name at fault. An empty entry between two commas refuses the list too.
    EXPECT_FALSE(BackupEntries(QStringLiteral("vd.ini, ../vd.ini"), &refused));
    EXPECT_EQ(refused, QStringLiteral("../vd.ini"));
    EXPECT_FALSE(BackupEntries(QStringLiteral("vd.ini,,x")));
}

TEST(UpdateDescription, ChannelAndBackupFolderAreNamedAsTheServiceAndTheUserExpect)
{
    OnlineFixture fixture;
    const QString switchFile = fixture.home.file(QStringLiteral("winsyscf.ini"));
    // There is no switch file at this point, so the production channel is the default.
    EXPECT_EQ(UpdateChannel(fixture.home.path()), QStringLiteral("Veldrin5"));
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("true"), QStringLiteral("Veldrin5Test")},
        {QStringLiteral("TRUE"), QStringLiteral("Veldrin5Test")},
        {QStringLiteral("yes"), QStringLiteral("Veldrin5")},
    };
    // Each round overwrites the same key in the switch file. Only the word true, in either case,
    // selects the test channel; "yes" leaves production in place.
    for (const auto& [value, channel] : cases) {
        PutIniSetting(QStringLiteral("Test5"), QStringLiteral("UseTest"), value, switchFile);
        EXPECT_EQ(UpdateChannel(fixture.home.path()), channel) << value.toStdString();
    }
    // The channel is put in lower case for the address, so Veldrin5Test becomes veldrin5test.
    EXPECT_EQ(UpdateFileURL(QStringLiteral("http://h"), QStringLiteral("Veldrin5Test"), QStringLiteral("5.01.0003.ini")),
              QStringLiteral("http://h/webservices/updates/veldrin5test/5.01.0003.ini"));
    // The date runs month, day, year with no separators, and the hour and minute are not padded:
    // 9:03 gives 93.
    EXPECT_EQ(BackupFolderName(QDateTime(QDate(2026, 12, 18), QTime(9, 3))), QStringLiteral("Backup/12182026/93"));
    // At position 0 the percentage stays blank instead of showing 0. At 512 of 1024 it is 50.
    EXPECT_EQ(UpdaterProgressText(0, 100), QStringLiteral("0 of 100  (%)"));
    EXPECT_EQ(UpdaterProgressText(512, 1024), QStringLiteral("512 of 1024  (50%)"));
}

TEST(ProductVersion, IsReadFromTheMarkerOfTheFile)
{
    OnlineFixture fixture;
    const QString path = fixture.home.file(QStringLiteral("server"));
    writeFile(path, standInServer("5.01.0003"));
    EXPECT_EQ(GetFileProductVersion(path), QStringLiteral("5.01.0003"));
    // The marker is there but is followed by text that is no version, so finding the marker alone
    // is not enough.
    writeFile(path, QByteArray("no marker here") + QByteArray("VELDRIN-PRODUCT") + "-VERSION=../x" + '\0');
    EXPECT_EQ(GetFileProductVersion(path), QStringLiteral("No Version Info available!"));
    writeFile(path, QByteArray());
    EXPECT_EQ(GetFileProductVersion(path), QStringLiteral("No Version Info available!"));
    // This program carries the marker of the build, as the server does.
    EXPECT_EQ(GetFileProductVersion(QCoreApplication::applicationFilePath()), BuildProductVersion());
    // Each part is shown as a number without leading zeros: 01 becomes 1, 0003 becomes 3 and 0000
    // becomes 0.
    EXPECT_EQ(ShortVersionText(QStringLiteral("5.01.0003")), QStringLiteral("5.1.3"));
    EXPECT_EQ(ShortVersionText(QStringLiteral("10.00.0000")), QStringLiteral("10.0.0"));
}

TEST(PatchPackage, OnlyAWholeConsistentPackageWithAValidSignatureIsTaken)
{
    KeyPair keys;
    const QByteArray bytes = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", "new"}});
    // The intact package must be readable first; otherwise the refusals further down would prove
    // nothing about the damage done to it.
    ASSERT_TRUE(PatchPackage::read(bytes));
    EXPECT_TRUE(SignatureHolds(bytes, keys.sign(bytes), keys.publicKey));
    EXPECT_FALSE(SignatureHolds(bytes, keys.sign(bytes), KeyPair().publicKey));
    EXPECT_FALSE(SignatureHolds(bytes + "x", keys.sign(bytes), keys.publicKey));
    // The built-in key does not accept the test's signatures, which is why the fixture's setup has
    // to put in its own public key.
    EXPECT_FALSE(SignatureHolds(bytes, keys.sign(bytes), BuiltInUpdateKey()));
    EXPECT_EQ(BuiltInUpdateKey().size(), PublicKeyBytes);

    QByteArray wrongDigest = bytes;
    // The last byte belongs to the digest of the only file. Flipping its lowest bit always changes
    // it and leaves the package's structure whole.
    wrongDigest[wrongDigest.size() - 1] = static_cast<char>(wrongDigest.back() ^ 1);
    // In turn: one byte too few, one byte too many, a wrong digest, a file name that leaves the
    // folder, and another tag. The last one drops the eight bytes of the valid tag with mid(8) and
    // puts VDPATCH2 before the rest.
    for (const QByteArray& broken : {bytes.left(bytes.size() - 1), bytes + "x", wrongDigest,
                                     package("5.00.0001", "5.00.0002", {{"../Veldrin5Server", "new"}}),
                                     QByteArray("VDPATCH2") + bytes.mid(8)})
        EXPECT_FALSE(PatchPackage::read(broken));
}

TEST(PatchPackage, ThePatchLogNamesHowThePatchEnded)
{
    OnlineFixture fixture;
    const QString folder = fixture.home.path();
    writeFile(fixture.home.file(QStringLiteral("Veldrin5Server")), "old");
    const QString log = fixture.home.file(QStringLiteral("5.00.0001.log"));
    // The lines are the entire expected log of the case, in order.
    struct Case {
        const char* what;
        QByteArray bytes;
        std::int32_t code;
        QStringList lines;
    };
    const QByteArray good = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", "new"}});
    // The cases share one folder and run in this order. The one that applies comes last because it
    // replaces the server file.
    const std::vector<Case> cases{
        {"no patch", QByteArray(), PatchMissing,
         {"Starting Patch Process", "Aborted on Patch File Loaction Dialog (ID #13)"}},
        {"no package", "VDPATCH1 and nothing more", PatchInvalid,
         {"Starting Patch Process", "Aborted on Invalid Patch File (ID #14)"}},
        {"another version's", package("4.00.0001", "5.00.0002", {{"Veldrin5Server", "new"}}), PatchNotForThis,
         {"Starting Patch Process", "Searching for system to update", "Aborted on Location Dialog (ID #20)"}},
        {"applied", good, PatchApplied,
         {"Starting Patch Process", "Searching for system to update", "Patched Veldrin5Server",
          "Patch Processing Complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The installed version is passed in, so a server file holding just "old" needs no version
        // marker here.
        EXPECT_EQ(ApplyPatch(folder, c.bytes, QStringLiteral("5.00.0001"), log), c.code);
        // Every case writes to the same log path and is compared with the whole file, so each
        // ApplyPatch call has to start its log afresh. This log ends its lines with CRLF, while
        // logLines splits the update log at a bare newline.
        EXPECT_EQ(QString::fromUtf8(readFile(log)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), c.lines);
    }
    EXPECT_EQ(readFile(fixture.home.file(QStringLiteral("Veldrin5Server"))), QByteArray("new"));
}

TEST_F(UpdateTest, TheCheckFetchesAFreshDescriptionEveryTime)
{
    offer("5.00.0001", description("1"));
    // Runs as the server, not as the copy: a check alone neither patches nor hands over.
    clsUpdate update(*gateKeeper, setup(false));
    EXPECT_EQ(update.QueryUpdateAvailable(), 1);
    EXPECT_EQ(service.requests().back().target, QByteArray("/webservices/updates/veldrin5/5.00.0001.ini"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Updates/5.00.0001.ini"))));

    // An error page stores nothing: the description of the earlier check is gone.
    offer("5.00.0001", "Error 500");
    // An error text counts as no update, not as a failure of its own. Because the stored
    // description is gone as well, an old offer cannot be taken for the current one.
    EXPECT_EQ(update.QueryUpdateAvailable(), 0);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Updates/5.00.0001.ini"))));
    // Both checks are in the log. The first found an update and adds no closing line; the second
    // ends with the current version.
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("Checking for update..."), QStringLiteral("Checking for update..."),
                                       QStringLiteral("Veldrin5 Version Current...")}));
}

TEST_F(UpdateTest, AnUpdateHostWithoutASchemeIsNeverAskedInTheClear)
{
    offer("5.00.0001", description("1"));
    // The same service as before, but named without its scheme. It would serve the offer to a
    // plain request, so the empty request list below shows that none was made.
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("UpdateHost"), service.hostAndPort());
    // A short limit keeps the test from waiting long on a connection that gets no usable answer.
    gateKeeper->HTTPCtrl().setIdleTimeout(2000);
    clsUpdate update(*gateKeeper, setup(false));
    EXPECT_EQ(update.QueryUpdateAvailable(), 0);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(UpdateTest, ASignedPatchIsAppliedAndTheServerRestarted)
{
    const QByteArray patch = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", patched}});
    offer("5.00.0001", description("1", "5.00.0002.vdp", "Veldrin5Server, vd.ini"));
    publish("5.00.0002.vdp", patch, keys.sign(patch));
    // After patching, the updater checks again under the new version. This answer says there is
    // nothing further, which ends the run in the ordinary way.
    offer("5.00.0002", description("0"));
    // Read before the run, so the backup is compared with the settings as they were when the
    // update began.
    const QByteArray settings = readFile(file(QStringLiteral("vd.ini")));

    const RecordingWindow window = runCopy();
    EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), patched);
    // Replacing the file must keep it executable, or the restart would fail on a real system.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("Veldrin5Server"))).isExecutable());
    EXPECT_EQ(readFile(file(QStringLiteral("Backup/12182026/93/Veldrin5Server"))), original);
    EXPECT_EQ(readFile(file(QStringLiteral("Backup/12182026/93/vd.ini"))), settings);
    EXPECT_TRUE(window.isDone);
    EXPECT_EQ(started, QStringList({file(QStringLiteral("Veldrin5Server")) + QLatin1Char(' ')}));
    EXPECT_TRUE(messages.calls().empty());
    // The whole log is compared, so its order counts too. The version and update checks appear a
    // second time after the release notes: that is the next pass, which finds 5.00.0002 current
    // and completes the run.
    EXPECT_EQ(logLines(), QStringList({
                              QStringLiteral("Beginning Update Process..."),
                              QStringLiteral("Checking system status..."),
                              QStringLiteral("Checking Application Status..."),
                              QStringLiteral("Checking Version Information..."),
                              QStringLiteral("Checking for update..."),
                              QStringLiteral("Temporary version started..."),
                              QStringLiteral("Checking for update..."),
                              QStringLiteral("Update Available..."),
                              QStringLiteral("Downloading Patchfile..."),
                              QStringLiteral("Backing up file to be patched..."),
                              QStringLiteral("Applying patch"),
                              QStringLiteral("The patch was successfully applied..."),
                              QStringLiteral("Faster charts"),
                              QStringLiteral("Checking Version Information..."),
                              QStringLiteral("Checking for update..."),
                              QStringLiteral("Veldrin5 Version Current..."),
                              QStringLiteral("Update Processing Completed!"),
                          }))
        << logLines().join(QLatin1Char('|')).toStdString();
}

TEST_F(UpdateTest, TheProgramIsPatchedWhereItIsInstalledAndTheDownloadsStayInTheProgramFolder)
{
    const QTemporaryDir installed;
    // Separates the folder of the installed program from the one for downloads, log and lock,
    // which the other tests keep as one.
    installedFolder = installed.path();
    const QString server = installed.filePath(QStringLiteral("Veldrin5Server"));
    writeFile(server, original);
    QFile::setPermissions(server, QFile::permissions(server) | QFile::ExeOwner);
    // Only the installed program counts.
    QFile::remove(file(QStringLiteral("Veldrin5Server")));
    const QByteArray patch = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", patched}});
    offer("5.00.0001", description("1", "5.00.0002.vdp"));
    publish("5.00.0002.vdp", patch, keys.sign(patch));
    offer("5.00.0002", description("0"));

    // The server hands over to its copy beside it.
    RecordingWindow window;
    // This is the server's side of the update: it copies itself and starts the copy, but patches
    // nothing. The copy's side follows through runCopy.
    clsUpdate(*gateKeeper, setup(false)).UpdateProcess(window);
    ASSERT_EQ(started.size(), 1);
    // The blank after the name is part of the comparison, so a longer file name starting with
    // VUD5Update would not pass.
    EXPECT_TRUE(started.front().startsWith(installed.filePath(QStringLiteral("VUD5Update")) + QLatin1Char(' ')));
    EXPECT_EQ(readFile(installed.filePath(QStringLiteral("VUD5Update"))), original);

    // Drops the start of the copy, so the list checked below holds only the restart of the server.
    started.clear();
    EXPECT_TRUE(runCopy().isDone);
    EXPECT_EQ(readFile(server), patched);
    EXPECT_EQ(readFile(installed.filePath(QStringLiteral("Backup/12182026/93/Veldrin5Server"))), original);
    EXPECT_EQ(started, QStringList({server + QLatin1Char(' ')}));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Updates/5.00.0002.vdp"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Updates/5.00.0001.log"))));
    EXPECT_TRUE(logLines().contains(QStringLiteral("The patch was successfully applied...")));
    // The run must not put a server back into the program folder; only the installed one is
    // patched.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Veldrin5Server"))));
    // The backup goes beside the installed program, but downloads, log and lock must leave no
    // trace there.
    for (const char* name : {"Updates", "Update.Log", "VUD5Update.lock"})
        EXPECT_FALSE(QFile::exists(installed.filePath(QString::fromLatin1(name)))) << name;

    // The program's own: the executable's folder, and $VELDRIN_HOME for the rest.
    const UpdateSetup own = UpdateSetup::forThisProgram();
    EXPECT_EQ(own.installedFolder, QCoreApplication::applicationDirPath());
    EXPECT_EQ(own.programFolder, QDir::cleanPath(folder()));
}

// One run goes on as long as the version just installed has an offer of its own: 5.00.0001 takes
// a.vdp, 5.00.0002 takes b.vdp, and 5.00.0003 answers 0 and ends it.
TEST_F(UpdateTest, ChainedPatchesAreAllAppliedInOneRun)
{
    const QByteArray third = standInServer("5.00.0003", "third server\n");
    const QByteArray first = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", patched}});
    const QByteArray second = package("5.00.0002", "5.00.0003", {{"Veldrin5Server", third}});
    offer("5.00.0001", description("1", "a.vdp"));
    offer("5.00.0002", description("1", "b.vdp"));
    offer("5.00.0003", description("0"));
    publish("a.vdp", first, keys.sign(first));
    publish("b.vdp", second, keys.sign(second));

    const RecordingWindow window = runCopy();
    EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), third);
    EXPECT_EQ(GetFileProductVersion(file(QStringLiteral("Veldrin5Server"))), QStringLiteral("5.00.0003"));
    EXPECT_TRUE(window.isDone);
    EXPECT_EQ(logLines().count(QStringLiteral("The patch was successfully applied...")), 2);
    // A patch for another version than the one installed is refused, signed or not.
    offer("5.00.0003", description("1", "a.vdp"));
    // The signature of a.vdp is valid, but the package is made for 5.00.0001 while 5.00.0003 is
    // installed. The refusal therefore comes from the version check, not from the key.
    runCopy();
    EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), third);
}

TEST_F(UpdateTest, TheCopyPatchesOnlyOnceTheServerHasEndedAndWhileItHoldsTheLock)
{
    const QByteArray patch = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", patched}});
    offer("5.00.0001", description("1", "5.00.0002.vdp"));
    publish("5.00.0002.vdp", patch, keys.sign(patch));

    // Another updater holds the lock: nothing is patched.
    {
        // The lock is held only within this block and is released when it closes, so the second
        // half of the test can take it. A timeout of 0 tries once without waiting.
        QLockFile other(file(QStringLiteral("VUD5Update.lock")));
        ASSERT_TRUE(other.tryLock(0));
        runCopy();
        EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), original);
        EXPECT_EQ(messages.last().text, QStringLiteral("Unable to process update."));
    }

    // The server still runs for a moment: the copy waits for its end.
    QProcess server;
    server.start(QStringLiteral("sleep"), {QStringLiteral("0.3")});
    ASSERT_TRUE(server.waitForStarted());
    RecordingWindow window;
    UpdateSetup waiting = setup(true);
    // A short sleep plays the server that is still shutting down. The copy gets its process id and
    // must not touch the server file before that process has ended.
    waiting.serverPid = server.processId();
    clsUpdate update(*gateKeeper, std::move(waiting));
    update.UpdateProcess(window);
    // QProcess learns of the end of its process while events are handled, so this check also
    // relies on the updater's wait keeping events running.
    EXPECT_EQ(server.state(), QProcess::NotRunning);
    EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), patched);
}

TEST_F(UpdateTest, ABadPatchLeavesTheServerAsItWas)
{
    // Each case spoils one step and names the line the window must show for it. The leftInUpdates
    // field stays empty except where a patch is to lie in the folder before the run.
    struct Case {
        const char* what;
        QByteArray patchName;
        QByteArray backupFiles;
        bool wrongSignature;
        QString line;
        QByteArray leftInUpdates = {};
    };
    const std::vector<Case> cases{
        {"signed by another key", "5.00.0002.vdp", "vd.ini", true, QStringLiteral("Could not download patch file!...")},
        {"a patch name with a folder", "../5.00.0002.vdp", "vd.ini", false,
         QStringLiteral("Could not download patch file!...")},
        {"a backup name outside the program folder", "5.00.0002.vdp", "vd.ini, ../vd.ini", false,
         QStringLiteral("Could not backup file to patch !...")},
        {"a backup file that is missing", "5.00.0002.vdp", "vd.ini, Empty", false,
         QStringLiteral("Could not backup file to patch !...")},
        {"a tampered patch left from an earlier run", "5.00.0002.vdp", "vd.ini", false,
         QStringLiteral("Could not download patch file!..."),
         package("5.00.0001", "5.00.0002", {{"Veldrin5Server", "tampered"}})},
    };
    const QByteArray patch = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", patched}});
    for (const Case& c : cases) {
        offer("5.00.0001", description("1", c.patchName, c.backupFiles));
        // The patch itself is good in every case; with wrongSignature a throwaway key signs it, so
        // only the signature is at fault.
        publish("5.00.0002.vdp", patch, c.wrongSignature ? KeyPair().sign(patch) : keys.sign(patch));
        started.clear();
        if (!c.leftInUpdates.isEmpty()) {
            QDir(folder()).mkpath(QStringLiteral("Updates"));
            // The service holds a good patch under this name, yet the run is expected to abort and
            // to delete the leftover: a file already in the folder gets no trust for being there.
            writeFile(file(QStringLiteral("Updates/5.00.0002.vdp")), c.leftInUpdates);
        }
        const RecordingWindow window = runCopy();
        EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), original) << c.what;
        EXPECT_TRUE(window.notes.contains(c.line)) << c.what;
        EXPECT_TRUE(window.notes.contains(QStringLiteral("UPDATE PROCESS ABORTED!!"))) << c.what;
        EXPECT_EQ(messages.last().text, QStringLiteral("Unable to process update.")) << c.what;
        // A patch that fails its signature must not stay for a later run. The backup cases stop
        // after the download has been accepted, so the stored patch is not checked for them.
        if (c.wrongSignature || !c.leftInUpdates.isEmpty()) {
            EXPECT_FALSE(QFile::exists(file(QStringLiteral("Updates/5.00.0002.vdp")))) << c.what;
        }
        // The name with "../" would land one level above the program folder, so that place is
        // checked as well.
        EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/../5.00.0002.vdp"))) << c.what;
        // Done restarts the server that is still there.
        EXPECT_EQ(started.size(), 1) << c.what;
    }
}

TEST_F(UpdateTest, AFailingPatchStepIsUndoneFromTheBackup)
{
    // The second file cannot be put in place: a folder stands under its name.
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("Help/topic")));
    // The order of the files matters: the server is replaced first and Help fails after it, so the
    // original can only be back if the recovery has run.
    const QByteArray patch =
        package("5.00.0001", "5.00.0002", {{"Veldrin5Server", patched}, {"Help", "a file where a folder is"}});
    offer("5.00.0001", description("1", "5.00.0002.vdp", "Veldrin5Server"));
    publish("5.00.0002.vdp", patch, keys.sign(patch));

    const RecordingWindow window = runCopy();
    EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), original);
    // The signature was valid, but a patch that failed to apply is removed too, so the next run
    // does not find it.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Updates/5.00.0002.vdp"))));
    EXPECT_TRUE(window.notes.contains(QStringLiteral("PATCH PROCESS FAILED!...")));
    EXPECT_TRUE(window.notes.contains(QStringLiteral("Beginning Recovery Process!...")));
    // The recovery must start and also succeed; this line would report that the backup could not
    // be restored.
    EXPECT_FALSE(window.notes.contains(QStringLiteral("COULD NOT RECOVER!...")));
    EXPECT_EQ(messages.last().text, QStringLiteral("Unable to process update."));
    // The patch log is named after the version patched from, as the description is, and lies
    // beside the downloads.
    const QString patchLog = QString::fromUtf8(readFile(file(QStringLiteral("Updates/5.00.0001.log"))));
    EXPECT_TRUE(patchLog.startsWith(QStringLiteral("Starting Patch Process"))) << patchLog.toStdString();
    EXPECT_TRUE(patchLog.contains(QStringLiteral("Could not replace Help"))) << patchLog.toStdString();
    // The folder in the way must survive the failed step.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("Help"))).isDir());
}

TEST_F(UpdateTest, TheServerHandsOverToItsCopyOnlyAfterTheShutDown)
{
    offer("5.00.0001", description("1", "5.00.0002.vdp"));
    // The refused round comes first because the count of program ends is not reset: it must be 0
    // after that round and 1 after the next.
    for (const bool refused : {true, false}) {
        shutDownAnswer = !refused;
        started.clear();
        RecordingWindow window;
        clsUpdate update(*gateKeeper, setup(false));
        update.UpdateProcess(window);
        // The window closes in both rounds. Done is never offered on the server's side, since the
        // copy finishes the update.
        EXPECT_TRUE(window.unloaded) << refused;
        EXPECT_FALSE(window.isDone) << refused;
        EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), original) << refused;
        if (refused) {
            EXPECT_TRUE(started.isEmpty());
            EXPECT_EQ(ended, 0);
            EXPECT_EQ(logLines().back(), QStringLiteral("Update Processing Canceled!"));
            continue;
        }
        // The copy is made from the server as installed, so the code that does the patching does
        // not run from the file it replaces.
        EXPECT_EQ(readFile(file(QStringLiteral("VUD5Update"))), original);
        ASSERT_EQ(started.size(), 1);
        // The server hands over its process id, which lets the copy wait for its end before
        // patching.
        EXPECT_TRUE(started.front().startsWith(file(QStringLiteral("VUD5Update")) + QStringLiteral(" --server-pid ")));
        EXPECT_EQ(ended, 1);
    }
}

// Ends every transfer that goes on past any reasonable time, and says so.
class Watchdog {
public:
    // The connection ends with the timer, which is a member, so the callback cannot outlive this
    // object. The gatekeeper is held by reference and must live longer than the watchdog.
    explicit Watchdog(clsGateKeeper& gateKeeper)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, &gateKeeper] {
            fired = true;
            gateKeeper.HTTPCtrl().abort();
        });
        // The timer repeats: after 5 seconds it aborts the transfer, and it does so again every 5
        // seconds, so several stuck transfers in one run are each ended. It fires only while
        // events are handled.
        m_timer.start(5000);
    }
    bool fired = false;

private:
    QTimer m_timer;
};

// Each download is tried twice: once without an announced length, where the cap has to be noticed
// as bytes arrive, and once with a length that is already over it.
TEST_F(UpdateTest, EveryDownloadOfTheUpdateStopsAtItsCap)
{
    const QByteArray patch = package("5.00.0001", "5.00.0002", {{"Veldrin5Server", patched}});
    const QByteArray root = "/webservices/updates/veldrin5/";
    const QByteArray notes = "[VersionInfo]\r\nReleaseNotes=" + QByteArray(100, 'n') + "\r\n";
    // The announced size does not fit into a signed 32-bit number, whose largest value is
    // 2147483647, so it also tests how the length is read.
    const QByteArray pastEveryCap = "Content-Length: 4000000000\r\n";
    struct Case {
        const char* what;
        QByteArray path;
        ScriptedAnswer answer;
        QString line; // in the notes box
    };
    // A description cut off at its cap counts as no update, so the window reports the current
    // version. A patch or signature cut off aborts the download instead.
    const std::vector<Case> cases{
        {"a description without end", root + "5.00.0001.ini",
         ScriptedAnswer::endless(notes), QStringLiteral("Veldrin5 Version Current...")},
        {"a description longer than its cap", root + "5.00.0001.ini", ScriptedAnswer::endless(notes, pastEveryCap),
         QStringLiteral("Veldrin5 Version Current...")},
        {"a patch without end", root + "5.00.0002.vdp", ScriptedAnswer::endless(patch),
         QStringLiteral("Could not download patch file!...")},
        {"a patch longer than its cap", root + "5.00.0002.vdp", ScriptedAnswer::endless(patch, pastEveryCap),
         QStringLiteral("Could not download patch file!...")},
        {"a signature without end", root + "5.00.0002.vdp.sig", ScriptedAnswer::endless(keys.sign(patch)),
         QStringLiteral("Could not download patch file!...")},
        {"a signature longer than its cap", root + "5.00.0002.vdp.sig",
         ScriptedAnswer::endless(keys.sign(patch), "Content-Length: 5000\r\n"),
         QStringLiteral("Could not download patch file!...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offer("5.00.0001", description("1", "5.00.0002.vdp"));
        publish("5.00.0002.vdp", patch, keys.sign(patch));
        // The assignment replaces the whole map, so exactly one download per case is endless and
        // the others are served normally from files.
        answers = {{c.path, c.answer}};
        // Removes what the previous case stored, so the files listed below come from this run
        // alone.
        QDir(file(QStringLiteral("Updates"))).removeRecursively();
        // Made before the run so that its timer covers all the transfers. If it fires, the updater
        // failed to stop at the cap by itself.
        const Watchdog watchdog(*gateKeeper);
        const RecordingWindow window = runCopy();
        EXPECT_FALSE(watchdog.fired);
        EXPECT_TRUE(window.notes.contains(c.line)) << window.notes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(readFile(file(QStringLiteral("Veldrin5Server"))), original);
        // Nothing of the answer is kept; a whole patch before a failed signature may be.
        const QStringList kept =
            QDir(file(QStringLiteral("Updates"))).entryList({QStringLiteral("*.vdp*")}, QDir::Files | QDir::Hidden);
        // The filter also matches .sig files and names with something after .vdp, and hidden files
        // are included, so a partial download would show up. The signature is fetched after the
        // patch, so only in those two cases is a complete patch left.
        EXPECT_EQ(kept, c.path.endsWith(".sig") ? QStringList{QStringLiteral("5.00.0002.vdp")} : QStringList());
        if (c.path.endsWith(".ini")) {
            EXPECT_FALSE(QFile::exists(file(QStringLiteral("Updates/5.00.0001.ini"))));
        }
    }
}

} // namespace
