/*
 * Checks how the settings file is read into the program's global settings and written back, byte
 * for byte. Each test points SettingsFilePath at vd.ini in its own temporary home, usually puts a
 * text there, and then calls LoadSettings or the single-value functions. It then compares the
 * globals, the file and any message shown. A file without a Database entry counts as a first run
 * and gets the defaults written into it, so tests of a later start include that entry.
 */
#include "frame/Settings.h"
#include "frame/clsStrPass.h"

#include "FakeMessageService.h"
#include "TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The path is a global that outlives a test, so it is set again for each one.
    void SetUp() override { SettingsFilePath = home.file(QStringLiteral("vd.ini")); }

    QByteArray fileText(const QString& name = QStringLiteral("vd.ini")) const
    {
        QFile file(home.file(name));
        // A file that is missing or cannot be opened gives empty bytes, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QByteArray& text, const QString& name = QStringLiteral("vd.ini")) const
    {
        QFile file(home.file(name));
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // vd.ini after a first run, with the folder written as "@".
    static QByteArray firstRunText(const QString& folder)
    {
        QByteArray text = "[Setup]\r\n"
                          "Ambrel Files=@/\r\n"
                          "Database=@/vd.mdb\r\n"
                          "AssistantFlag=True\r\n"
                          "ShowLibraryOptions=False\r\n"
                          "[TRS]\r\n"
                          "ShowPAR=False\r\n"
                          "ShowTrendOptions=False\r\n"
                          "StartTrendFrom=0\r\n"
                          "SalesColor=&H8000&\r\n"
                          "EPSColor=&HFF0000\r\n"
                          "PTPColor=&HFF00FF\r\n"
                          "ROVAEntry=False\r\n"
                          "[Global]\r\n"
                          "ShowCursorHelp=True\r\n"
                          "ZoningFactor=3\r\n"
                          "ShowHighlighter=True\r\n";
        // Replaces both marks, in the folder line and in the database line, so no other text above
        // may contain an @.
        return text.replace('@', folder.toUtf8());
    }

    TempHome home;
};

} // namespace

TEST_F(SettingsTest, FirstRunWritesTheDefaultsInOrder)
{
    LoadSettings();

    // Comparing the whole text also fixes the order of sections and keys, the line ends, and the
    // spelling of the colours: SalesColor carries a closing ampersand, the other two do not.
    EXPECT_EQ(fileText(), firstRunText(home.path()));
    EXPECT_EQ(SettingsFilePath, home.file(QStringLiteral("vd.ini")));
    EXPECT_EQ(CurrentLibraryPath, home.path() + QStringLiteral("/vd.mdb"));
    EXPECT_EQ(AmbrelFilesFolder, home.path() + QStringLiteral("/"));
    EXPECT_EQ(ZoningFactor, 3);
    // The count follows from the ROVAEntry switch: False gives 3, True gives 5.
    EXPECT_EQ(RovaEntryCount, 3);
    EXPECT_EQ(StartTrendFrom, 0);
    EXPECT_TRUE(ShowCursorHelp);
    EXPECT_TRUE(ShowHighlighter);
    EXPECT_EQ(SalesColor, 0x8000);
    EXPECT_EQ(EPSColor, 0xFF0000);
    EXPECT_EQ(PTPColor, 0xFF00FF);
    // The thresholds, periods and view kind from here on are not in the written file; their
    // defaults take effect without being stored.
    EXPECT_FLOAT_EQ(RiskThreshold, 1.0f);
    EXPECT_FLOAT_EQ(RewardThreshold, 15.0f);
    EXPECT_EQ(StatePricePeriod, 7);
    EXPECT_EQ(TimeToReportQuarterEnd, 45);
    EXPECT_EQ(TimeToReportFYEnd, 90);
    EXPECT_EQ(DefaultViewKind, 1);
    EXPECT_EQ(TwipsPerPixelX, 15);
    EXPECT_EQ(TwipsPerPixelY, 15);
}

