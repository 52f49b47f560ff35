/*
 * Tests the preferences dialog's logic without its window, along with the printer margins and
 * graph colours. A session reads the settings file when it opens, writes check boxes and radio
 * choices at the click, and on save takes the typed texts, checks the export path and stores the
 * thresholds. Settings live twice, in the file and in global variables, and the tests compare both
 * because some variables change at the click and others only on saving. Fakes stand in for the
 * message box and the workspace.
 */
#include "frame/MarginsAndColours.h"
#include "frame/Preferences.h"
#include "frame/Settings.h"
#include "frame/clsEventMgr.h"

#include "FakeMessageService.h"
#include "FakeWorkspaceService.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Gives each test its own settings file and fakes. The settings variables are globals that outlive
// a test, so SetUp resets the ones whose starting value is checked.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        setWorkspaceService(&companies);
        // These two change only on saving. Fixed starting values let the first test show that
        // clicks leave them alone.
        ZoningFactor = 3;
        ShowTrendOptions = false;
    }
    // The registered service is a member of the fixture, so the pointer must be taken back before
    // the fixture is destroyed.
    void TearDown() override { setWorkspaceService(nullptr); }

    static QString ini(const char* section, const char* key)
    {
        return GetIniSetting(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    // Begins with the texts the session opened with, so fields not set here count as left alone by
    // the user. The thresholds stand in the order price period, quarter end, year end, risk,
    // reward; the later checks of 10, 40, 80, 2.5 and 12 depend on it.
    static PreferenceTexts typedTexts(const PreferencesSession& session)
    {
        PreferenceTexts texts = session.opened();
        texts.preparer = QStringLiteral("Ann Smith");
        texts.clubUrl = QStringLiteral("https://club.example");
        texts.clubName = QStringLiteral("Our Club");
        texts.thresholds = {QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("80"), QStringLiteral("2.5"),
                            QStringLiteral("12")};
        return texts;
    }

    TempHome home;
    FakeMessageService messages;
    FakeWorkspaceService companies;
};

} // namespace

TEST_F(PreferencesTest, EveryClickWritesItsKeyAndTheSavingWritesTheRest)
{
    PreferencesSession session;
    // Walks the program's own table of check boxes, so a box added there is clicked and checked
    // here without a change to the test.
    for (const PreferenceCheck& check : PreferenceChecks())
        session.clickCheck(check.index, true);
    session.chooseRadio(PreferenceRadio::RetrieveOption, 1);
    session.chooseRadio(PreferenceRadio::PlacementOption, 1);
    session.chooseRadio(PreferenceRadio::ZoningFactor, 1);
    session.chooseRadio(PreferenceRadio::StartTrendFrom, 0);

    // Clicked: the key is written and the click-time settings follow; the zoning and
    // the trend-line options wait for the saving.
    for (const PreferenceCheck& check : PreferenceChecks())
        EXPECT_EQ(ini(check.section, check.key), QStringLiteral("True")) << check.key;
    // The radio choice is stored as its meaning, not its position: choice 1 is written as 4. The
    // variable still holds the 3 from SetUp until the save below.
    EXPECT_EQ(ini("Global", "ZoningFactor"), QStringLiteral("4"));
    EXPECT_EQ(ini("TRS", "RetrieveOption"), QStringLiteral("1"));
    EXPECT_TRUE(ShowCursorHelp && USE10YRPE && ShowPAR && AutoShowLibrary);
    EXPECT_EQ(RetrieveOption, 1);
    EXPECT_EQ(StartTrendFrom, 0);
    EXPECT_EQ(ZoningFactor, 3);
    EXPECT_FALSE(ShowTrendOptions);

    // Stops the test on any other outcome, since the checks below read what only a completed save
    // has written.
    ASSERT_EQ(session.save(typedTexts(session)), PreferencesSession::Outcome::Saved);

    EXPECT_EQ(ZoningFactor, 4);
    EXPECT_TRUE(ShowTrendOptions);
    EXPECT_TRUE(AllowRovaEst);
    EXPECT_EQ(RovaEntryCount, 5);
    // The open companies are told once for the whole save, not once for each changed setting.
    EXPECT_EQ(companies.updates, 1);
    EXPECT_EQ(ini("TRS", "Preparedby"), QStringLiteral("Ann Smith"));
    EXPECT_EQ(ini("Internet", "ClubName"), QStringLiteral("Our Club"));
    EXPECT_EQ(ini("Internet", "ClubURL"), QStringLiteral("https://club.example"));
    EXPECT_EQ(ini("Global", "StatePricePeriod"), QStringLiteral("10"));
    EXPECT_EQ(ini("Global", "RiskThreshold"), QStringLiteral("2.5"));
    EXPECT_EQ(StatePricePeriod, 10);
    EXPECT_EQ(TimeToReportQuarterEnd, 40);
    EXPECT_EQ(TimeToReportFYEnd, 80);
    EXPECT_FLOAT_EQ(RiskThreshold, 2.5f);
    EXPECT_FLOAT_EQ(RewardThreshold, 12.0f);
    // The caption is optional and has a value after this save. In the test that saves unchanged
    // texts it stays empty.
    EXPECT_EQ(session.captionToShow(), QStringLiteral("Veldrin - ") + CurrentLibraryPath);

    // Opened again, the dialog shows what was saved.
    PreferencesSession again;
    // A new session reads from the file, so this covers the way back: the stored 4 must turn into
    // radio choice 1 again.
    for (const PreferenceCheck& check : PreferenceChecks())
        EXPECT_TRUE(again.checkShown(check.index)) << check.key;
    EXPECT_EQ(again.radioShown(PreferenceRadio::ZoningFactor), 1);
    EXPECT_EQ(again.radioShown(PreferenceRadio::PlacementOption), 1);
    EXPECT_EQ(again.radioShown(PreferenceRadio::StartTrendFrom), 0);
    EXPECT_EQ(again.opened().preparer, QStringLiteral("Ann Smith"));
    EXPECT_EQ(again.opened().thresholds[3], QStringLiteral("2.5"));
}

