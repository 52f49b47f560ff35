// The .SDF exchange file: its layout, written and read back, other versions, and
// damaged files.

#include "CompanyFileFixture.h"

#include "study/SdfFile.h"

#include "library/ExchangeLookups.h"

#include <functional>

namespace {

using V = rt::Variant;

// Splits at CRLF. Text that ends with a line end gives one empty part too many, so two lines come
// out as three parts and the last is dropped. Text without a final line end would lose its last
// real line.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

// The inverse of linesOf: the line end after the last line is put back, so a reader that splits at
// CRLF sees one empty line more than the list holds.
QByteArray bytesOf(const QStringList& lines)
{
    return rt::toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void setEntry(QStringList& lines, int line, int entry, const QString& value)
{
    QStringList entries = lines[line - 1].split(u'\t');
    entries[entry] = value;
    lines[line - 1] = entries.join(u'\t');
}

// Gives the tests a shared round trip: the stored study is written as text, changed line by line,
// turned back into bytes and read into a new study. Changes are made on the lines, so the reader
// meets them as it would in a file.
class SdfFile : public CompanyFiles {
protected:
    QString writtenText() { return loaded(storedId())->TRSToSDFString(); }
    QStringList writtenLines() { return linesOf(writtenText()); }

    // A new study read from the bytes; whether the read succeeded goes to *ok.
    std::unique_ptr<clsTRS> read(const QByteArray& bytes, bool* ok = nullptr)
    {
        auto trs = std::make_unique<clsTRS>();
        const bool result = sdffile::ReadSdfBytes(*trs, bytes);
        if (ok)
            *ok = result;
        // The study is handed back after a failed read too, so a caller that needs success has to
        // look at ok.
        return trs;
    }

    // The written lines with some changed (line numbers from 1).
    QByteArray edited(std::initializer_list<std::pair<int, QString>> changes)
    {
        QStringList lines = writtenLines();
        for (const auto& [line, value] : changes)
            lines[line - 1] = value;
        return bytesOf(lines);
    }
};

TEST_F(SdfFile, TheFileHasTheLayoutOfTheGoldenFile)
{
    ASSERT_TRUE(loaded(storedId())->TRSToSDF(folder(), false));
    const QByteArray written = contents(folder() + QStringLiteral("/AGI.SDF"));
    const QByteArray golden = contents(QStringLiteral(VELDRIN_TEST_DATA "/AGI.SDF"));
    ASSERT_FALSE(golden.isEmpty());
    const QStringList a = linesOf(rt::fromCp1252(written));
    const QStringList b = linesOf(rt::fromCp1252(golden));
    ASSERT_EQ(a.size(), b.size());
    // Comparing line by line makes a failure name the line; the comparison of the whole bytes
    // after the loop also covers line ends and encoding.
    for (qsizetype n = 0; n < a.size(); ++n)
        EXPECT_EQ(a[n], b[n]) << "line " << n + 1;
    EXPECT_EQ(written, golden);
    EXPECT_TRUE(messages.calls().empty());
}

// The figures the study computes from its data come out as the study computes them.
TEST_F(SdfFile, ReadsBackEveryFieldItWrote)
{
    auto expected = loaded(storedId());
    bool ok = false;
    auto actual = read(rt::toCp1252(expected->TRSToSDFString()), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(messages.calls().empty());
    // The study that was read holds computed figures, so the loaded one is recalculated before
    // they are compared. This comes after the export, which therefore wrote the study as it was
    // loaded.
    expected->RecalcUnchanged();
    ExpectSameStudy(*actual, *expected);
    EXPECT_EQ(actual->QNTData, QStringLiteral("Strong\r\nGrowing"));
    EXPECT_TRUE(actual->hasnote);
    EXPECT_EQ(actual->TRSDataLoadSource(), clsTRS::LoadedFromFile);
    EXPECT_EQ(actual->companyID, 0);
}

// A computed study read back, and written again over the same stored rows.
TEST_F(SdfFile, ARewriteGivesTheSameBytes)
{
    auto study = loaded(storedId());
    study->RecalcUnchanged();
    const QString first = study->TRSToSDFString();
    auto back = read(rt::toCp1252(first));
    // Reading leaves companyID at 0, so the id is set by hand to give the second export the same
    // stored rows as the first.
    back->companyID = storedId();
    const QStringList a = linesOf(back->TRSToSDFString());
    const QStringList b = linesOf(first);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype n = 0; n < a.size(); ++n)
        EXPECT_EQ(a[n], b[n]) << "line " << n + 1;
}

TEST_F(SdfFile, WritesTheNewestPricesThatReadersKeep)
{
    // Seven years of prices, 84 months: readers keep 72.
    for (int year = 1998; year <= 2002; ++year) {
        for (int month = 1; month <= 12; ++month)
            library().execute(QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, ?, ?, ?)"),
                              {V(storedId()), V(std::int16_t(year)), V(std::int16_t(month)), V(10.0f + static_cast<float>(month))});
    }
    const QStringList lines = writtenLines();
    // The five added years and the fixture's 2003 and 2004 make 84 months. Dropping the oldest 12
    // removes 1998, so both lists run from January 1999 to December 2004, oldest first.
    const QStringList months = lines[126 - 1].split(u'\t');
    const QStringList years = lines[127 - 1].split(u'\t');
    ASSERT_EQ(years.size(), sdffile::MaxPrices);
    EXPECT_EQ(years.first() + QStringLiteral("/") + months.first(), QStringLiteral("1999/1"));
    EXPECT_EQ(years.last() + QStringLiteral("/") + months.last(), QStringLiteral("2004/12"));
    // This date moves with the cut: it is the month end of the oldest price kept, not of the
    // oldest one stored.
    EXPECT_EQ(lines[479 - 1], QStringLiteral("1/31/1999"));

    auto back = read(bytesOf(lines));
    EXPECT_EQ(back->prices.GetPrice(2004, 12), loaded(storedId())->prices.GetPrice(2004, 12));
    EXPECT_EQ(back->prices.GetPrice(1999, 1), rt::Currency::fromUnits(11));
}

TEST_F(SdfFile, WritesTheNewestQuartersThatReadersKeep)
{
    // Eight years of quarters before the fixture's two: 40 in all, readers keep 37.
    for (int year = 1995; year <= 2002; ++year) {
        for (int quarter = 1; quarter <= 4; ++quarter)
            library().execute(QStringLiteral("INSERT INTO Quarterly (CompanyID, Year, Quarter, QtrSales) VALUES (?, ?, ?, 1)"),
                              {V(storedId()), V(std::int16_t(year)), V(std::int16_t(quarter))});
    }
    const QStringList lines = writtenLines();
    const QStringList years = lines[128 - 1].split(u'\t');
    const QStringList numbers = lines[129 - 1].split(u'\t');
    // Of the 40 quarters the oldest three go, 1995 Q1 to Q3. The cut can fall inside a year, so
    // the lists of years and of quarter numbers have to be cut at the same place.
    ASSERT_EQ(years.size(), sdffile::MaxQuarters);
    EXPECT_EQ(years.first() + QStringLiteral("/") + numbers.first(), QStringLiteral("1995/4"));
    EXPECT_EQ(years.last() + QStringLiteral("/") + numbers.last(), QStringLiteral("2004/4"));
    auto back = read(bytesOf(lines));
    EXPECT_EQ(back->GetQtrData(0, 8), loaded(storedId())->GetQtrData(0, 8));
}

TEST_F(SdfFile, AYearWithoutARowKeepsItsPlaceInTheLists)
{
    // The ten years are 1995 to 2004. The file lists them newest first, so 2002 is entry 2; the
    // study counts positions from 1 at the oldest year, which makes 2002 position 8 and 2001
    // position 7.
    library().execute(QStringLiteral("DELETE FROM Annual WHERE CompanyID = ? AND Year = 2002"), {V(storedId())});
    const QStringList lines = writtenLines();
    for (int line : {145, 146, 148, 149, 150, 152, 155, 156, 157, 204}) {
        const QStringList entries = lines[line - 1].split(u'\t');
        ASSERT_EQ(entries.size(), 10) << line;
        EXPECT_EQ(entries[2], QString()) << line; // 2002, the third newest
    }
    auto back = read(bytesOf(lines));
    EXPECT_TRUE(back->AnnualData.getData(AnnualIndex::Sales, V(std::int16_t{8})).isNull());
    // Had the missing year been left out of the lists instead of written empty, the sales of 2001
    // would have slid into the place of 2002.
    EXPECT_EQ(back->AnnualData.getData(AnnualIndex::Sales, V(std::int16_t{7})),
              loaded(storedId())->AnnualData.getData(AnnualIndex::Sales, V(std::int16_t{7})));
}

// ---- writing the file ----

TEST_F(SdfFile, TheFileIsNamedAfterTheTickerAndEndsWithAnEmptyLine)
{
    auto trs = loaded(storedId());
    // A dot in the ticker becomes an underscore in the file name.
    trs->ticker = QStringLiteral("BRK.B");
    ASSERT_TRUE(trs->TRSToSDF(folder(), false));
    const QByteArray bytes = contents(folder() + QStringLiteral("/BRK_B.SDF"));
    // The text already ends with a line end, and the file adds a second one, which makes its last
    // line empty.
    EXPECT_EQ(bytes, rt::toCp1252(trs->TRSToSDFString() + QStringLiteral("\r\n")));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
}

struct MissingRows {
    const char* name;
    const char* table;
    const char* description;
};

class SdfWithoutRows : public SdfFile, public ::testing::WithParamInterface<MissingRows> {};

TEST_P(SdfWithoutRows, StopsTheExportAndKeepsTheOldFile)
{
    const QString path = folder() + QStringLiteral("/AGI.SDF");
    writeFile(path, "old");
    library().execute(QStringLiteral("DELETE FROM %1 WHERE CompanyID = ?").arg(QLatin1String(GetParam().table)),
                      {V(storedId())});
    auto trs = loaded(storedId());
    // The old file brings up the question whether to replace it. Answering Yes leaves the missing
    // rows as the one thing that can stop the export, and the unchanged contents show that the old
    // file is not emptied before the failure is found.
    messages.script({MessageAnswer::Yes});
    EXPECT_FALSE(trs->TRSToSDF(folder(), false));
    EXPECT_EQ(messages.last().text, QStringLiteral("An error has occurred: ") +
                                        QString::fromLatin1(GetParam().description) +
                                        QStringLiteral("  Export SDF aborted."));
    EXPECT_EQ(messages.last().title, QStringLiteral("ExportError"));
    EXPECT_EQ(contents(path), QByteArray("old"));
    // Asked for the text alone, the study signals the same failure with an empty string.
    EXPECT_TRUE(trs->TRSToSDFString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, SdfWithoutRows,
                         ::testing::Values(MissingRows{"Prices", "Prices", "The company has no monthly prices."},
                                           MissingRows{"Quarters", "Quarterly", "The company has no quarterly figures."},
                                           MissingRows{"Years", "Annual", "The company has no annual figures."}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SdfFile, AnExistingFileIsKeptWhenTheUserSaysNo)
{
    const QString path = folder() + QStringLiteral("/AGI.SDF");
    writeFile(path, "old");
    auto trs = loaded(storedId());
    messages.script({MessageAnswer::No});
    EXPECT_FALSE(trs->TRSToSDF(folder(), false));
    EXPECT_EQ(messages.last().title, QStringLiteral("File Exists"));
    EXPECT_EQ(contents(path), QByteArray("old"));
    // With true as the second argument the file is replaced without the question, so no further
    // answer is scripted.
    EXPECT_TRUE(trs->TRSToSDF(folder(), true));
    EXPECT_NE(contents(path), QByteArray("old"));
}

TEST_F(SdfFile, ReadsAFileFromDisk)
{
    ASSERT_TRUE(loaded(storedId())->TRSToSDF(folder(), false));
    clsTRS trs;
    ASSERT_TRUE(trs.SDFFileToTRS(folder() + QStringLiteral("/AGI.SDF")));
    EXPECT_EQ(trs.ticker, QStringLiteral("AGI"));
    EXPECT_FALSE(clsTRS().SDFFileToTRS(folder() + QStringLiteral("/none.SDF")));
    EXPECT_EQ(messages.last().title, QStringLiteral("File error"));
}

// ---- versions ----

struct VersionCase {
    const char* name;
    const char* version;
    const char* warning; // the start of the warning, or nullptr for none
    MessageAnswer answer;
    bool reads;
};

class SdfVersions : public SdfFile, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SdfVersions, WarnAboutOlderAndNewerFiles)
{
    const VersionCase& c = GetParam();
    messages.script({c.answer});
    // Starts as the opposite of the expected result, so the check can only pass if read stored
    // one.
    bool ok = !c.reads;
    read(edited({{1, QString::fromLatin1(c.version)}}), &ok);
    EXPECT_EQ(ok, c.reads);
    if (!c.warning) {
        EXPECT_TRUE(messages.calls().empty()) << messages.last().text.toStdString();
        return;
    }
    ASSERT_FALSE(messages.calls().empty());
    // The warning is the first message; after a cancel a second one follows, which last() picks up
    // below.
    const MessageRequest& warning = messages.calls().front();
    EXPECT_TRUE(warning.text.startsWith(QString::fromLatin1(c.warning))) << warning.text.toStdString();
    EXPECT_EQ(warning.title, QStringLiteral("SDF File Version Warning!"));
    EXPECT_EQ(warning.buttons, MessageButtons::OKCancel);
    EXPECT_EQ(warning.icon, MessageIcon::Exclamation);
    if (!c.reads) {
        EXPECT_EQ(messages.last().text, QStringLiteral("Import SDF file cancelled by user."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdfVersions,
    ::testing::Values(
        VersionCase{"Current", "3.01", nullptr, MessageAnswer::OK, true},
        VersionCase{"ThreeZero", "3.0", nullptr, MessageAnswer::OK, true},
        VersionCase{"Three", "3", nullptr, MessageAnswer::OK, true},
        VersionCase{"Older", "2.5", "The selected *.SDF file was not generated from a current version", MessageAnswer::OK,
                    true},
        VersionCase{"OlderCancelled", "2.5", "The selected *.SDF file was not generated", MessageAnswer::Cancel, false},
        VersionCase{"Newer", "3.02", "The selected *.SDF file was generated from a newer version", MessageAnswer::OK,
                    true},
        VersionCase{"NewerCancelled", "3.02", "The selected *.SDF file was generated from a newer",
                    MessageAnswer::Cancel, false},
        VersionCase{"PastTheSingles", "1e39", "The selected *.SDF file was generated from a newer", MessageAnswer::OK,
                    true},
        VersionCase{"PastTheDoubles", "2.e10100", "The selected *.SDF file was generated from a newer",
                    MessageAnswer::OK, true}),
    [](const auto& test) { return std::string(test.param.name); });

// A file of the format 2.01: the calendar from its dates, no judgement of the newer fields.
TEST_F(SdfFile, AnOlderFileTakesItsCalendarFromItsDates)
{
    messages.script({MessageAnswer::OK});
    bool ok = false;
    auto trs = read(edited({{1, QStringLiteral("2.01")},
                            {6, QString()},
                            {7, QStringLiteral("6/30/2004")},
                            {10, QStringLiteral("3/31/2004")},
                            {12, QStringLiteral("NYSE")},
                            {20, QStringLiteral("7.5")},
                            {103, QStringLiteral("Value Line")},
                            {398, QStringLiteral("Ref")}}),
                    &ok);
    ASSERT_TRUE(ok) << messages.last().text.toStdString();
    EXPECT_EQ(trs->FiscalYearEndMonth, 6);
    EXPECT_TRUE(trs->FiscalYearStartsInFiscalYear);
    EXPECT_EQ(trs->LastQuarterYear(), 2004);
    EXPECT_EQ(trs->LastQuarterNumber(), 3); // March closes the third quarter of a year ending in June
    EXPECT_EQ(trs->exchange, QStringLiteral("NYSE"));
    EXPECT_EQ(trs->ExchangeID, GetExchangeId(QStringLiteral("NYSE")));
    EXPECT_EQ(trs->Source, QStringLiteral("Value Line"));
    EXPECT_EQ(trs->full_Dil_shares, 7.5);
    EXPECT_EQ(trs->Reference, QStringLiteral("Ref"));
    // The file still carries what the stored study wrote for newer fields such as QNTData, so the
    // empty value shows that the version number decides what is read.
    EXPECT_FALSE(trs->UseEpsOverride);
    EXPECT_TRUE(trs->QNTData.isEmpty());
}

// ---- the reading of single fields ----

TEST_F(SdfFile, ReadsFieldsAsOtherProgramsWriteThem)
{
    bool ok = false;
    auto trs = read(edited({{4, QStringLiteral("  A company with a name far longer than the field  ")},
                            {14, QStringLiteral(" 12.5abc")},
                            {30, QString()},
                            {32, QString()},
                            {101, QStringLiteral("One") + QChar(0xFE) + QStringLiteral("Two")},
                            {104, QStringLiteral("1/1/1900")},
                            {110, QStringLiteral("vdx5.1")},
                            {204, QStringLiteral("True\tFalse\t0\t2")},
                            {9, QStringLiteral("9.5")},
                            {467, QString()},
                            {12, QStringLiteral("Unknown Exchange")},
                            {468, QString()},
                            {103, QString()}}),
                    &ok);
    ASSERT_TRUE(ok) << messages.last().text.toStdString();
    // Spaces are trimmed before the name is cut to 25 characters. In the other order the two
    // leading spaces would cost two letters.
    EXPECT_EQ(trs->Name, QStringLiteral("A company with a name far"));
    EXPECT_EQ(trs->CurrentPrice, 12.5f);
    EXPECT_TRUE(trs->ProjEPSGrowth.isNull()) << "an empty judgement line is no judgement";
    EXPECT_TRUE(trs->ProjSalesGrowth.isNull());
    // Character 0xFE holds the place of a line break inside the note, because a real CRLF would
    // split the note and move every later line of the file down by one.
    EXPECT_EQ(trs->note, QStringLiteral("One\r\nTwo"));
    EXPECT_EQ(trs->CurrentPriceDate, rt::Date{}) << "1900-01-01 is not after 1900-01-01";
    EXPECT_FLOAT_EQ(trs->AnnualData.ScaleFactor(1), 10);
    // The outlier list starts with the newest year, so its four entries belong to positions 10, 9,
    // 8 and 7.
    EXPECT_EQ(trs->AnnualData.getYear(V(std::int16_t{10})).Outlier, -1);
    EXPECT_EQ(trs->AnnualData.getYear(V(std::int16_t{9})).Outlier, 0);
    EXPECT_EQ(trs->AnnualData.getYear(V(std::int16_t{8})).Outlier, 0);
    EXPECT_EQ(trs->AnnualData.getYear(V(std::int16_t{7})).Outlier, 2) << "a number is the mask of the sections";
    EXPECT_EQ(trs->NumberOfYears, 10) << "halves to even";
    EXPECT_EQ(trs->ExchangeID, 0) << "a name the library lacks is not added";
    EXPECT_EQ(GetExchangeId(QStringLiteral("Unknown Exchange")), 0);
    // An empty source name gives -1, while the exchange name that was not found gave 0.
    EXPECT_EQ(trs->SourceID, -1) << "no source name at all";

    auto foreign = read(edited({{110, QStringLiteral("Other 2.0")}}));
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(foreign->AnnualData.ScaleFactor(i), 1) << i;
}

struct MarkCase {
    const char* entry;
    std::int16_t bits;
};

TEST_F(SdfFile, OutlierEntriesKeepTheMeaningOtherProgramsGiveThem)
{
    // True stands for -1, which has all 16 bits set, and numbers are taken as they are. 257 must
    // not be cut to its low byte, which would give 1, and -32768 is the lowest value the field
    // holds.
    const MarkCase cases[] = {{"True", -1}, {"true", -1}, {"-1", -1}, {"False", 0}, {"0", 0}, {"", 0},
                              {"1", 1},     {"2", 2},     {"257", 257}, {"-32768", -32768}};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.entry);
        QStringList lines = writtenLines();
        setEntry(lines, 204, 0, QString::fromLatin1(c.entry));
        bool ok = false;
        auto trs = read(bytesOf(lines), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(trs->AnnualData.getYear(V(std::int16_t{10})).Outlier, c.bits);
    }
}

// Empty in this program's files until judged: read back not judged. Any other empty
// number stays 0.
TEST_F(SdfFile, AnEmptyJudgementLineReadsBackNotJudged)
{
    bool ok = false;
    // The first six lines belong to judgements, where null has to stay apart from a judged 0. The
    // last two, 220 and 50, are plain numbers and read as 0.
    auto trs = read(edited({{30, QString()}, {32, QString()}, {460, QString()}, {70, QString()}, {87, QString()},
                            {466, QString()}, {220, QString()}, {50, QString()}}),
                    &ok);
    ASSERT_TRUE(ok);
    for (const auto& [name, value] : {std::pair{"ProjEPSGrowth", trs->ProjEPSGrowth},
                                      std::pair{"ProjSalesGrowth", trs->ProjSalesGrowth},
                                      std::pair{"Perc_div_payout", trs->Perc_div_payout},
                                      std::pair{"TotalReturn", trs->TotalReturn},
                                      std::pair{"EPSEst12Month", trs->EPSEst12Month}, std::pair{"PAR", trs->PAR}})
        EXPECT_TRUE(value.isNull()) << name << ": " << Describe(value).toStdString();
    EXPECT_EQ(trs->SelectedHighPE, 0);
    EXPECT_EQ(trs->SelectedLowPrice, 0);
}

TEST_F(SdfFile, APriceWithoutAValidMonthAndYearIsDroppedAlone)
{
    // The lists start in January 2003, so entry 3 is April and entry 5 is June. Month and year
    // stand in separate lines and are matched by place, so a bad entry must still use up its
    // place; otherwise the prices after it would move to other months.
    QStringList lines = writtenLines();
    setEntry(lines, 126, 3, QString());                  // April 2003: no month
    setEntry(lines, 127, 5, QStringLiteral("1899"));     // June 2003: a year before 1900
    setEntry(lines, 126, 7, QStringLiteral("13"));       // August 2003
    setEntry(lines, 127, 9, QStringLiteral("3000"));     // October 2003
    bool ok = false;
    auto trs = read(bytesOf(lines), &ok);
    ASSERT_TRUE(ok) << messages.last().text.toStdString();
    auto expected = loaded(storedId());
    for (int month = 1; month <= 12; ++month) {
        const bool dropped = month == 4 || month == 6 || month == 8 || month == 10;
        EXPECT_EQ(trs->prices.GetPrice(2003, month), dropped ? rt::Currency() : expected->prices.GetPrice(2003, month))
            << month;
        // The months of 2004 come after the damaged entries and show that the places still match.
        EXPECT_EQ(trs->prices.GetPrice(2004, month), expected->prices.GetPrice(2004, month)) << month;
    }
    EXPECT_EQ(trs->prices.GetPrice(1899, 6), rt::Currency());
}

// The quarters of a file reach the window in time order, whatever order the file has.
TEST_F(SdfFile, QuartersInAnyOrderReachTheWindowInOrder)
{
    QStringList lines = writtenLines();
    const QStringList expectedKeys = KeysOf(*read(bytesOf(lines)));
    // These ten lines hold one entry for each quarter. They are turned round together, so each
    // figure keeps its year and number; turning only some would pair figures with the wrong
    // quarters.
    for (int line : {128, 129, 130, 131, 132, 139, 140, 141, 142, 143}) {
        QStringList entries = lines[line - 1].split(u'\t');
        std::reverse(entries.begin(), entries.end());
        lines[line - 1] = entries.join(u'\t');
    }
    bool ok = false;
    auto reversed = read(bytesOf(lines), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(KeysOf(*reversed), expectedKeys);
    auto expected = loaded(storedId());
    // Equal keys alone would not show that the figures moved with them.
    for (int k = 1; k <= clsTRS::VisibleQuarters; ++k)
        EXPECT_TRUE(reversed->GetQtrData(0, k) == expected->GetQtrData(0, k)) << k;
}

TEST_F(SdfFile, AGapInTheQuartersIsFilledWithAnEmptyQuarter)
{
    // 2004 Q2 taken out of every quarterly line.
    QStringList lines = writtenLines();
    for (int line : {128, 129, 130, 131, 132, 139, 140, 141, 142, 143}) {
        QStringList entries = lines[line - 1].split(u'\t');
        // Entry 0 is 2003 Q1, so entry 5 is 2004 Q2.
        entries.removeAt(5);
        lines[line - 1] = entries.join(u'\t');
    }
    bool ok = false;
    auto trs = read(bytesOf(lines), &ok);
    ASSERT_TRUE(ok);
    // Seven quarters are left in the file, yet the window still shows eight. Position 6 carries
    // the year and number of the lost quarter but no figure, and Q3 stays at position 7 instead of
    // closing up.
    EXPECT_EQ(trs->GetQtrData(13, 6).toInteger(), 2004);
    EXPECT_EQ(trs->GetQtrData(14, 6).toInteger(), 2);
    EXPECT_TRUE(trs->GetQtrData(0, 6).isNull());
    EXPECT_FALSE(trs->GetQtrData(0, 7).isNull());
}

// ---- damaged files ----

struct Damage {
    const char* name;
    std::function<void(QStringList&)> damage; // of the written lines
    const char* reason;                       // the second line of the message; "" for none
};

class DamagedSdf : public SdfFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSdf, IsRefusedWithAClearMessage)
{
    QStringList lines = writtenLines();
    GetParam().damage(lines);
    bool ok = true;
    read(bytesOf(lines), &ok);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(messages.calls().empty());
    // The refusal is the last message; a file marked 2.01 brings the version warning before it.
    const MessageRequest& m = messages.last();
    EXPECT_EQ(m.title, QStringLiteral("File error"));
    EXPECT_EQ(m.icon, MessageIcon::Critical);
    QString expected = QStringLiteral("Not a valid SDF file or SDF file has been modified or damaged.");
    // The reason stands on a line of its own, and an empty reason adds no line end either.
    if (*GetParam().reason)
        expected += QStringLiteral("\r\n") + QString::fromLatin1(GetParam().reason);
    EXPECT_EQ(m.text, expected);
}

// Indexes into l count from 0, line numbers in setEntry from 1. Entry 4 is 2004 Q1, so writing 2
// there makes 20042 appear twice. 40000 is past 32767, the limit of a signed 16-bit year. With
// 1800 beside 2004 the span is 204 years, and since gaps are filled with empty quarters, one wrong
// year would otherwise call for hundreds of records.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSdf,
    ::testing::Values(
        Damage{"Altered", [](QStringList& l) { l[200] = QStringLiteral("DECRYPT ERROR: File Altered!"); }, ""},
        Damage{"Truncated", [](QStringList& l) { l = l.mid(0, 400); },
               "The file has 401 lines; it needs at least 478."},
        Damage{"OlderTruncated",
               [](QStringList& l) {
                   // The older version lowers the number of lines needed from 478 to 415, so the
                   // cut has to go below that.
                   l[0] = QStringLiteral("2.01");
                   // 300 lines are kept, and the empty part after the final line end counts as the
                   // 301st.
                   l = l.mid(0, 300);
               },
               "The file has 301 lines; it needs at least 415."},
        Damage{"DuplicateQuarter", [](QStringList& l) { setEntry(l, 129, 4, QStringLiteral("2")); },
               "The quarter 20042 is given twice."},
        Damage{"QuarterNumberFive", [](QStringList& l) { setEntry(l, 129, 4, QStringLiteral("5")); },
               "A quarter number is not 1 to 4."},
        // Read as an old file, which needs the dates of the fiscal year's end and the last quarter.
        Damage{"NoVersion", [](QStringList& l) { l[0] = QString(); }, "Type mismatch"},
        Damage{"NotABoolean", [](QStringList& l) { l[469] = QStringLiteral("Maybe"); }, "Type mismatch"},
        Damage{"YearPastSixteenBits", [](QStringList& l) { l[7] = QStringLiteral("40000"); }, "Overflow"},
        Damage{"QuartersAcrossCenturies", [](QStringList& l) { setEntry(l, 128, 0, QStringLiteral("1800")); },
               "The quarters span more than a hundred years."}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
