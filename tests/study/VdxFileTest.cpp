// The .VDX binary company file: written and read back, rewritten, and read damaged.

#include "CompanyFileFixture.h"

#include "study/VdxFile.h"

#include "platform/zip/Compression.h"

#include <QtEndian>

#include <functional>

namespace {

using V = rt::Variant;

template <class T> QByteArray littleEndian(T value)
{
    const T le = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&le), sizeof le);
}

class VdxFile : public CompanyFiles {
protected:
    QByteArray written() { return loaded(storedId())->TRSToVDXStream(); }

    std::unique_ptr<clsTRS> read(const QByteArray& bytes, bool* ok = nullptr)
    {
        auto trs = std::make_unique<clsTRS>();
        const bool result = vdxfile::ReadVdxBytes(*trs, bytes);
        if (ok)
            *ok = result;
        return trs;
    }
};

// The figures the study computes from its data come out as the study computes them.
TEST_F(VdxFile, ReadsBackEveryFieldItWrote)
{
    auto expected = loaded(storedId());
    bool ok = false;
    auto actual = read(expected->TRSToVDXStream(), &ok);
    ASSERT_TRUE(ok) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.calls().empty());
    expected->RecalcUnchanged();
    ExpectSameStudy(*actual, *expected);
    EXPECT_EQ(actual->QNTData, expected->QNTData);
    EXPECT_TRUE(actual->hasnote);
    EXPECT_EQ(actual->TRSDataLoadSource(), clsTRS::LoadedFromFile);
    EXPECT_EQ(actual->companyID, 0);
}

TEST_F(VdxFile, VariantsComeBackInTheTypeTheyWereWritten)
{
    auto trs = loaded(storedId());
    trs->ProjEPSGrowth = V::null();
    trs->ProjSalesGrowth = V("12.5");
    trs->Perc_div_payout = V(std::int16_t{30});
    trs->EPSEst12Month = V();
    auto back = read(trs->TRSToVDXStream());
    for (auto [actual, expected] : {std::pair{back->ProjEPSGrowth, trs->ProjEPSGrowth},
                                    std::pair{back->ProjSalesGrowth, trs->ProjSalesGrowth},
                                    std::pair{back->Perc_div_payout, trs->Perc_div_payout},
                                    std::pair{back->EPSEst12Month, trs->EPSEst12Month}})
        EXPECT_TRUE(actual == expected) << Describe(actual).toStdString() << " / " << Describe(expected).toStdString();
}

// A computed study read back, and written again over the same stored rows.
TEST_F(VdxFile, ARewriteGivesTheSameBytes)
{
    auto study = loaded(storedId());
    study->RecalcUnchanged();
    const QByteArray first = study->TRSToVDXStream();
    auto back = read(first);
    back->companyID = storedId();
    EXPECT_EQ(back->TRSToVDXStream().toHex().toStdString(), first.toHex().toStdString());
}

TEST_F(VdxFile, AStudyNotInTheLibraryWritesNoRowsAndEmptyTexts)
{
    clsTRS trs;
    trs.ticker = QStringLiteral("NEW");
    const QByteArray bytes = trs.TRSToVDXStream();
    // Three counts of 0, the trailer version and an empty check-list block.
    EXPECT_TRUE(bytes.endsWith(QByteArray(3, '\0') + littleEndian(2.0f) + QByteArray(4, '\0')))
        << bytes.right(12).toHex().toStdString();
    auto back = read(bytes);
    EXPECT_EQ(back->ticker, QStringLiteral("NEW"));
    EXPECT_FALSE(back->hasnote);
}

TEST_F(VdxFile, TextsAreCutToTheirWidthAndTrimmed)
{
    auto trs = loaded(storedId());
    trs->Name = QStringLiteral("A company with a name far longer than the field");
    trs->Industry = QStringLiteral("Instruments   ");
    auto back = read(trs->TRSToVDXStream());
    EXPECT_EQ(back->Name, QStringLiteral("A company with a name far lo"));
    EXPECT_EQ(back->Industry, QStringLiteral("Instruments"));
}

TEST_F(VdxFile, OnlyTheTenYearsOfTheWindowAreWritten)
{
    // A year before the window, as a data update leaves it.
    library().execute(QStringLiteral("INSERT INTO Annual (CompanyID, Year, Sales) VALUES (?, 1990, 5)"), {V(storedId())});
    auto expected = loaded(storedId());
    auto back = read(expected->TRSToVDXStream());
    for (std::int16_t position = 1; position <= 10; ++position)
        EXPECT_TRUE(back->AnnualData.getData(AnnualIndex::Sales, V(position)) ==
                    expected->AnnualData.getData(AnnualIndex::Sales, V(position)))
            << position;
}

TEST_F(VdxFile, TooManyRowsStopTheExportBeforeAFileExists)
{
    for (int k = 0; k < 250; ++k)
        library().execute(QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, ?, ?, 1)"),
                          {V(storedId()), V(std::int16_t(1900 + k / 12)), V(std::int16_t(k % 12 + 1))});
    auto trs = loaded(storedId());
    EXPECT_FALSE(trs->TRSToVDX(folder(), false));
    EXPECT_EQ(messages.last().text, QStringLiteral("An error has occurred: The company has more price rows than the "
                                                   "file can hold.  Export aborted."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Export Error"));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/AGI.VDX")));
}