TEST_F(PreferencesTest, OpeningShowsTheDefaultsOfAMissingFile)
{
    PreferencesSession session;
    EXPECT_TRUE(session.checkShown(14));  // on unless "False"
    EXPECT_FALSE(session.checkShown(5));  // only for "True"
    EXPECT_EQ(session.radioShown(PreferenceRadio::StartTrendFrom), 2);
    // IniEmpty is what reading a missing key gives, and the dialog shows that text as it is.
    EXPECT_EQ(session.opened().preparer, IniEmpty);
    EXPECT_EQ(session.opened().subscription, QStringLiteral("None"));
    // Same order as the typed thresholds: 7, 45 and 90 for the periods, then 1 for risk and 15 for
    // reward. An empty or unreadable threshold falls back to these values as well.
    const std::array<QString, ThresholdCount> defaults{QStringLiteral("7"), QStringLiteral("45"), QStringLiteral("90"),
                                                       QStringLiteral("1"), QStringLiteral("15")};
    EXPECT_EQ(session.opened().thresholds, defaults);
}

// A first start knows only its data folder: opening makes the subscription keys from it.
TEST_F(PreferencesTest, OpeningMakesTheSubscriptionKeysOfAFirstStart)
{
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Ambrel Files"), QStringLiteral("/data"));
    PreferencesSession session;
    EXPECT_EQ(session.opened().subscription, QStringLiteral("Data Files on CD"));
    // Nothing has been saved at this point, so opening a session alone writes to the settings
    // file.
    EXPECT_EQ(ini("Setup", "SubscriptionType"), QStringLiteral("1"));
    EXPECT_EQ(ini("Setup", "SubscriptionValue"), QStringLiteral("1"));
}

TEST_F(PreferencesTest, OpeningRenamesTheOldSubscriptionAndSavingKeepsMissingTextsMissing)
{
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionName"),
                  QStringLiteral("Ambrel Online Premium Services"));
    PreferencesSession session;
    EXPECT_EQ(session.opened().subscription, QStringLiteral("Ambrel S&P Data Feed"));
    // The new name replaces the old one in the file too, not just in the text on show.
    EXPECT_EQ(ini("Setup", "SubscriptionName"), QStringLiteral("Ambrel S&P Data Feed"));

    // Saves exactly what was shown. For missing keys that is the IniEmpty text, which must not
    // turn into a stored value.
    ASSERT_EQ(session.save(session.opened()), PreferencesSession::Outcome::Saved);
    // Reads the raw file because GetIniSetting answers IniEmpty for a missing key, so it could not
    // tell a key that is absent from one that holds this text.
    QFile file(SettingsFilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains("Preparedby"));
    EXPECT_FALSE(written.contains("ClubURL"));
    // The broker address is written in every case.
    EXPECT_TRUE(written.contains("BrokerURL=Empty"));
    // With nothing changed there is no new caption to set and no company to update.
    EXPECT_FALSE(session.captionToShow().has_value());
    EXPECT_EQ(companies.updates, 0);
}

