/*
 * Checks the main window's rules without building the window: the size it starts with, the ticker
 * it may retrieve, the busy logo's frames, the company type-ahead, and the ticker lists behind the
 * price update and the printer set-up command. The size tests write settings as text and read them
 * back through the rule under test, while the type-ahead tests put a real locator database in a
 * temporary home. The settings path and the current library are global, so a test that sets one
 * resets it before its temporary files and its library go away.
 */
#include "shell/CompanyTypeAhead.h"
#include "shell/MainWindowRules.h"
#include "shell/MenuProcedures.h"
#include "shell/ButtonBarRegions.h"

#include "FakeExchangeService.h"
#include "FakeMessageService.h"
#include "FakePortfolioService.h"
#include "FinderBuilder.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "RecordingPrintTarget.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"

#include "platform/db/Database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Width and height are the raw texts of the settings file, in twips. No size means that the window
// starts maximized.
struct StoredSizeCase {
    const char* width;
    const char* height;
    std::optional<QSize> size;
};

// A 1600 x 1000 pixel screen less a panel, in twips.
const QSize Available(24000, 14400);

TEST(MainWindowRules, StoredSizeOrMaximized)
{
    // A size below the minimum is raised to 12000 x 8800, one exactly as large as the screen is
    // still accepted, and one unreadable side discards both.
    const std::vector<StoredSizeCase> cases{
        {"14000", "9000", QSize(14000, 9000)},
        {"11000", "8000", QSize(12000, 8800)},
        {"24000", "14400", QSize(24000, 14400)},
        {"Empty", "9000", std::nullopt},
        {"wide", "9000", std::nullopt},
        {"14000", "", std::nullopt},
    };
    for (const StoredSizeCase& c : cases) {
        // A fresh home for each case keeps the values of the case before out of the settings file.
        const TempHome home;
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth"), QString::fromUtf8(c.width));
        PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenHeight"), QString::fromUtf8(c.height));
        EXPECT_EQ(StoredMainWindowSize(Available), c.size) << c.width << " x " << c.height;
    }
    SettingsFilePath.clear();
}

// A value no window of this screen could have stored starts the window maximized, as a
// text does; so does a screen smaller than the smallest window.
TEST(MainWindowRules, AStoredSizeBeyondTheScreenStartsMaximized)
{
    const TempHome home;
    SettingsFilePath = home.file(QStringLiteral("vd.ini"));
    for (const char* key : {"OpenWidth", "OpenHeight"}) {
        for (const char* hostile : {"1e7", "-1", "0", "2147483648", "1e400", "NaN", "inf", "24001", "text"}) {
            // Both sides are first set to a good size and then one is overwritten, so a refusal
            // can only come from the key under test. The value 24001 is one twip wider than the
            // screen, and 2147483648 is one more than a signed 32-bit integer holds.
            PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth"), QStringLiteral("14000"));
            PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenHeight"), QStringLiteral("9000"));
            PutIniSetting(QStringLiteral("MDI"), QString::fromLatin1(key), QString::fromLatin1(hostile));
            EXPECT_EQ(StoredMainWindowSize(Available), std::nullopt) << key << "=" << hostile;
        }
    }
    PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth"), QStringLiteral("9000"));
    PutIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenHeight"), QStringLiteral("6000"));
    // The stored 9000 x 6000 would fit this screen, but raised to the minimum of 12000 x 8800 it
    // would not, so the check has to allow for the raised size.
    EXPECT_EQ(StoredMainWindowSize(QSize(11000, 8000)), std::nullopt) << "the minimum would not fit";
    SettingsFilePath.clear();
}

TEST(MainWindowRules, MaximizedWindowStartsMaximizedNextTime)
{
    const TempHome home;
    SettingsFilePath = home.file(QStringLiteral("vd.ini"));
    StoreMainWindowSize(QSize(15000, 10000), false);
    EXPECT_EQ(StoredMainWindowSize(Available), QSize(15000, 10000));
    // For a maximized window the size passed in is dropped: the width is stored as the word Empty,
    // which reads back as no size and replaces the 15000 stored before.
    StoreMainWindowSize(QSize(20000, 12000), true);
    EXPECT_EQ(GetIniSetting(QStringLiteral("MDI"), QStringLiteral("OpenWidth")), QStringLiteral("Empty"));
    EXPECT_EQ(StoredMainWindowSize(Available), std::nullopt);
    // The minimum applies while the window is resized as well as at the start, and a size above it
    // passes unchanged.
    EXPECT_EQ(EnforceMinimumMainSize(QSize(11000, 8000)), QSize(12000, 8800));
    EXPECT_EQ(EnforceMinimumMainSize(QSize(13000, 9000)), QSize(13000, 9000));
    SettingsFilePath.clear();
}