TEST_F(SettingsTest, LaterStartReadsBackHandEditedValues)
{
    // The first load creates the file that is edited below.
    LoadSettings();
    QByteArray text = fileText();
    // A replace that finds nothing changes nothing, so a default line that no longer reads like
    // this shows up as a failed check further down.
    text.replace("Ambrel Files=" + home.path().toUtf8() + "/", "Ambrel Files=/data/ambrel/");
    text.replace("Database=" + home.path().toUtf8() + "/vd.mdb", "Database=/data/mine.mdb");
    text.replace("ShowLibraryOptions=False", "ShowLibraryOptions=True");
    text.replace("ShowPAR=False", "ShowPAR=True");
    text.replace("ShowTrendOptions=False", "ShowTrendOptions=True");
    text.replace("StartTrendFrom=0", "StartTrendFrom=2");
    text.replace("SalesColor=&H8000&", "SalesColor=255");
    text.replace("ROVAEntry=False", "ROVAEntry=True");
    text.replace("ShowCursorHelp=True", "ShowCursorHelp=False");
    text.replace("ZoningFactor=3", "ZoningFactor=4");
    // A word other than True reads as false, even though this setting's default is true.
    text.replace("ShowHighlighter=True", "ShowHighlighter=no");
    // Text added at the end falls into [Global], because that is the last section of the file.
    text += "RiskThreshold=2.5\r\nRewardThreshold=20\r\nStatePricePeriod=14\r\n"
            "TimeToReportQuarterEnd=30\r\nTimeToReportFYEnd=60\r\nLeftMargin=0.75\r\nBottomMargin=1\r\n";
    // The section name is put in lower case, as is one of the new keys, to show that names are
    // matched without regard to case.
    text.replace("[Setup]\r\n", "[setup]\r\nAutoShowLibrary=True\r\nallowrovaest=True\r\n");
    text.replace("[TRS]\r\n", "[TRS]\r\nUSE10YRPE=True\r\nShowOnlyAcurateScales=True\r\nPlacementOption=1\r\n"
                                "RetrieveOption=2\r\n");
    writeFile(text);
    // With the path cleared, LoadSettings has to find the file in the home folder by itself.
    SettingsFilePath.clear();

    LoadSettings();

    EXPECT_EQ(fileText(), text) << "a later start writes nothing";
    EXPECT_EQ(AmbrelFilesFolder, QStringLiteral("/data/ambrel/"));
    EXPECT_EQ(CurrentLibraryPath, QStringLiteral("/data/mine.mdb"));
    EXPECT_TRUE(ShowLibraryOptions);
    EXPECT_TRUE(ShowPAR);
    EXPECT_TRUE(ShowTrendOptions);
    EXPECT_EQ(StartTrendFrom, 2);
    EXPECT_EQ(SalesColor, 255);
    // This line of the file was not edited, so the stored default comes back.
    EXPECT_EQ(EPSColor, 0xFF0000);
    EXPECT_EQ(RovaEntryCount, 5);
    EXPECT_FALSE(ShowCursorHelp);
    EXPECT_EQ(ZoningFactor, 4);
    EXPECT_FALSE(ShowHighlighter);
    EXPECT_FLOAT_EQ(RiskThreshold, 2.5f);
    EXPECT_FLOAT_EQ(RewardThreshold, 20.0f);
    EXPECT_EQ(StatePricePeriod, 14);
    EXPECT_EQ(TimeToReportQuarterEnd, 30);
    EXPECT_EQ(TimeToReportFYEnd, 60);
    EXPECT_FLOAT_EQ(LeftMargin, 0.75f);
    EXPECT_FLOAT_EQ(BottomMargin, 1.0f);
    // Only the left and bottom margins were stored; a margin without an entry is 0.
    EXPECT_FLOAT_EQ(TopMargin, 0.0f);
    EXPECT_TRUE(AutoShowLibrary);
    EXPECT_TRUE(AllowRovaEst);
    EXPECT_TRUE(USE10YRPE);
    EXPECT_TRUE(ShowOnlyAcurateScales);
    EXPECT_EQ(PlacementOption, 1);
    EXPECT_EQ(RetrieveOption, 2);
    EXPECT_EQ(DefaultViewKind, 1);
}

