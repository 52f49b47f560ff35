// The multi-company export: each kind read back by its reader, the two list files byte
// for byte, the overwrite answers over a run, and a failed write among many.
#include "CompanyFileFixture.h"

#include "exchange/CompanyExportRun.h"
#include "exchange/ExportLists.h"

#include "library/LibrarySchema.h"

#include <QDir>
#include <QFile>

#include <map>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A ten-year study under another name and ticker. columns replaces the fixture's own list, so
// leaving it out empties that list.
CompanyFixture listed(const QString& name, const QString& ticker,
                      std::vector<std::pair<QString, rt::Variant>> columns = {})
{
    CompanyFixture c = TenYearCompany();
    c.name = name;
    c.ticker = ticker;
    c.columns = std::move(columns);
    return c;
}

// Runs exports from the fixture's library and answers overwrite questions in the user's place.
// run() looks up the tickers with chosen(), lets the exporter write, and returns the questions it
// asked; out() and filesInFolder() then serve to look at what was left in the folder.
class CompanyExport : public CompanyFiles {
protected:
    std::int32_t add(const CompanyFixture& company) { return AddCompany(library(), company); }

    ChosenCompany chosen(std::int32_t id) const
    {
        // An id without a row yields an empty ticker instead of a failure, so tests can pass
        // companies that are gone.
        db::Snapshot row = built.database->openQuery(QStringLiteral("SELECT Ticker FROM Company WHERE CompanyID = ?"),
                                                     {rt::Variant(id)});
        return {id, row.eof() ? QString() : rt::CStr(row.field(0))};
    }

    // Runs the kind into the out folder, answering every overwrite question from the list.
    QStringList run(int kind, const std::vector<std::int32_t>& ids, std::vector<std::int16_t> answers = {},
                    const QString& destination = QString())
    {
        QStringList asked;
        // For the library kind the destination is the path of a database, for the others a folder.
        CompanyExportRun exporter(kind, destination.isEmpty() ? folder() : destination,
                                  [&asked, &answers](const QString& text) {
                                      asked << text;
                                      // Answers are used up from the front. Once none are left the
                                      // reply is No, so a question too many overwrites nothing and
                                      // still shows in the returned list.
                                      const std::int16_t answer = answers.empty() ? std::int16_t{OverwriteNo} : answers.front();
                                      if (!answers.empty())
                                          answers.erase(answers.begin());
                                      return answer;
                                  });
        std::vector<ChosenCompany> companies;
        for (const std::int32_t id : ids)
            companies.push_back(chosen(id));
        exporter.run(companies);
        return asked;
    }