TEST(MainWindowRules, RetrieveNeedsARealTicker)
{
    EXPECT_TRUE(RetrievableTicker(QStringLiteral("AGI")));
    EXPECT_FALSE(RetrievableTicker(QString()));
    // The literal text Ticker... is refused just as an empty one is.
    EXPECT_FALSE(RetrievableTicker(QStringLiteral("Ticker...")));
}

TEST(MainWindowRules, BusyLogoShowsEverySecondFrame)
{
    std::vector<int> frames;
    int frame = 0;
    for (int i = 0; i < 10; ++i) {
        frames.push_back(frame);
        frame = NextLogoFrame(frame);
    }
    // The frame advances by two and goes from 14 back to 0, so eight frames are shown in turn and
    // the odd ones are skipped.
    EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 0, 2}));
    // Frame 2 starts at x = 113 although a frame is 50 wide, so a frame's place in the picture is
    // not simply its number times its width.
    EXPECT_EQ(LogoFrameSource(2), QRect(113, 0, 50, 49));
}

// A company locator database with a few names.
// The small locator with three more companies beside its O'Brien.
void writeLocator(const QString& path)
{
    BuildFinderDatabase(path);
    // The exclusive handle is local to this function, so it goes out of scope before a test starts
    // to read the file.
    auto finder = db::Database::open(path, db::OpenMode::Exclusive);
    int id = 100;
    for (const auto& [ticker, company] : std::vector<std::pair<QString, QString>>{
             {"AGI", "Ashgrove Instruments"}, {"ASHL", "Ashland Oil"}, {"ZEN", "Zenith Labs"}})
        finder->execute(QStringLiteral("INSERT INTO Company (CompanyID, Ticker, Company) VALUES (?, ?, ?)"),
                        {rt::Variant(id++), rt::Variant(ticker), rt::Variant(company)});
}

// The locator database in the program folder.
class TypeAhead : public testing::Test {
protected:
    // The temporary home is a member and therefore exists before this body runs, so the path is
    // valid here.
    TypeAhead() { writeLocator(home.file(QStringLiteral("Company.mdb"))); }

    TempHome home;
};

// No ticker means that the typed text must complete to nothing.
struct TypeAheadCase {
    const char* typed;
    std::optional<const char*> ticker;
};

TEST_F(TypeAhead, FirstNameAtOrAfterTheTextCompletesIt)
{
    // Both Ashgrove and Ashland start with Ash, and Ashgrove sorts first, which gives AGI. A name
    // that merely sorts after the text is not enough: Ashz finds nothing although Zenith follows
    // it. The quote in O'B and the SQL fragment must be taken as plain text, so the fragment
    // matches no name.
    const std::vector<TypeAheadCase> cases{
        {"Ash", "AGI"},        {"ashl", "ASHL"},      {"ASHLAND", "ASHL"}, {"Ashz", std::nullopt},
        {"zzz", std::nullopt}, {"Zen", "ZEN"},        {"O'B", "OBR"},
        {"x') OR 1=1 --", std::nullopt},
    };
    // One object answers all the cases, so an answer must not depend on the text typed before it.
    CompanyTypeAhead typeAhead;
    for (const TypeAheadCase& c : cases) {
        const auto row = typeAhead.complete(QString::fromUtf8(c.typed)).row;
        ASSERT_EQ(row.has_value(), c.ticker.has_value()) << c.typed;
        if (row) {
            EXPECT_EQ(row->ticker, QString::fromUtf8(*c.ticker)) << c.typed;
        }
    }
}