TEST_F(SettingsTest, BadValuesFallBackToTheirDefaults)
{
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        // A function and not a value, because the global has to be read after the load. Its double
        // result holds the integer, floating-point and yes-or-no settings alike.
        std::function<double()> setting;
        double expected;
    };
    const auto zoning = [] { return double(ZoningFactor); };
    const auto sales = [] { return double(SalesColor); };
    const auto risk = [] { return double(RiskThreshold); };
    const auto period = [] { return double(StatePricePeriod); };
    const auto placement = [] { return double(PlacementOption); };
    const auto cursorHelp = [] { return double(ShowCursorHelp); };
    // Settings differ in how strict they are. ZoningFactor refuses trailing text, so 4x gives the
    // default 3. RiskThreshold keeps a leading number, so 1.5x gives 1.5, while abc gives 0 and
    // only an empty value gives the default 1. StatePricePeriod rounds halves to the even number,
    // 7.5 to 8 and 6.5 to 6, and returns to 7 when the number is too large. ShowCursorHelp accepts
    // True in exactly that spelling, so true reads as false.
    const Case cases[] = {
        {"Global", "ZoningFactor", "4", zoning, 4},
        {"Global", "ZoningFactor", "abc", zoning, 3},
        {"Global", "ZoningFactor", "4x", zoning, 3},
        {"Global", "ZoningFactor", "40000", zoning, 3},
        {"Global", "ZoningFactor", " 5 ", zoning, 5},
        {"TRS", "SalesColor", "&H8000&", sales, 0x8000},
        {"TRS", "SalesColor", "&H8000", sales, 0x8000},
        {"TRS", "SalesColor", "32768", sales, 0x8000},
        {"TRS", "SalesColor", "\"255\"", sales, 255},
        {"TRS", "SalesColor", "green", sales, 0x8000},
        {"TRS", "SalesColor", "&HXYZ", sales, 0x8000},
        {"Global", "RiskThreshold", "1.5x", risk, 1.5},
        {"Global", "RiskThreshold", "", risk, 1},
        {"Global", "RiskThreshold", "abc", risk, 0},
        {"Global", "StatePricePeriod", "7.5", period, 8},
        {"Global", "StatePricePeriod", "6.5", period, 6},
        {"Global", "StatePricePeriod", "12abc", period, 12},
        {"Global", "StatePricePeriod", "99999", period, 7},
        {"Global", "StatePricePeriod", "9e999", period, 7}, // past a double
        {"TRS", "PlacementOption", "2x", placement, 0},
        {"Global", "ShowCursorHelp", "true", cursorHelp, 0},
        {"Global", "ShowCursorHelp", "True", cursorHelp, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("[%1] %2=%3").arg(c.section, c.key, c.stored).toStdString());
        // The Database line makes this a later start; without it the load would be a first run and
        // add defaults to the file.
        writeFile(QByteArray("[Setup]\r\nDatabase=x.mdb\r\n[") + c.section + "]\r\n" + c.key + "=" + c.stored + "\r\n");
        LoadSettings();
        EXPECT_DOUBLE_EQ(c.setting(), c.expected);
    }
}

TEST_F(SettingsTest, AFileWithoutDatabaseIsAFirstRun)
{
    // The comment line and the stored threshold must survive the first run.
    writeFile("; kept\r\n[Global]\r\nRiskThreshold=3\r\n");

    LoadSettings();

    // The stored 3 wins over the default of 1.
    EXPECT_FLOAT_EQ(RiskThreshold, 3.0f);
    EXPECT_EQ(CurrentLibraryPath, home.path() + QStringLiteral("/vd.mdb"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("Setup"), QStringLiteral("AssistantFlag")), QStringLiteral("True"));
    // Missing keys are added at the end of the section that is already there, so ShowCursorHelp
    // follows directly after the threshold and no second [Global] appears.
    EXPECT_TRUE(fileText().startsWith("; kept\r\n[Global]\r\nRiskThreshold=3\r\nShowCursorHelp=True\r\n"));
}

TEST_F(SettingsTest, AFileSavedWithAByteOrderMarkOrCarriageReturnsIsRead)
{
    // The first text holds the accented letter as the two UTF-8 bytes C3 A9, the second as the
    // single byte E9, which is not valid UTF-8 at that place. Both have to give the same path.
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF[Setup]\r\nDatabase=/data/caf\xC3\xA9.mdb\r\n[Global]\r\nZoningFactor=4\r\n"},
        {"carriage returns only", "[Setup]\rDatabase=/data/caf\xE9.mdb\r[Global]\rZoningFactor=4\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.text);

        LoadSettings();

        EXPECT_EQ(CurrentLibraryPath, QString::fromUtf8("/data/café.mdb"));
        EXPECT_EQ(ZoningFactor, 4);
        EXPECT_EQ(fileText(), c.text) << "a later start writes nothing";
    }
}