TEST_F(VdxFile, TheFileIsNamedAfterTheTickerAndAnOldOneIsKeptOnNo)
{
    auto trs = loaded(storedId());
    trs->ticker = QStringLiteral("BRK.B");
    const QString path = folder() + QStringLiteral("/BRK_B.VDX");
    writeFile(path, "old");
    messages.script({MessageAnswer::No});
    EXPECT_FALSE(trs->TRSToVDX(folder(), false));
    EXPECT_EQ(messages.last().title, QStringLiteral("File Exists"));
    EXPECT_EQ(contents(path), QByteArray("old"));
    messages.script({MessageAnswer::Yes});
    ASSERT_TRUE(trs->TRSToVDX(folder(), false));
    EXPECT_EQ(contents(path), trs->TRSToVDXStream());
    clsTRS back;
    ASSERT_TRUE(back.VDXFileToTRS(path));
    EXPECT_EQ(back.ticker, QStringLiteral("BRK.B"));
}

// ---- damaged files ----

struct Damage {
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage; // of the written bytes
    const char* reason;
};

class DamagedVdx : public VdxFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedVdx, IsRefusedWithAClearMessage)
{
    bool ok = true;
    read(GetParam().damage(written()), &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().title, QStringLiteral("Can't Import"));
    EXPECT_EQ(messages.last().icon, MessageIcon::Critical);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("File appears to be in an invalid format.\r\n") + QString::fromLatin1(GetParam().reason));
}

// The written bytes with the compressed note replaced by other bytes.
QByteArray withNoteBlock(const QByteArray& bytes, const QByteArray& block)
{
    QByteArray note;
    zipfile::Compress(rt::toCp1252(QStringLiteral("First.\r\nSecond.\r\nThird.")), note);
    const qsizetype at = bytes.indexOf(littleEndian(static_cast<std::int32_t>(note.size() - 1)) + note);
    EXPECT_GT(at, 0);
    QByteArray out = bytes;
    out.replace(at, 4 + note.size(), littleEndian(static_cast<std::int32_t>(block.size() - 1)) + block);
    return out;
}

// The written bytes with the record of the quarter given by its year, number and sales.
QByteArray withQuarterRecord(const QByteArray& bytes, std::int16_t year, std::int16_t quarter, double sales,
                             std::int16_t newQuarter, std::int16_t salesFlag = 0)
{
    const QByteArray record = littleEndian(year) + littleEndian(quarter) + littleEndian(std::int16_t{0}) +
                              littleEndian(rt::Currency::fromDouble(sales).raw());
    const qsizetype at = bytes.indexOf(record);
    EXPECT_GT(at, 0);
    QByteArray out = bytes;
    out.replace(at + 2, 4, littleEndian(newQuarter) + littleEndian(salesFlag));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedVdx,
    ::testing::Values(
        Damage{"Empty", [](const QByteArray&) { return QByteArray(); }, "The file ends early."},
        Damage{"CutInTheStudy", [](const QByteArray& b) { return b.left(100); }, "The file ends early."},
        Damage{"CutInTheRecords", [](const QByteArray& b) { return b.left(b.size() - 200); }, "The file ends early."},
        Damage{"CutBeforeTheCheckList", [](const QByteArray& b) { return b.left(b.size() - 3); },
               "The file ends early."},
        Damage{"PriceCountPastTheData",
               [](const QByteArray& b) {
                   // The price count stands before 24 records of 12 bytes, the trailer and the
                   // check-list block.
                   QByteArray compressed;
                   zipfile::Compress(rt::toCp1252(QStringLiteral("Strong\r\nGrowing")), compressed);
                   QByteArray out = b;
                   out[b.size() - 4 - compressed.size() - 4 - 24 * 12 - 1] = char(255);
                   return out;
               },
               // What follows the prices is read as more of them.
               "A monthly price has no valid month and year."},
        Damage{"NoteThatDoesNotExpand",
               [](const QByteArray& b) { return withNoteBlock(b, QByteArray("not compressed at all")); },
               "The note or check list does not expand."},
        Damage{"NoteThatExpandsPastTheCap",
               [](const QByteArray& b) {
                   QByteArray bomb;
                   zipfile::Compress(QByteArray(vdxfile::MaxTextBytes + 1, 'x'), bomb);
                   return withNoteBlock(b, bomb);
               },
               "The note or check list does not expand."},
        Damage{"NegativeTextBlock",
               [](const QByteArray& b) { return withNoteBlock(b, QByteArray()); },
               "A text block has a negative length."},
        Damage{"DuplicateQuarter", [](const QByteArray& b) { return withQuarterRecord(b, 2004, 1, 56.5, 2); },
               "The quarter 20042 is given twice."},
        Damage{"QuarterNumberSeven", [](const QByteArray& b) { return withQuarterRecord(b, 2004, 1, 56.5, 7); },
               "A quarter number is not 1 to 4."},
        Damage{"BadMissingFlag", [](const QByteArray& b) { return withQuarterRecord(b, 2004, 1, 56.5, 1, 5); },
               "A figure has a missing flag that is neither -1 nor 0."},
        Damage{"NotANumber",
               [](const QByteArray& b) {
                   QByteArray out = b;
                   out.replace(0, 4, littleEndian(std::numeric_limits<float>::quiet_NaN()));
                   return out;
               },
               "A number is not finite."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(VdxFile, AMissingFileIsReported)
{
    clsTRS trs;
    EXPECT_FALSE(trs.VDXFileToTRS(folder() + QStringLiteral("/none.VDX")));
    EXPECT_EQ(messages.last().title, QStringLiteral("Can't Import"));
}

} // namespace