// The type-ahead held the file it found first, whatever came after it.
TEST(TypeAheadWithoutLocator, OpensALocatorInstalledOverAnInvalidOneAfresh)
{
    const TempHome home;
    const QString installed = home.file(QStringLiteral("Company.mdb"));
    db::Database::create(installed); // no Company table
    // The same object is kept through all three states of the file: without the table, replaced,
    // and removed. A new object for each step would not show whether it clings to the first file.
    CompanyTypeAhead typeAhead;
    EXPECT_EQ(typeAhead.complete(QStringLiteral("Ash")).row, std::nullopt);

    // The new locator is completed under another name and then moved into place, so the
    // type-ahead's path never holds a half-written one.
    const QString copy = home.file(QStringLiteral("Company.new"));
    writeLocator(copy);
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(installed));
    ASSERT_TRUE(QFile::rename(copy, installed));
    const auto row = typeAhead.complete(QStringLiteral("Ash")).row;
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->ticker, QStringLiteral("AGI"));

    ASSERT_TRUE(QFile::remove(installed));
    EXPECT_EQ(typeAhead.complete(QStringLiteral("Ash")).row, std::nullopt) << "a locator taken away is let go";
}

TEST(TypeAheadWithoutLocator, FindsNothing)
{
    const TempHome home;
    CompanyTypeAhead typeAhead;
    EXPECT_EQ(typeAhead.complete(QStringLiteral("Ash")).row, std::nullopt);
}

TEST(LibraryTickerList, TickersWithoutTrailingDigitsJoinedOnce)
{
    const TempHome home;
    // The flag column is what marks a company as evaluated, and the filtered list depends on it.
    auto company = [](const char* ticker, const char* name, bool evaluated) {
        CompanyFixture fixture;
        fixture.name = QString::fromUtf8(name);
        fixture.ticker = QString::fromUtf8(ticker);
        fixture.lastFiscalYear = 2004;
        fixture.columns.push_back({QStringLiteral("SyncOutlierFlag"), rt::Variant(evaluated)});
        return fixture;
    };
    BuiltLibrary library = BuildLibrary(home.file(QStringLiteral("vd.mdb")),
                                        {company("AB1", "Alpha One", true), company("CD", "Cedar", false),
                                         company("AB2", "Alpha Two", true), company("ABC", "Abacus", true)});
    setCurrentLibrary(library.database.get());
    // AB1 and AB2 both lose their digit and are listed once as AB. The list is in ticker order,
    // not in the order of the fixtures, where CD came second.
    EXPECT_EQ(LibraryTickerList(), QStringLiteral("AB+ABC+CD"));
    // With true only the evaluated companies count, so CD drops out.
    EXPECT_EQ(LibraryTickerList(true), QStringLiteral("AB+ABC"));
    setCurrentLibrary(nullptr);
    // Without a current library the list is empty rather than an error.
    EXPECT_EQ(LibraryTickerList(), QString());
}

TEST(UpdatePortfolioPrices, OpensTheQuotePageOfTheTickersThroughTheGatekeeper)
{
    const TempHome home;
    CompanyFixture evaluated;
    evaluated.name = QStringLiteral("Alpha One");
    evaluated.ticker = QStringLiteral("AB1");
    evaluated.lastFiscalYear = 2004;
    evaluated.columns.push_back({QStringLiteral("SyncOutlierFlag"), rt::Variant(true)});
    BuiltLibrary library = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {evaluated});
    setCurrentLibrary(library.database.get());
    FakeExchangeService exchange;
    FakeInternet internet{exchange};
    FakePortfolioService portfolios;
    portfolios.tickers[7] = QStringLiteral("IBM+KO");
    // The -1 stands for the library instead of a portfolio, so the page opened is that of its own
    // ticker AB1 without the digit.
    UpdatePortfolioPrices(-1);
    UpdatePortfolioPrices(7);
    UpdatePortfolioPrices(8); // no holdings: nothing to show
    EXPECT_EQ(internet.pagesOpened, QStringList({QStringLiteral("AB"), QStringLiteral("IBM+KO")}));
    setCurrentLibrary(nullptr);
}

} // namespace

// The set-up dialog is where a printer (or a PDF file) is chosen, so it opens on a machine
// that has none yet.
TEST(PrinterSetupCommand, OpensTheSetUpFormEvenWithoutAPrinter)
{
    FakeMessageService messages;
    for (const char* printer : {"Office", ""}) {
        SCOPED_TRACE(printer);
        PrinterDialogs dialogs;
        dialogs.printer = QString::fromUtf8(printer);
        ShowPrinterSetup();
        // Exactly one set-up form opens, with the same argument whether or not a printer is named.
        // The dialogs object is new for each printer, so the calls do not add up.
        EXPECT_EQ(dialogs.setups, std::vector<std::int16_t>{64});
    }
    EXPECT_TRUE(messages.calls().empty());
}