TEST_F(SettingsTest, AnUnreadableFileIsReportedAndLeftAlone)
{
    FakeMessageService messages;
    // A folder with the file's name exists but cannot be opened as a file, which gives a read
    // failure without relying on file permissions.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("vd.ini")));

    LoadSettings();

    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("The settings file ") + SettingsFilePath +
                                                QStringLiteral(" cannot be read")))
        << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(SettingsFilePath).isDir()) << "nothing replaced it";
    // The session still gets its defaults, although nothing could be read or written.
    EXPECT_EQ(CurrentLibraryPath, home.path() + QStringLiteral("/vd.mdb"));
    EXPECT_EQ(ZoningFactor, 3);

    // With the folder gone, the same path is simply missing, and the message count must stay at
    // one.
    QDir(home.path()).rmdir(QStringLiteral("vd.ini"));
    LoadSettings();
    EXPECT_EQ(messages.calls().size(), 1u) << "a missing file is a first run, not a fault";
}

// A settings file of gigabytes (here sparse) is read only at its start: the session runs on
// what was read, the user is told once that changes are not kept, and the file stays as it is.
TEST_F(SettingsTest, AHugeFileIsReadInPartToldOnceAndLeftAlone)
{
    FakeMessageService messages;
    // The entries stand at the very start, well within the part that is read.
    writeFile("[Setup]\r\nDatabase=/data/kept.mdb\r\n[Global]\r\nZoningFactor=4\r\n");
    // The 64-bit operand is needed: 2200 times 1024 times 1024 is 2306867200, more than a 32-bit
    // signed integer can hold.
    ASSERT_TRUE(QFile::resize(SettingsFilePath, std::int64_t{2200} * 1024 * 1024));
    // A rewrite could leave the size unchanged, so the time of the last change is compared too.
    const QDateTime written = QFileInfo(SettingsFilePath).lastModified();

    LoadSettings();
    // This change must be dropped, and without a second message: the count is checked only
    // afterwards.
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), QStringLiteral("/data/other.mdb"));

    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The settings file ") + SettingsFilePath +
                  QStringLiteral(" is larger than 64 MB.  Veldrin reads only its first 64 MB and does not keep any "
                                 "change to the settings until the file is smaller."));
    EXPECT_EQ(CurrentLibraryPath, QStringLiteral("/data/kept.mdb"));
    EXPECT_EQ(ZoningFactor, 4);
    EXPECT_EQ(QFileInfo(SettingsFilePath).size(), std::int64_t{2200} * 1024 * 1024);
    EXPECT_EQ(QFileInfo(SettingsFilePath).lastModified(), written) << "not rewritten";
}

TEST_F(SettingsTest, SettingsFileIsFoundWithoutRegardToCase)
{
    // The path set for the test says vd.ini, while the file on disk has its name in capitals.
    writeFile("[Setup]\r\nDatabase=/data/upper.mdb\r\n", QStringLiteral("VD.INI"));

    LoadSettings();

    EXPECT_EQ(CurrentLibraryPath, QStringLiteral("/data/upper.mdb"));
    // No second file may appear beside the one that was found.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("vd.ini"))));
}

TEST_F(SettingsTest, GetIniSettingReadsEmptyForMissingAndEmptyValues)
{
    // Spaces are trimmed from a bare value but kept inside quotes. A value that is blank or
    // missing reads as the word Empty, so a caller cannot tell it from a stored Empty.
    writeFile("[S]\r\nBlank=\r\nQuoted=\"  \"\r\nValue = 12 \r\nWord=Empty\r\n");
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Missing", "Empty"}, {"Blank", "Empty"}, {"Quoted", "  "}, {"value", "12"}, {"Word", "Empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetIniSetting(QStringLiteral("s"), QString::fromLatin1(c.key)), QString::fromLatin1(c.expected));
    }
    // A named file that does not exist reads like a missing key.
    EXPECT_EQ(GetIniSetting(QStringLiteral("S"), QStringLiteral("Value"), home.file(QStringLiteral("none.ini"))),
              QStringLiteral("Empty"));
}