TEST_F(PreferencesTest, AnInvalidExportPathAsksWhetherToStay)
{
    // A valid stored folder comes first, so that the second block can show it surviving a refused
    // path.
    PutIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation"), home.path());
    const QString missing = home.file(QStringLiteral("no/such/folder"));

    {
        PreferencesSession session;
        PreferenceTexts texts = typedTexts(session);
        texts.exportPath = missing;
        // Yes means staying in the dialog to correct the path, so the save breaks off at this
        // point.
        messages.script({MessageAnswer::Yes});
        EXPECT_EQ(session.save(texts), PreferencesSession::Outcome::StayOpen);
        EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Path"));
        EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
        // The texts before the question stay written; the thresholds are not.
        EXPECT_EQ(ini("TRS", "Preparedby"), QStringLiteral("Ann Smith"));
        // Shows the order of the save: the thresholds come after the path question and were not
        // reached, so the key is still missing.
        EXPECT_EQ(ini("Global", "StatePricePeriod"), IniEmpty);
    }
    {
        PreferencesSession session;
        PreferenceTexts texts = typedTexts(session);
        texts.exportPath = missing;
        // No gives up the typed path but not the save: the stored folder stays and the thresholds
        // are written after all.
        messages.script({MessageAnswer::No});
        EXPECT_EQ(session.save(texts), PreferencesSession::Outcome::Saved);
        EXPECT_EQ(ini("Export", "DefaultLocation"), home.path());
        EXPECT_EQ(ini("Global", "StatePricePeriod"), QStringLiteral("10"));
    }
    {
        const QString folder = home.file(QStringLiteral("exports"));
        ASSERT_TRUE(QDir().mkpath(folder));
        PreferencesSession session;
        PreferenceTexts texts = session.opened();
        texts.exportPath = folder;
        // The fake still holds the questions of the blocks above, so the count is compared with
        // its value just before the save. An existing folder must raise no question.
        const auto asked = messages.calls().size();
        EXPECT_EQ(session.save(texts), PreferencesSession::Outcome::Saved);
        EXPECT_EQ(messages.calls().size(), asked);
        EXPECT_EQ(ini("Export", "DefaultLocation"), folder);
    }
}

TEST_F(PreferencesTest, AnnouncingTellsTheStockLibraryAndTheLinkWindows)
{
    clsEventMgr bus;
    setEventMgr(&bus);
    QStringList heard;
    const auto library = bus.GetEventHandleFromId("StockLibraryEvent");
    const auto links = bus.GetEventHandleFromId("URLUpdateEvent");
    // The "+" marks a fire that carries a parameter. Its absence from the expected list shows that
    // the library event is sent without one. Both handlers share a list, so the order is checked
    // too: the library first, then the links.
    const auto a = library->notification.connect(
        [&](const QString& tag, const rt::Variant& parameter) { heard << tag + (parameter.isMissing() ? "" : "+"); });
    const auto b = links->notification.connect([&](const QString& tag, const rt::Variant&) { heard << tag; });

    AnnouncePreferencesSaved();
    // Takes the local bus out of the global as soon as it has done its work, so no later test can
    // fire into a destroyed object.
    setEventMgr(nullptr);

    EXPECT_EQ(heard, (QStringList{QStringLiteral("UpdateCompanyData"), QStringLiteral("Reload")}));
}

TEST(PreferenceThresholds, TextsAreCheckedAsTheFocusLeavesAndClampedOnSaving)
{
    struct Case {
        Threshold threshold;
        const char* typed;
        std::optional<QString> onLeave;
        double saved;
    };
    // Leaving the field only fills in blanks: an empty text or a space gives the default, "abc"
    // gives no text, and numbers stay as typed even when out of range. Saving forces the range:
    // 99999 and 1e9 become 32767, the largest 16-bit integer, -5 becomes 0, 6.6 is rounded to 7,
    // 1e300 becomes the largest float, and "abc" falls back to the default 45.
    const Case cases[] = {
        {Threshold::RewardThreshold, "", QStringLiteral("15"), 15.0},
        {Threshold::RiskThreshold, " ", QStringLiteral("1"), 1.0},
        {Threshold::StatePricePeriod, "", QStringLiteral("7"), 7.0},
        {Threshold::TimeToReportFYEnd, "", QStringLiteral("90"), 90.0},
        {Threshold::TimeToReportQuarterEnd, "abc", std::nullopt, 45.0},
        {Threshold::StatePricePeriod, "99999", QStringLiteral("99999"), 32767.0},
        {Threshold::StatePricePeriod, "1e9", QStringLiteral("1e9"), 32767.0},
        {Threshold::TimeToReportFYEnd, "-5", QStringLiteral("-5"), 0.0},
        {Threshold::StatePricePeriod, "6.6", QStringLiteral("6.6"), 7.0},
        {Threshold::RiskThreshold, "1e300", QStringLiteral("1e300"), std::numeric_limits<float>::max()},
        {Threshold::RewardThreshold, "12.5", QStringLiteral("12.5"), 12.5},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(ThresholdTextOnLeave(c.threshold, typed), c.onLeave) << c.typed;
        EXPECT_DOUBLE_EQ(ClampedThreshold(c.threshold, typed), c.saved) << c.typed;
    }
}

