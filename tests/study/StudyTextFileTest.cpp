// The .TRS text company file: written, read back, and read damaged.

#include "EvaluationSupport.h"
#include "StoredCompanyFixture.h"

#include "study/StudyTextFile.h"

#include "frame/Settings.h"
#include "library/ExchangeLookups.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"

#include <QDir>
#include <QFile>

namespace {

using V = rt::Variant;

// Splits a text into its lines. The text has to end in a line end, because the piece after the
// last break is dropped: "a\r\nb\r\n" splits into "a", "b" and an empty piece, which leaves two
// lines. Without that final break a real line would be lost.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

// The lines where two texts differ, for the failure message.
std::string differences(const QString& a, const QString& b)
{
    const QStringList x = linesOf(a);
    const QStringList y = linesOf(b);
    std::string out;
    // Runs to the length of the longer text. QStringList::value gives an empty string past the
    // end, so the shorter list needs no bounds check and a missing line compares as an empty one.
    for (qsizetype n = 0; n < std::max(x.size(), y.size()); ++n) {
        // Counts from 1 here, to match the line numbers used in the tests.
        if (x.value(n) != y.value(n))
            out += "line " + std::to_string(n + 1) + ": " + x.value(n).toStdString() + " / " + y.value(n).toStdString() + "\n";
    }
    return out;
}

// The inverse of linesOf: the last line gets its break too, so linesOf(textOf(lines)) returns the
// same lines for a list that isn't empty.
QString textOf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Puts one ten-year company in the library and builds studies and texts from it. The line numbers
// in the tests count from 1, so the list index is written as the number less one, as in lines[94 -
// 1].
class TextFile : public StoredLibrary {
protected:
    TextFile() : StoredLibrary({TenYearCompany()}) {}

    // The stored company judged, with a growth that is not a whole percent and some
    // values of its own; then the text it writes.
    std::unique_ptr<clsTRS> source()
    {
        // Has to be stored before the load on the next line, since the study takes the flag from
        // the stored company. ReadsBackEveryFigureItWrote then expects it to survive the text.
        setStored(storedId(), "FiscalYearStartsInFiscalYear", V(true));
        auto trs = loaded(storedId());
        JudgeFixtureStudy(*trs);
        trs->prices.SetPrice(2005, 3, V(50.0));
        trs->ProjSalesGrowth = 12.5f;
        // Two days apart from DateOfData on purpose: a reader that mixed the two dates up, or fell
        // back from one to the other, shows in the tests.
        trs->CurrentPriceDate = day(2005, 3, 18);
        trs->DateOfData = day(2005, 3, 20);
        trs->exchange = QStringLiteral("NASDAQ");
        trs->Source = QStringLiteral("Value Line");
        trs->Industry = QStringLiteral("Instruments");
        trs->PreparedBy = QStringLiteral("Jo");
        trs->EstTaxRate = 35;
        trs->QualitySource = QStringLiteral("S&P");
        trs->QualityRating = QStringLiteral("B+");
        // Comes after the assignments above, so that the calculation works on the finished inputs.
        trs->CalcDataOnTRS();
        return trs;
    }

    // Builds a new study on each call. Tests that call it twice rely on both texts being the same.
    QString writtenText() { return source()->TRSToString(); }

    // A new study read from the text; whether the read succeeded goes to *ok.
    std::unique_ptr<clsTRS> read(const QString& text, bool* ok = nullptr)
    {
        // The study is handed back even when the read fails, so a test that cares has to look at
        // *ok before it trusts the values.
        auto trs = std::make_unique<clsTRS>();
        const bool result = trs->StringToTRS(text);
        if (ok)
            *ok = result;
        return trs;
    }