TEST_F(SettingsTest, PutIniSettingWritesANamedFile)
{
    // A bare file name is looked for in the settings folder, so this call and the next, which
    // gives the full path, write to the same file.
    PutIniSetting(QStringLiteral("Proxy"), QStringLiteral("Host"), QStringLiteral("h1"), QStringLiteral("HTTPCtrl.ini"));
    PutIniSetting(QStringLiteral("proxy"), QStringLiteral("host"), QStringLiteral("h2"),
                  home.file(QStringLiteral("HTTPCtrl.ini")));

    // The second call replaces the value instead of adding a line, and the section and key keep
    // the spelling they were first written with.
    EXPECT_EQ(fileText(QStringLiteral("HTTPCtrl.ini")), QByteArray("[Proxy]\r\nHost=h2\r\n"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("Proxy"), QStringLiteral("Host"), QStringLiteral("httpctrl.ini")),
              QStringLiteral("h2"));
    EXPECT_FALSE(QFile::exists(SettingsFilePath));
}

TEST_F(SettingsTest, GetZoomSettingReadsTheViewZoom)
{
    writeFile("[Zoomsize]\r\nFront=75\r\nBack=Full Screen\r\nOdd=big\r\nHuge=70000\r\n");
    // A zoom given in words comes back in strResult with intResult 0. A number comes back in
    // intResult with an empty text. A view without an entry, or with a value that is neither
    // usable, gets 100.
    const struct {
        const char* view;
        std::int16_t zoom;
        const char* text;
    } cases[] = {
        {"Front", 75, ""}, {"Back", 0, "Full Screen"}, {"Missing", 100, ""}, {"Odd", 100, ""}, {"Huge", 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // A new object for each view, so no result of the previous one can remain in it.
        clsStrPass pass;
        GetZoomSetting(QString::fromLatin1(c.view), pass);
        EXPECT_EQ(pass.intResult, c.zoom);
        EXPECT_EQ(pass.strResult, QString::fromLatin1(c.text));
    }
}

// Every stored zoom a page window reads: a value no zoom dialog or zoom box could have
// written shows the page at 100 %, whatever its size or form.
TEST_F(SettingsTest, AStoredZoomOutOfTheZoomRangeShowsThePageAtItsOwnSize)
{
    // Both ends of the range count: 40 and 200 are kept, 39 and 201 become 100. A fraction is not
    // refused: 120.5 gives 120.
    const struct {
        const char* stored;
        std::int16_t zoom;
    } cases[] = {
        {"99999", 100}, {"-1", 100}, {"2e9", 100}, {"1e308", 100}, {"-1e308", 100}, {"big", 100},
        {"39", 100},    {"201", 100}, {"40", 40},  {"200", 200},   {"150", 150},    {"120.5", 120},
    };
    const char* const views[] = {"TRSFront", "TRSBack", "HWKFront", "HWKBack", "ROVAA",
                                 "ROVAAGraph", "ROVAB", "PVX", "ROVA"};
    for (const auto& c : cases) {
        for (const char* view : views) {
            SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(view), QLatin1String(c.stored)).toStdString());
            PutIniSetting(QStringLiteral("Zoomsize"), QString::fromLatin1(view), QString::fromLatin1(c.stored));
            // Both ways of reading the zoom have to agree for each view.
            EXPECT_EQ(StoredZoomPercent(QString::fromLatin1(view)), c.zoom);
            clsStrPass pass;
            GetZoomSetting(QString::fromLatin1(view), pass);
            EXPECT_EQ(pass.intResult, c.zoom);
        }
    }
}

TEST_F(SettingsTest, AStoredNumberIsTakenOnlyWithinItsRange)
{
    // The limits 0 and 30000 are themselves accepted, and so is a fraction between them.
    const struct {
        const char* stored;
        bool taken;
    } cases[] = {{"99999", false}, {"-1", false}, {"2e9", false}, {"1e308", false}, {"text", false},
                 {"0", true},      {"30000", true}, {"12.5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("Side"), QString::fromLatin1(c.stored));
        EXPECT_EQ(StoredNumber(QStringLiteral("DefaultOpen"), QStringLiteral("Side"), 0, 30000).has_value(), c.taken);
    }
    // A missing entry gives no value, which keeps it apart from a stored 0.
    EXPECT_FALSE(StoredNumber(QStringLiteral("DefaultOpen"), QStringLiteral("Missing"), 0, 30000).has_value());
}