    QString out(const QString& name) const { return folder() + QLatin1Char('/') + name; }
    QStringList filesInFolder() const
    {
        // Folders and hidden entries are listed too, so that a left-over working file is seen.
        return QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

TEST_F(CompanyExport, EveryKindReadsBackFieldByField)
{
    auto expected = loaded(storedId());
    run(exportkind::Vdx, {storedId()});
    run(exportkind::Sdf, {storedId()});
    run(exportkind::Trs, {storedId()});
    EXPECT_TRUE(messages.calls().empty()) << messages.last().text.toStdString();
    // A file reader computes the figures the study's data give.
    auto computed = loaded(storedId());
    computed->RecalcUnchanged();

    SCOPED_TRACE("vdx");
    clsTRS vdx;
    ASSERT_TRUE(vdx.VDXFileToTRS(out(QStringLiteral("AGI.VDX"))));
    ExpectSameStudy(vdx, *computed);
    SCOPED_TRACE("sdf");
    clsTRS sdf;
    ASSERT_TRUE(sdf.SDFFileToTRS(out(QStringLiteral("AGI.SDF"))));
    ExpectSameStudy(sdf, *computed);
    // The text file has no place for the note and some judgements: its figures and names.
    clsTRS trs;
    ASSERT_TRUE(trs.filetoTRS(out(QStringLiteral("AGI.TRS"))));
    EXPECT_EQ(trs.Name, expected->Name);
    EXPECT_EQ(trs.ticker, expected->ticker);
    EXPECT_EQ(trs.CurrentPrice, expected->CurrentPrice);
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        for (std::int16_t position = 1; position <= 10; ++position) {
            const rt::Variant p(position);
            EXPECT_TRUE(trs.AnnualData.getData(index, p) == expected->AnnualData.getData(index, p))
                << "annual index " << index << " position " << position;
        }
    }

    const QString otherPath = home.file(QStringLiteral("other.mdb"));
    // Only the tables are wanted here; the file is closed again before the export and the check
    // below open it.
    CreateLibrarySchema(otherPath)->close();
    run(exportkind::Library, {storedId()}, {}, otherPath);
    EXPECT_TRUE(messages.calls().empty()) << messages.last().text.toStdString();
    const std::unique_ptr<db::Database> other = db::Database::open(otherPath);
    db::Snapshot copied = other->openQuery(QStringLiteral("SELECT CompanyID FROM Company"));
    // The copy may have another id than the original, so it is read from the new file.
    ASSERT_FALSE(copied.eof());
    // DBtoTRS() is given no database: it reads the current library, which has to be the copy for
    // this part.
    setCurrentLibrary(other.get());
    SCOPED_TRACE("library");
    clsTRS fromLibrary;
    ASSERT_TRUE(fromLibrary.DBtoTRS(rt::CLng(copied.field(0))));
    // A copy is a write of the study: stamped today, the stale-price mark cleared, without
    // the columns only the data update writes.
    const QStringList notCopied{"LastUpdate", "IgnorePriceDate", "UseEpsOverride", "EpsEstDate", "EpsEstSource"};
    // Compares column by column through the table of stored columns, passing over those without a
    // reader and the five named above.
    for (const StoredColumn& c : StoredColumns()) {
        if (c.read && !notCopied.contains(QString::fromLatin1(c.column)))
            ExpectSameValue(c.read(fromLibrary), c.read(*expected), c.column);
    }
    EXPECT_EQ(fromLibrary.noteText(), expected->noteText());
    for (std::int16_t position = 1; position <= 10; ++position) {
        const rt::Variant p(position);
        for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            EXPECT_TRUE(fromLibrary.AnnualData.getData(index, p) == expected->AnnualData.getData(index, p));
    }
    // other goes away at the end of the test, so the fixture's own library is made current again
    // before that.
    setCurrentLibrary(built.database.get());
}

TEST_F(CompanyExport, TheListFilesHaveTheirExactBytes)
{
    const std::int32_t noDate = add(listed(QStringLiteral("Birchwood Foods"), QStringLiteral("BRK.B"),
                                           {{QStringLiteral("CurrentPrice"), rt::Variant(12.375f)}}));
    // An id no company has: its row is simply absent from the list below.
    const std::int32_t gone = 987654;
    run(exportkind::PriceList, {storedId(), noDate, gone});
    // Each row is ticker, price and date. BRK.B has no date, so its row ends with the comma, and
    // an empty line closes the file.
    EXPECT_EQ(contents(out(QStringLiteral("Prices.csv"))), QByteArray("AGI,50.5,3/18/2005\r\nBRK.B,12.375,\r\n\r\n"));
    run(exportkind::TickerList, {noDate, storedId()});
    // The order is that of the chosen companies, not the alphabet.
    EXPECT_EQ(contents(out(QStringLiteral("Tickers.txt"))), QByteArray("BRK.B\r\nAGI\r\n\r\n"));
    EXPECT_TRUE(messages.calls().empty());

    // An existing list is replaced only on Yes.
    messages.script({MessageAnswer::No, MessageAnswer::Yes});
    // The list kinds ask through the message box, not through the callback in run(); this run uses
    // up the No, the next one the Yes.
    run(exportkind::TickerList, {storedId()});
    EXPECT_EQ(contents(out(QStringLiteral("Tickers.txt"))), QByteArray("BRK.B\r\nAGI\r\n\r\n"));
    EXPECT_EQ(messages.last().text,
              QStringLiteral("File already exists at the selected destination.  Do you want to overwrite it?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("File Exists"));
    run(exportkind::TickerList, {storedId()});
    EXPECT_EQ(contents(out(QStringLiteral("Tickers.txt"))), QByteArray("AGI\r\n\r\n"));
}

// One run over three companies. questions is how many overwrite questions must come up, and
// rewritten names the files that must hold new content afterwards, whether they were there before
// or not.
struct OverwriteCase {
    const char* name;
    std::vector<QString> existing;     // files there before, holding "old"
    std::vector<std::int16_t> answers; // to the questions in turn
    int questions;
    std::vector<QString> rewritten;
};

class OverwriteAnswers : public CompanyExport, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteAnswers, DecideWhichFilesAreWritten)
{
    const OverwriteCase& c = GetParam();
    const std::int32_t bwf = add(listed(QStringLiteral("Birchwood Foods"), QStringLiteral("BWF")));
    const std::int32_t cdr = add(listed(QStringLiteral("Cedar Works"), QStringLiteral("CDR")));
    for (const QString& name : c.existing)
        writeFile(out(name), "old");
    const QStringList asked = run(exportkind::Trs, {storedId(), bwf, cdr}, c.answers);
    EXPECT_EQ(asked.size(), c.questions);
    if (!asked.isEmpty()) {
        // The first question is about the first file in export order, so existing has to be listed
        // in that order.
        EXPECT_EQ(asked.front(), out(c.existing.front()) + QStringLiteral(" already exists.  ") + CRLF + CRLF +
                                     QStringLiteral("Do you want to overwrite it?  "));
    }
    for (const QString& name : {QStringLiteral("AGI.TRS"), QStringLiteral("BWF.TRS"), QStringLiteral("CDR.TRS")}) {
        const bool written = std::find(c.rewritten.begin(), c.rewritten.end(), name) != c.rewritten.end();
        const QByteArray now = contents(out(name));
        EXPECT_EQ(!now.isEmpty() && now != "old", written) << name.toStdString();
    }
}

// EachAsked: Yes, No, Yes leaves only BWF.TRS old. An answer for all ends the questions, so three
// existing files give one question. In the last case AGI.TRS brings NoToAll and CDR.TRS follows it
// silently, while BWF.TRS is written because nothing is in its way.
INSTANTIATE_TEST_SUITE_P(
    Run, OverwriteAnswers,
    ::testing::Values(
        OverwriteCase{"NothingThere", {}, {}, 0, {"AGI.TRS", "BWF.TRS", "CDR.TRS"}},
        OverwriteCase{"EachAsked",
                      {"AGI.TRS", "BWF.TRS", "CDR.TRS"},
                      {OverwriteYes, OverwriteNo, OverwriteYes},
                      3,
                      {"AGI.TRS", "CDR.TRS"}},
        OverwriteCase{"YesToAll", {"AGI.TRS", "BWF.TRS", "CDR.TRS"}, {OverwriteYesToAll}, 1,
                      {"AGI.TRS", "BWF.TRS", "CDR.TRS"}},
        OverwriteCase{"NoToAll", {"AGI.TRS", "BWF.TRS", "CDR.TRS"}, {OverwriteNoToAll}, 1, {}},
        OverwriteCase{"AMissingFileIsWrittenAfterNoToAll", {"AGI.TRS", "CDR.TRS"}, {OverwriteNoToAll}, 1,
                      {"BWF.TRS"}}),
    [](const ::testing::TestParamInfo<OverwriteCase>& c) { return std::string(c.param.name); });

TEST_F(CompanyExport, AFailedWriteAmongManyLeavesOnlyWholeFiles)
{
    const std::int32_t brk = add(listed(QStringLiteral("Berkshire Mills"), QStringLiteral("BRK.B")));
    const std::int32_t bwf = add(listed(QStringLiteral("Birchwood Foods"), QStringLiteral("BWF")));
    // A folder where one company's file belongs: its write cannot succeed.
    ASSERT_TRUE(QDir().mkpath(out(QStringLiteral("BRK_B.VDX"))));
    // YesToAll clears the way at overwrite questions, so what stops BRK_B.VDX is the write itself.
    // The dot of the ticker becomes an underscore in the file name.
    run(exportkind::Vdx, {storedId(), brk, bwf}, {OverwriteYesToAll});
    EXPECT_FALSE(messages.calls().empty()) << "the failed write is reported";
    // BRK_B.VDX in this list is the folder made above. BWF comes after the failure and is still
    // written, so one failed write does not end the run.
    EXPECT_EQ(filesInFolder(), (QStringList{"AGI.VDX", "BRK_B.VDX", "BWF.VDX"})) << "no partial files";
    for (const QString& name : {QStringLiteral("AGI.VDX"), QStringLiteral("BWF.VDX")}) {
        clsTRS back;
        EXPECT_TRUE(back.VDXFileToTRS(out(name))) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(out(QStringLiteral("BRK_B.VDX"))).isDir());
}

TEST_F(CompanyExport, CompaniesNoLongerInTheLibraryAreSkipped)
{
    // No row has the first id, so chosen() hands over an empty ticker; the run goes on to the next
    // company.
    run(exportkind::Sdf, {424242, storedId()});
    EXPECT_EQ(filesInFolder(), QStringList{"AGI.SDF"});
}

TEST(ExportKinds, ThePriceListIsOfferedOnlyWithTheLibraryOptionsAndCodesTravelWithTheirEntries)
{
    const auto codes = [](bool options) {
        std::vector<int> out;
        for (const ExportKindEntry& kind : ExportKinds(options))
            out.push_back(kind.code);
        return out;
    };
    EXPECT_EQ(codes(true), (std::vector<int>{5, 0, 1, 2, 3, 4}));
    // Without the options code 2 drops out and the rest keep theirs, so an entry's place is not
    // its code: place 3 holds code 3 here, but code 2 in the full list.
    EXPECT_EQ(codes(false), (std::vector<int>{5, 0, 1, 3, 4}));
    EXPECT_EQ(ExportKinds(false)[3].caption, QStringLiteral("ASCII Ticker List"));
    EXPECT_EQ(ExportKinds(true)[0].caption, QStringLiteral("Harrowgate SDF Datafile"));
}

} // namespace