TEST_F(PreferencesTest, AnOverflowingThresholdIsSavedClamped)
{
    PreferencesSession session;
    PreferenceTexts texts = session.opened();
    // Index 0 is the price period and index 4 the reward threshold. The variable and the file must
    // both get the corrected value, 32767 and 15, and not the typed text.
    texts.thresholds[0] = QStringLiteral("99999");
    texts.thresholds[4] = QStringLiteral("oops");
    ASSERT_EQ(session.save(texts), PreferencesSession::Outcome::Saved);
    EXPECT_EQ(StatePricePeriod, 32767);
    EXPECT_FLOAT_EQ(RewardThreshold, 15.0f);
    EXPECT_EQ(ini("Global", "StatePricePeriod"), QStringLiteral("32767"));
    EXPECT_EQ(ini("Global", "RewardThreshold"), QStringLiteral("15"));
}

TEST(PrinterMargins, TextsFollowTheTypingRules)
{
    struct Case {
        const char* typed;
        const char* afterChange;
        const char* onLeave;
    };
    // A text that cannot begin a number is wiped while typing, as with "x". A lone "." is kept,
    // since digits may follow, and becomes 0.00 only when the focus leaves. On leaving, numbers
    // get two decimals, so 1.5 turns into 1.50.
    const Case cases[] = {
        {"1.5", "1.5", "1.50"}, {"x", "", "0.00"}, {"", "", "0.00"}, {".", ".", "0.00"}, {"2", "2", "2.00"}, {"-0.25", "-0.25", "-0.25"},
        {"1e39", "1e39", "0.00"}, // past a single's range
    };
    for (const Case& c : cases) {
        const QString changed = MarginTextAfterChange(QString::fromLatin1(c.typed));
        EXPECT_EQ(changed, QString::fromLatin1(c.afterChange)) << c.typed;
        // Takes the output of the first step, because in use a field has been through the typing
        // rule before the focus leaves it.
        EXPECT_EQ(MarginTextOnLeave(changed), QString::fromLatin1(c.onLeave)) << c.typed;
    }
}

TEST(PrinterMargins, SavingWritesTheTextsAndSetsTheMargins)
{
    TempHome home;
    // There is no fixture in this test, so it has to point the settings file into its own home
    // itself.
    SettingsFilePath = home.file(QStringLiteral("vd.ini"));
    // The first two texts are the left and right margins, the last two the top and bottom ones.
    // The pairs differ, so a mix-up between the sides and the top would show below.
    SaveMargins({QStringLiteral("0.50"), QStringLiteral("0.50"), QStringLiteral("0.75"), QStringLiteral("0.75")});
    EXPECT_EQ(GetIniSetting(QStringLiteral("Global"), QStringLiteral("TopMargin")), QStringLiteral("0.75"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("Global"), QStringLiteral("LeftMargin")), QStringLiteral("0.50"));
    EXPECT_FLOAT_EQ(RightMargin, 0.5f);
    EXPECT_FLOAT_EQ(BottomMargin, 0.75f);
    EXPECT_EQ(ShownMargins()[2], QStringLiteral("0.75"));
}

TEST(GraphColours, ResetAndSaveWriteDecimalNumbers)
{
    TempHome home;
    SettingsFilePath = home.file(QStringLiteral("vd.ini"));
    SaveGraphColours(ResetGraphColours());
    // Colours are stored as plain decimal text: 32768 is 0x8000, 16711680 is 0xFF0000 and 16711935
    // is 0xFF00FF.
    EXPECT_EQ(GetIniSetting(QStringLiteral("TRS"), QStringLiteral("SalesColor")), QStringLiteral("32768"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("TRS"), QStringLiteral("EPSColor")), QStringLiteral("16711680"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("TRS"), QStringLiteral("PTPColor")), QStringLiteral("16711935"));
    // The loader reads them back as the same colours.
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), home.file(QStringLiteral("vd.mdb")));
    LoadSettings();
    // Compares the whole set after a reload, so colours not checked one by one above must survive
    // the way through the file too.
    EXPECT_EQ(CurrentGraphColours(), ResetGraphColours());
}