    // The written text with its lines changed.
    QString edited(std::initializer_list<std::pair<int, QString>> changes)
    {
        // Changes are pairs of a line number counted from 1 and its new value. They replace
        // existing lines and never add any, so a number past the end of the written text is out of
        // range. If a line is given twice, the later value stands.
        QStringList lines = linesOf(writtenText());
        for (const auto& [line, value] : changes)
            lines[line - 1] = value;
        return textOf(lines);
    }
};

TEST_F(TextFile, WritesTheLinesOfTheStudy)
{
    const QStringList lines = linesOf(writtenText());
    // Asserted rather than expected, because the fixed indexes below would run out of range in a
    // shorter list.
    ASSERT_EQ(lines.size(), trsfile::LineCount);
    EXPECT_EQ(lines[94 - 1], QStringLiteral("2004"));
    EXPECT_EQ(lines[10 - 1], QStringLiteral("49.4"));  // high price of 2004: 2.47 x 20
    EXPECT_EQ(lines[126 - 1], QStringLiteral("0.12")); // growths as fractions
    // The growth of 12.5 percent set in source(), divided by 100.
    EXPECT_EQ(lines[128 - 1], QStringLiteral("0.125"));
    EXPECT_EQ(lines[174 - 1], QStringLiteral("22"));   // long-term debt of 2004
    EXPECT_EQ(lines[237 - 1], QStringLiteral("AGI"));
    EXPECT_EQ(lines[240 - 1], QStringLiteral("03-20-2005"));
    EXPECT_EQ(lines[243 - 1], trsfile::ProgramMarker());
    // The same date stands on this line and the next, once with dashes and once with slashes.
    EXPECT_EQ(lines[255 - 1], QStringLiteral("12-31-2004"));
    EXPECT_EQ(lines[256 - 1], QStringLiteral("12/31/2004"));
    EXPECT_EQ(lines[401 - 1], QStringLiteral("Sector"));
    EXPECT_EQ(lines[402 - 1], QString()); // the company has no quarters before 2003
    EXPECT_EQ(lines[537 - 1], QStringLiteral("50")); // the month of the price date
    // Months lie on neighbouring lines, so February is one line before March. A month without a
    // price is written as 0, not as an empty line.
    EXPECT_EQ(lines[536 - 1], QStringLiteral("0"));  // February 2005 has no price
}

TEST_F(TextFile, ALargeCompanysDebtComesBackWhole)
{
    auto expected = source();
    // Position 10 is the latest year, 2004. The value 48250 lies above 32767, the largest signed
    // 16-bit number, so a reader that went through such a type would lose it.
    expected->AnnualData.SetData(AnnualIndex::LTDebt, V(std::int16_t{10}), V(rt::Currency::fromUnits(48250)));
    auto actual = read(expected->TRSToString());
    EXPECT_EQ(actual->AnnualData.getData(AnnualIndex::LTDebt, V(std::int16_t{10})).toCurrency(),
              rt::Currency::fromUnits(48250))
        << "past a 16-bit whole number";
}

TEST_F(TextFile, ReadsBackEveryFigureItWrote)
{
    auto expected = source();
    const QString text = expected->TRSToString();
    bool ok = false;
    auto actual = read(text, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(messages.calls().empty());

    // Each listed index is compared for all ten years, position 1 being the oldest and 10 the
    // latest.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 20}) {
        for (std::int16_t position = 1; position <= 10; ++position) {
            const V p(position);
            EXPECT_TRUE(actual->AnnualData.getData(index, p) == expected->AnnualData.getData(index, p))
                << "annual index " << index << " position " << position;
        }
    }
    EXPECT_EQ(actual->AnnualData.getData(AnnualIndex::LTDebt, V(std::int16_t{10})).toCurrency(),
              rt::Currency::fromUnits(22));
    for (int code = 0; code < 3; ++code) {
        for (int k = 1; k <= 8; ++k)
            EXPECT_TRUE(actual->GetQtrData(code, k) == expected->GetQtrData(code, k)) << code << "/" << k;
    }
    // Code 3 is compared within a tolerance, whereas codes 0 to 2 above have to match exactly.
    for (int k = 1; k <= 8; ++k)
        EXPECT_NEAR(rt::CDbl(actual->GetQtrData(3, k)), rt::CDbl(expected->GetQtrData(3, k)), 0.0001) << k;
    EXPECT_EQ(actual->GetQtrData(13, 8).toInteger(), 2004);
    EXPECT_EQ(actual->GetQtrData(14, 8).toInteger(), 4);
    // The range takes in months that have no price as well, so an empty month has to come back the
    // same as it went out.
    for (int year = 2000; year <= 2005; ++year) {
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(actual->prices.GetPrice(year, month), expected->prices.GetPrice(year, month)) << year << "/" << month;
    }

    // Can be compared exactly, since 12.5 and its written form 0.125 both have an exact binary
    // value. The 12 percent on the next line travels as 0.12, which has none, and so needs a
    // tolerance.
    EXPECT_EQ(rt::CDbl(actual->ProjSalesGrowth), 12.5);
    EXPECT_NEAR(rt::CDbl(actual->ProjEPSGrowth), 12.0, 1e-5);
    EXPECT_EQ(actual->SelectedHighPE, 20);
    // The literal is a float on purpose: 29.6 as a double differs from the nearest float and would
    // not compare equal.
    EXPECT_EQ(actual->SelectedLowPrice, 29.6f);
    EXPECT_EQ(actual->CurrentPrice, 50);
    EXPECT_EQ(actual->Name, expected->Name);
    EXPECT_EQ(actual->ticker, QStringLiteral("AGI"));
    EXPECT_EQ(actual->exchange, QStringLiteral("NASDAQ"));
    EXPECT_EQ(actual->ExchangeID, GetExchangeId(QStringLiteral("NASDAQ")));
    EXPECT_EQ(actual->Source, QStringLiteral("Value Line"));
    EXPECT_EQ(actual->DateOfData, day(2005, 3, 20));
    EXPECT_EQ(actual->CurrentPriceDate, day(2005, 3, 18));
    EXPECT_EQ(actual->LastQuarterDate(), day(2004, 12, 31));
    EXPECT_TRUE(actual->FiscalYearStartsInFiscalYear);
    EXPECT_EQ(actual->QualityRating, QStringLiteral("B+"));
    EXPECT_TRUE(actual->TRS2);
    EXPECT_EQ(actual->TRSDataLoadSource(), clsTRS::LoadedFromFile);
    // A study read from a file isn't tied to a stored company, although one with the ticker AGI is
    // in the library.
    EXPECT_EQ(actual->companyID, 0);
    EXPECT_EQ(actual->TotalReturn == expected->TotalReturn, true);
}

TEST_F(TextFile, WriteReadWriteGivesTheSameBytes)
{
    // The earlier quarters filled in too, so that they travel both ways.
    QStringList lines = linesOf(writtenText());
    // Fills twelve quarters, the first of 2000 to the last of 2002, in four blocks of twelve lines
    // starting at 402, 414, 426 and 458. QString::number writes six significant digits, so 0.41 +
    // 0.01 * k gives short texts such as 0.42 without rounding noise.
    for (int k = 0; k < 12; ++k) {
        lines[402 + k - 1] = QString::number(40 + k);
        lines[414 + k - 1] = QString::number(0.41 + 0.01 * k);
        lines[426 + k - 1] = QString::number(6 + k);
        lines[458 + k - 1] = QStringLiteral("35");
    }
    const QString text = textOf(lines);
    auto first = read(text);
    const QString again = first->TRSToString();
    // Compared as Windows-1252 bytes, the encoding the file is written in; the differing lines go
    // into the failure message.
    EXPECT_EQ(rt::toCp1252(again), rt::toCp1252(text)) << differences(again, text);
    // A second round trip shows that the text has settled: reading and writing it once more
    // changes nothing.
    auto second = read(again);
    EXPECT_EQ(second->TRSToString(), again);
    EXPECT_EQ(first->quarters.find(QStringLiteral("20001"))->GetValue(QuarterIndex::TaxDollars),
              rt::Currency::fromDouble(6 * 0.35));
}

TEST_F(TextFile, LineEndsOfCrAloneReadAsCrLf)
{
    QString crOnly = writtenText();
    // Leaves a bare carriage return at the end of each line. The study still writes CR LF, which
    // is why the result is compared with the unchanged text.
    crOnly.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    bool ok = false;
    auto actual = read(crOnly, &ok);
    ASSERT_TRUE(ok);
    const QString expected = writtenText();
    EXPECT_EQ(actual->TRSToString(), expected) << differences(actual->TRSToString(), expected);
}

// The lines no value is read from, first and last: written for other programs (copies
// of values read from other lines, results computed again) or written empty.
constexpr std::pair<int, int> LinesNotRead[] = {
    {99, 101},  {103, 108}, {110, 110}, {125, 125}, {127, 127}, {129, 130}, {132, 134},
    {140, 142}, {146, 147}, {150, 150}, {152, 164}, {185, 196}, {198, 198}, {200, 201},
    {218, 225}, {230, 231}, {233, 235}, {249, 254}, {257, 258}, {260, 261}, {264, 277},
    {279, 279}, {281, 314}, {324, 330}, {332, 363}, {365, 401}, {438, 457},
};

TEST_F(TextFile, WhatTheLinesNotReadHoldChangesNothing)
{
    // The expected text is the untouched one: if the reader took a value from one of the
    // overwritten lines, the text written afterwards would differ.
    const QString expected = writtenText();
    QStringList lines = linesOf(expected);
    for (const auto& [first, last] : LinesNotRead) {
        // Both ends of a range belong to it, so {110, 110} is a single line. Each line gets its
        // own number as its value, so a value that leaks through points back to its line.
        for (int n = first; n <= last; ++n)
            lines[n - 1] = QString::number(n);
    }
    bool ok = false;
    auto actual = read(textOf(lines), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(actual->TRSToString(), expected) << differences(actual->TRSToString(), expected);
}

TEST_F(TextFile, AJudgementNotMadeComesBackNotMade)
{
    auto trs = source();
    trs->ProjEPSGrowth = V::null();
    trs->HighEPSEstimate = 0;
    const QStringList lines = linesOf(trs->TRSToString());
    EXPECT_EQ(lines[126 - 1], QString());
    EXPECT_EQ(lines[198 - 1], QString());
    auto actual = read(textOf(lines));
    EXPECT_TRUE(actual->ProjEPSGrowth.isNull());
}

TEST_F(TextFile, ALineBreakInsideATextNeverShiftsTheLinesAfterIt)
{
    auto trs = source();
    // The fields below use CR LF, LF alone and CR alone, as the reader takes a lone CR for a line
    // end too. Any break left in a value would push the later lines down by one.
    trs->Name = QStringLiteral("Ashgrove\r\nInstruments");
    trs->ticker = QStringLiteral("AG\nI");
    trs->Industry = QStringLiteral("Precision\rinstruments");
    trs->exchange = QStringLiteral("NAS\r\nDAQ");
    trs->Source = QStringLiteral("Value\nLine");
    trs->Reference = QStringLiteral("p.\r12");
    // A break at the end of a value leaves no trailing spaces: this one is written as plain "Jo".
    trs->PreparedBy = QStringLiteral("Jo\r\n");
    trs->QualitySource = QStringLiteral("S&\nP");
    trs->QualityRating = QStringLiteral("B\r+");
    const QString text = trs->TRSToString();
    const QStringList lines = linesOf(text);
    ASSERT_EQ(lines.size(), trsfile::LineCount);
    // Each break character becomes one space, so CR LF gives two, as in "Ashgrove  Instruments",
    // and a lone CR or LF gives one.
    const std::pair<int, const char*> expected[] = {
        {236, "Ashgrove  Instruments"}, {237, "AG I"},  {238, "NAS  DAQ"}, {239, "Value Line"}, {241, "p. 12"},
        {242, "Jo"},                    {244, "Precision instruments"}, {278, "S& P"}, {280, "B +"},
    };
    for (const auto& [line, value] : expected)
        EXPECT_EQ(lines[line - 1], QString::fromLatin1(value)) << "line " << line;
    EXPECT_EQ(lines[243 - 1], trsfile::ProgramMarker());
    EXPECT_EQ(lines[255 - 1], QStringLiteral("12-31-2004"));

    auto actual = read(text);
    EXPECT_EQ(actual->LastQuarterDate(), day(2004, 12, 31));
    EXPECT_EQ(actual->CurrentPriceDate, day(2005, 3, 18));
    EXPECT_EQ(actual->TRSToString(), text) << differences(actual->TRSToString(), text);
}

// ---- damaged and foreign texts ----

struct Damage {
    // Becomes the last part of the test's name, for which GoogleTest allows letters and digits but
    // no spaces.
    const char* name;
    std::function<QString(const QString&)> damage; // of the written text
    // The result expected from StringToTRS. With an empty title below, the case also demands that
    // no message appears.
    bool reads;
    QString title; // of the message, when one is shown
};

// Deriving from TextFile gives each case of the table a fresh library, along with writtenText()
// and read().
class DamagedText : public TextFile, public ::testing::WithParamInterface<Damage> {};

QString firstLines(const QString& text, int n)
{
    // Cuts at a line end, so the shortened text still closes its last line. Asking for more lines
    // than there are returns them all.
    return textOf(linesOf(text).mid(0, n));
}

// Does for a given text what edited() does for the written one, so calls can be nested to change
// several lines.
QString withLine(const QString& text, int line, const QString& value)
{
    QStringList lines = linesOf(text);
    lines[line - 1] = value;
    return textOf(lines);
}

TEST_P(DamagedText, GivesAClearFailureOrTheTolerantReading)
{
    const QString text = GetParam().damage(writtenText());
    // Starts as the opposite of what is expected, so the check below can't pass on a value that
    // read() left alone.
    bool ok = !GetParam().reads;
    auto trs = read(text, &ok);
    EXPECT_EQ(ok, GetParam().reads);
    if (GetParam().title.isEmpty()) {
        // The message text is evaluated when the expectation fails, which means there is a last
        // message to show.
        EXPECT_TRUE(messages.calls().empty()) << messages.last().text.toStdString();
    } else {
        // Asserted so that last() isn't asked of an empty list.
        ASSERT_FALSE(messages.calls().empty());
        EXPECT_EQ(messages.last().title, GetParam().title);
    }
    // A tolerated text has to give a study that can be written again, not just a read that reports
    // success.
    if (ok) {
        EXPECT_FALSE(trs->TRSToString().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedText,
    ::testing::Values(
        Damage{"NoLineBreakAtAll", [](const QString&) { return QStringLiteral("2004 AGI"); }, false,
               QStringLiteral("Can't Import")},
        Damage{"EmptyText", [](const QString&) { return QString(); }, false, QStringLiteral("Can't Import")},
        Damage{"TooShortForTheQualityRating", [](const QString& written) { return firstLines(written, 278); }, false,
               QStringLiteral("Import Error")},
        Damage{"ThreeHundredLines", [](const QString& written) { return firstLines(written, 300); }, true, {}},
        Damage{"QuarterlyPreTaxCutShort", [](const QString& written) { return firstLines(written, 320); }, false,
               QStringLiteral("Import Error")},
        Damage{"ExtendedPartCutShort", [](const QString& written) { return firstLines(written, 450); }, true, {}},
        Damage{"LinesReordered",
               [](const QString& written) {
                   QStringList lines = linesOf(written);
                   std::reverse(lines.begin(), lines.end());
                   return textOf(lines);
               },
               true, {}},
        Damage{"TextWhereNumbersBelong",
               [](const QString& written) {
                   QStringList lines = linesOf(written);
                   for (int n = 1; n <= 232; ++n)
                       lines[n - 1] = QStringLiteral("abc");
                   return textOf(lines);
               },
               true, {}},
        Damage{"HugeNumbers",
               [](const QString& written) {
                   QStringList lines = linesOf(written);
                   // 1E+300 fits a double but is far beyond a float or any built-in integer, so
                   // each conversion to a narrower type has to cope with it.
                   for (int n : {1, 21, 91, 94, 113, 126, 137, 165, 202, 232, 259, 402, 458, 478})
                       lines[n - 1] = QStringLiteral("1E+300");
                   return textOf(lines);
               },
               true, {}},
        Damage{"ImpossibleCalendar",
               [](const QString& written) {
                   return withLine(withLine(withLine(written, 94, QStringLiteral("32767")), 232, QStringLiteral("99")), 255,
                                   QStringLiteral("12-31-9999"));
               },
               false, QStringLiteral("Import Error")},
        Damage{"YearPastTheCalendar", [](const QString& written) { return withLine(written, 94, QStringLiteral("20047")); },
               false, QStringLiteral("Import Error")},
        Damage{"HostileTicker", [](const QString& written) { return withLine(written, 237, QStringLiteral("../../x\\y:*")); },
               true, {}},
        Damage{"LongExchangeName", [](const QString& written) { return withLine(written, 238, QString(300, u'N')); }, true, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TextFile, AShortFileKeepsWhatItHasAndDefaultsTheRest)
{
    auto trs = read(firstLines(writtenText(), 300));
    EXPECT_FALSE(trs->TRS2);
    // The price date isn't within the first 300 lines, so it falls back to the date of data, March
    // 20. With 450 lines, below, the stored March 18 is read.
    EXPECT_EQ(trs->CurrentPriceDate, day(2005, 3, 20)); // the date of data
    EXPECT_TRUE(trs->EPSEst12Month.isNull() || trs->EPSEst12Month.isEmpty());
    EXPECT_EQ(trs->AnnualData.getData(AnnualIndex::Sales, V(std::int16_t{10})),
              source()->AnnualData.getData(AnnualIndex::Sales, V(std::int16_t{10})));

    auto partial = read(firstLines(writtenText(), 450));
    // TRS2 stays false although much of the extended part was read; ReadsBackEveryFigureItWrote
    // gets true from the full text.
    EXPECT_FALSE(partial->TRS2);
    EXPECT_EQ(partial->CurrentPriceDate, day(2005, 3, 18));
    EXPECT_EQ(partial->LastQuarterDate(), day(2004, 12, 31));
}

TEST_F(TextFile, ForeignFilesGetTheDefaults)
{
    PutIniSetting(QStringLiteral("TRS"), QStringLiteral("Preparedby"), QStringLiteral("Kim"));
    auto foreign = read(edited({{243, QString()},
                                {148, QStringLiteral("0")},
                                {242, QStringLiteral("SPC")},
                                {248, QStringLiteral("0")},
                                {239, QStringLiteral("SP")},
                                {278, QString()}}));
    // Not judged, so the evaluation takes the five-year average.
    ASSERT_GT(foreign->Avg5YrPayOut, 1);
    EXPECT_FLOAT_EQ(rt::CSng(foreign->Perc_div_payout), foreign->Avg5YrPayOut);
    EXPECT_EQ(foreign->PreparedBy, QStringLiteral("Kim"));
    EXPECT_EQ(foreign->EstTaxRate, 35.0f); // the last year's
    EXPECT_EQ(foreign->Source, QStringLiteral("S & P Report"));
    EXPECT_EQ(foreign->QualitySource, QStringLiteral("S&P"));

    auto own = read(edited({{148, QStringLiteral("0")}}));
    EXPECT_EQ(rt::CDbl(own->Perc_div_payout), 0);
}

TEST_F(TextFile, ControlCharactersInOneLineTextsAreDropped)
{
    const QString nul(QChar(0));
    // Control characters vanish without leaving a space, unlike line breaks inside a value. The
    // space after \x01 also ends the escape: a C directly behind it would be read as another hex
    // digit.
    auto trs = read(edited({{236, QStringLiteral("Ac") + nul + QStringLiteral("me\x01 Corp")},
                            {237, QStringLiteral("AC") + nul + QStringLiteral("M")},
                            {244, QStringLiteral("Tools\x7f")}}));
    EXPECT_EQ(trs->Name, QStringLiteral("Acme Corp"));
    EXPECT_EQ(trs->ticker, QStringLiteral("ACM"));
    EXPECT_EQ(trs->Industry, QStringLiteral("Tools"));
}

// Reading a file adds nothing to the library; a name new to it goes in with the study's
// save, cut to its width, and a refused save adds none.
TEST_F(TextFile, NewNamesGoIntoTheLibraryOnlyWithTheStudysSave)
{
    const QString exchange(50, u'Q');
    // Hides the fixture's source() within this test; the study comes from read() instead.
    const QString source = QStringLiteral("Desk notes");
    // The exchange name is 60 characters long and already comes out of the read cut to 50, the
    // form in which it is looked up below.
    auto trs = read(edited({{238, QString(60, u'Q')}, {239, source}}));
    EXPECT_EQ(trs->exchange, exchange);
    EXPECT_EQ(GetExchangeId(exchange), 0) << "reading adds nothing";
    EXPECT_EQ(GetDataSourceId(source), 0);

    // The answer is lined up before the save that asks the question. On No the save returns false,
    // and neither the company nor the new exchange name may be stored.
    messages.script({MessageAnswer::No}); // the stored company of that name is kept
    EXPECT_FALSE(trs->WriteNewCompanyToDB(false));
    EXPECT_EQ(GetExchangeId(exchange), 0) << "a refused save adds nothing";

    messages.script({MessageAnswer::Yes});
    ASSERT_TRUE(trs->WriteNewCompanyToDB(false));
    // The save fills in both identifiers on the study itself, and they have to match what a lookup
    // by name now finds.
    EXPECT_GT(trs->ExchangeID, 0);
    EXPECT_EQ(GetExchangeId(exchange), trs->ExchangeID);
    EXPECT_GT(trs->SourceID, 0);
    EXPECT_EQ(GetDataSourceId(source), trs->SourceID);
    // Loaded again from the library, to show that the stored company refers to the new exchange.
    EXPECT_EQ(loaded(trs->companyID)->exchange, exchange);
}

// ---- the file ----

TEST_F(TextFile, TheFileIsNamedAfterTheTicker)
{
    auto trs = source();
    // The dot becomes an underscore in the file name, while the text inside keeps the ticker as it
    // is; the read at the end gets "AB.C" back.
    trs->ticker = QStringLiteral("AB.C");
    const QString folder = home.file(QStringLiteral("out"));
    QDir().mkpath(folder);
    ASSERT_TRUE(trs->TRSToFile(folder, false));
    QFile file(folder + QStringLiteral("/AB_C.TRS"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds one more line end than TRSToString() returns, so it closes with an empty line
    // that the reader has to accept.
    EXPECT_EQ(file.readAll(), rt::toCp1252(trs->TRSToString() + QStringLiteral("\r\n")));

    auto back = std::make_unique<clsTRS>();
    ASSERT_TRUE(back->filetoTRS(folder + QStringLiteral("/AB_C.TRS")));
    EXPECT_EQ(back->ticker, QStringLiteral("AB.C"));
}

TEST_F(TextFile, AFileThatReadsPastItsLimitIsRefusedWhateverItsStatedSize)
{
    const QString endless = home.file(QStringLiteral("ENDLESS.TRS"));
    // /dev/zero reports a size of 0 but supplies bytes without end, so checking the size first
    // can't stop the read; the limit has to hold while reading. The link needs a Unix-like system
    // that has this device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    auto trs = std::make_unique<clsTRS>();

    EXPECT_FALSE(trs->filetoTRS(endless));

    EXPECT_EQ(messages.last().title, QStringLiteral("Import Error"));
}

TEST_F(TextFile, AnExistingFileIsKeptWhenTheUserSaysNo)
{
    auto trs = source();
    const QString folder = home.file(QStringLiteral("out"));
    QDir().mkpath(folder);
    QFile old(folder + QStringLiteral("/AGI.TRS"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closed so that the content reaches the disk before the export looks at it, and so that the
    // same object can be opened again below.
    old.close();

    // With false as second argument an existing file leads to a question. No has to leave the old
    // bytes untouched and make the export return false.
    messages.script({MessageAnswer::No});
    EXPECT_FALSE(trs->TRSToFile(folder, false));
    EXPECT_EQ(messages.last().title, QStringLiteral("File Exists"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();

    messages.script({MessageAnswer::Yes});
    EXPECT_TRUE(trs->TRSToFile(folder, false));
    // With true the existing file is replaced without a further answer being lined up.
    EXPECT_TRUE(trs->TRSToFile(folder, true));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_NE(old.readAll(), QByteArray("old"));
}

TEST_F(TextFile, AHostileTickerNeverWritesOutsideTheFolder)
{
    // Nested one level down so that a ticker such as "../x" would land in "deep", a folder the
    // test can list.
    const QString folder = home.file(QStringLiteral("deep/out"));
    QDir().mkpath(folder);
    auto trs = source();
    for (const QString& hostile : {QStringLiteral("../x"), QStringLiteral("..\\..\\x"), QStringLiteral("/etc/x"),
                                   QStringLiteral("a\x01:b*?")}) {
        trs->ticker = hostile;
        EXPECT_TRUE(trs->TRSToFile(folder, true)) << hostile.toStdString();
    }
    // Lists files and folders alike: "out" must still be the one entry beside which nothing was
    // written.
    EXPECT_EQ(QDir(home.file(QStringLiteral("deep"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("out")});
    // One file for each of the four tickers, so the cleaned names must also differ from one
    // another or one export would overwrite another.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);

    // A ticker of blanks gives no usable file name, so the export is refused with a message even
    // though overwriting is allowed.
    trs->ticker = QStringLiteral("  ");
    EXPECT_FALSE(trs->TRSToFile(folder, true));
    EXPECT_EQ(messages.last().title, QStringLiteral("Export Error"));
}

TEST(ParceNext, TakesOneFieldAndItsLineBreak)
{
    // ParceNext changes the text passed to it: it returns the part before the first break and
    // removes both from the front. CR LF counts as one break, so "b" comes next and not an empty
    // field.
    QString text = QStringLiteral("a\r\nb\rc");
    EXPECT_EQ(ParceNext(text), QStringLiteral("a"));
    EXPECT_EQ(text, QStringLiteral("b\rc"));
    EXPECT_EQ(ParceNext(text), QStringLiteral("b"));
    // The last field has no break behind it; the whole rest is returned and the text is left
    // empty.
    EXPECT_EQ(ParceNext(text), QStringLiteral("c"));
    EXPECT_EQ(text, QString());
    // An exhausted text gives empty fields from then on, so the result by itself doesn't tell an
    // empty line from the end.
    EXPECT_EQ(ParceNext(text), QString());
}

} // namespace
