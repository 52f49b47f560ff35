// Exporting a portfolio package: the entries, the exact index, and nothing written when
// a question is cancelled.

#include "PortfolioFixture.h"

#include "portfolio/PortfolioPackage.h"
#include "study/clsTRS.h"

#include "platform/runtime/Codec1252.h"
#include "platform/zip/ZipArchive.h"

#include <zip.h>

#include "LibraryFaults.h"
#include "PrinterDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Prepares a library with one filled and one empty portfolio. A test scripts the chooser through
// choose and the file dialog through PrinterDialogs, runs the export on manager, and reads the
// archive back with written.
class PortfolioExport : public PortfolioFixture {
protected:
    PortfolioExport()
    {
        // The dot shows where a ticker is changed: the entry in the archive is named BR_K.VDX,
        // while the index and the company file keep BR.K.
        library().execute(QStringLiteral("UPDATE Company SET Ticker = 'BR.K' WHERE CompanyID = ?"),
                          {rt::Variant(birchmont())});
        // The spaces are stored with the name but must be gone from the suggested file name and
        // from the index, which both read Club.
        club = AddPortfolio(library(), QStringLiteral(" Club "));
        empty = AddPortfolio(library(), QStringLiteral("Empty"));
        // One fractional and one whole count of shares, since the index writes them as 12.5 and
        // 100 without a trailing decimal.
        AddHolding(library(), club, ashgrove(), 12.5f);
        AddHolding(library(), club, birchmont(), 100.0f);
    }

    // Scripts the chooser to confirm the given portfolio. The id is copied into the handler
    // because that runs later, during the export. A test that never calls this gets a cancelled
    // chooser.
    void choose(std::int32_t portfolio)
    {
        dialogs.selectPort = [portfolio](clsCollector& pass, const auto&) {
            pass.item(QStringLiteral("Result"), true);
            pass.item(QStringLiteral("PortId"), portfolio);
        };
    }

    // Reads the archive back, with at most 64 MiB allowed. A failed read is reported and gives an
    // empty list, so the caller's own checks fail as well instead of using a missing result.
    std::vector<zipfile::ZipEntry> written(const QString& path)
    {
        QString error;
        const auto entries = zipfile::ReadArchive(path, 64 * 1024 * 1024, error);
        EXPECT_TRUE(entries) << error.toStdString();
        return entries ? *entries : std::vector<zipfile::ZipEntry>{};
    }

    std::int32_t club = 0;
    std::int32_t empty = 0;
};

TEST_F(PortfolioExport, TheHoldingsCompanyFilesAndTheIndexGoIntoTheArchive)
{
    const QString path = home.file(QStringLiteral("club.vdp"));
    PrinterDialogs save;
    save.saveAnswer = path;
    choose(club);
    manager.exportPortfolio();
    // The dialog object records what it was asked, which shows the title and suggested name as
    // well as the answer's effect.
    EXPECT_EQ(save.asked.title, QStringLiteral("Select destination path and filename"));
    EXPECT_EQ(save.asked.fileName, QStringLiteral("Club.vdp"));

    const std::vector<zipfile::ZipEntry> entries = written(path);
    QStringList names;
    for (const auto& entry : entries)
        names << entry.name;
    // Sorted because the order of entries in the archive is not part of what is checked.
    names.sort();
    EXPECT_EQ(names, (QStringList{"AGI.VDX", "BR_K.VDX", "Portfolio.inf"}));
    for (const auto& entry : entries) {
        if (entry.name == QStringLiteral("Portfolio.inf")) {
            // The index is Windows-1252 text with CR LF line ends, so it is decoded before being
            // compared with exact strings.
            const QString index = rt::fromCp1252(entry.data);
            EXPECT_TRUE(index.startsWith(QStringLiteral("<Portfolio name = <![CDATA[Club]]>>\r\n")));
            // The two companies are looked for separately, so their order in the index is left
            // open.
            EXPECT_TRUE(index.contains(QStringLiteral("<Company Ticker=BR.K>\r\n<shares>100</shares>\r\n</Company>\r\n")));
            EXPECT_TRUE(index.contains(QStringLiteral("<Company Ticker=AGI>\r\n<shares>12.5</shares>\r\n</Company>\r\n")));
            EXPECT_TRUE(index.endsWith(QStringLiteral("</Portfolio>\r\n")));
            continue;
        }
        // Each company file reads back as the company.
        const QString file = home.file(entry.name);
        // VDXFileToTRS takes a path, so the entry has to be written to disk first. It must be
        // closed before reading, or buffered bytes could still be missing from the file.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(entry.data);
        out.close();
        clsTRS read;
        EXPECT_TRUE(read.VDXFileToTRS(file)) << entry.name.toStdString();
        EXPECT_EQ(read.ticker, entry.name == QStringLiteral("AGI.VDX") ? QStringLiteral("AGI") : QStringLiteral("BR.K"));
    }
}

TEST_F(PortfolioExport, APortfolioWithoutHoldingsWritesTheIndexAlone)
{
    const QString path = home.file(QStringLiteral("empty.vdp"));
    PrinterDialogs save;
    save.saveAnswer = path;
    choose(empty);
    manager.exportPortfolio();
    const std::vector<zipfile::ZipEntry> entries = written(path);
    // Fatal, because the first entry is indexed below.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Portfolio.inf"));
    EXPECT_EQ(rt::fromCp1252(entries[0].data),
              QStringLiteral("<Portfolio name = <![CDATA[Empty]]>>\r\n</Portfolio>\r\n"));
}

TEST_F(PortfolioExport, CancellingEitherQuestionWritesNothing)
{
    const QString path = home.file(QStringLiteral("never.vdp"));
    {
        PrinterDialogs save;
        save.saveAnswer = path;
        // The save dialog has an answer ready, so the empty title proves that it was never opened:
        // the portfolio is chosen before the path.
        manager.exportPortfolio(); // the chooser is cancelled
        EXPECT_TRUE(save.asked.title.isEmpty());
    }
    // Now the reverse: the portfolio is chosen, but the save dialog has no answer and counts as
    // cancelled.
    PrinterDialogs cancelled;
    choose(club);
    manager.exportPortfolio();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

namespace {

// Extends the export fixture: the constructor exports Club to a package that each test then
// imports into the same library. Tests change the library after that export, so the packaged and
// the library copy can be told apart, and usually drop Birchmont to have one company that is new.
class PortfolioImport : public PortfolioExport {
protected:
    PortfolioImport()
    {
        // Set before the export, so the package holds 30. Tests then set the library's price to
        // 99, and the price after an import tells which copy won.
        library().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 30 WHERE Ticker = 'AGI'"));
        PrinterDialogs save;
        save.saveAnswer = package;
        choose(club);
        manager.exportPortfolio();
        // Queues one answer for the dialog that asks for the new portfolio's name. Clearing the
        // queue makes that dialog count as cancelled.
        dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("Imported Club")));
    }

    double priceOf(const char* ticker)
    {
        return library()
            .openQuery(QStringLiteral("SELECT CurrentPrice FROM Company WHERE Ticker = ?"), {rt::Variant(ticker)})
            .field(0)
            .toDouble();
    }
    // Counts the holdings by exact portfolio name, spaces included. An unknown name gives 0, so
    // this also shows that a portfolio wasn't created with holdings.
    std::int64_t holdingsOf(const QString& portfolioName)
    {
        return library()
            .openQuery(QStringLiteral("SELECT COUNT(*) FROM PortfolioShares INNER JOIN Portfolios ON "
                                      "Portfolios.PortfolioID = PortfolioShares.PortfolioID WHERE Portfolios.Name = ?"),
                       {rt::Variant(portfolioName)})
            .field(0)
            .toLong();
    }
    // Removes Birchmont from the library but not from the package. The holdings and data rows that
    // carry its CompanyID go before the Company row itself, and one company remains.
    void dropBirchmont()
    {
        library().execute(QStringLiteral("DELETE FROM PortfolioShares WHERE CompanyID = ?"), {rt::Variant(birchmont())});
        for (const char* table : {"Annual", "Quarterly", "Prices", "Company"})
            library().execute(QStringLiteral("DELETE FROM %1 WHERE CompanyID = ?").arg(QLatin1String(table)),
                              {rt::Variant(birchmont())});
    }

    // Initialised before the constructor body runs, which needs the path for its export. The home
    // folder belongs to a base class and so already exists.
    QString package = home.file(QStringLiteral("club.vdp"));
};

TEST_F(PortfolioImport, KeepingExistingCompaniesAddsOnlyTheNewOnesAndThePortfolio)
{
    dropBirchmont();
    library().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 99 WHERE Ticker = 'AGI'"));
    // The second argument decides about companies the library already has: 1 keeps them, 0
    // overwrites them and 2 asks for each.
    manager.importPortfolioPackage(package, 1);
    EXPECT_DOUBLE_EQ(priceOf("AGI"), 99.0) << "the library's copy stays";
    EXPECT_EQ(count("Company"), 2);
    // Two holdings, not one: the kept AGI belongs to the imported portfolio just like the newly
    // added BR.K.
    EXPECT_EQ(holdingsOf(QStringLiteral("Imported Club")), 2);
}

TEST_F(PortfolioImport, OverwritingReplacesTheLibraryCompanyWithoutAsking)
{
    library().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 99 WHERE Ticker = 'AGI'"));
    manager.importPortfolioPackage(package, 0);
    // The price has passed through the company file, so it is compared within a small tolerance;
    // the untouched 99 elsewhere can be compared exactly.
    EXPECT_NEAR(priceOf("AGI"), 30.0, 1e-4) << "the packaged copy replaced the library's";
    for (const MessageRequest& shown : messages.calls())
        EXPECT_NE(shown.title, QStringLiteral("Overwrite Database Data?")) << "no overwrite question";
    // Replacing a company must not cost the old portfolio its holdings, as deleting and inserting
    // the company could.
    EXPECT_EQ(holdingsOf(QStringLiteral(" Club ")), 2) << "the replaced company keeps its holdings";
    EXPECT_EQ(count("Company"), 2);
    EXPECT_EQ(holdingsOf(QStringLiteral("Imported Club")), 2);
}

TEST_F(PortfolioImport, AskingLeavesEachDuplicateToTheUser)
{
    // Drops the fixture's queued name, since each pass below supplies its own and an old answer
    // would be used first.
    dialogs.addPortfolio.clear();
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        // Needed in both passes: the first import brings BR.K back, and in the second it would
        // then count as a duplicate and be asked about too.
        dropBirchmont();
        library().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 99 WHERE Ticker = 'AGI'"));
        dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("Asked ") + QString::number(int(answer))));
        messages.script({answer});
        // The message list grows over both passes, so this pass's first message is found by the
        // count before it.
        const std::size_t before = messages.calls().size();
        manager.importPortfolioPackage(package, 2);
        // At least the question about AGI and the closing message; fatal because the list is
        // indexed next.
        ASSERT_GE(messages.calls().size(), before + 2);
        EXPECT_EQ(messages.calls()[before].title, QStringLiteral("Overwrite Database Data?"))
            << "asked about the library's company only";
        const bool replaced = answer == MessageAnswer::Yes;
        EXPECT_NEAR(priceOf("AGI"), replaced ? 30.0 : 99.0, 1e-4);
        // The closing message names the companies taken from the package, so AGI is listed only
        // when it replaced the library's copy.
        EXPECT_EQ(messages.last().text, replaced ? QStringLiteral("Companies imported from the package: AGI, BR.K.")
                                                 : QStringLiteral("Companies imported from the package: BR.K."));
        EXPECT_EQ(count("Company"), 2);
        EXPECT_EQ(holdingsOf(QStringLiteral("Asked ") + QString::number(int(answer))), 2)
            << "a kept company is held as well";
    }
}

TEST_F(PortfolioImport, AnUnreadablePackagedCompanyLeavesTheLibraryCopy)
{
    library().execute(QStringLiteral("UPDATE Company SET CurrentPrice = 99 WHERE Ticker = 'AGI'"));
    QString error;
    auto entries = zipfile::ReadArchive(package, 64 * 1024 * 1024, error);
    ASSERT_TRUE(entries);
    // Cuts the company file to 40 bytes but writes a valid archive around it, so the failure comes
    // from reading the company and not from opening the package.
    for (auto& entry : *entries) {
        if (entry.name == QStringLiteral("AGI.VDX"))
            entry.data = entry.data.left(40);
    }
    ASSERT_TRUE(zipfile::WriteArchive(package, *entries, error));
    manager.importPortfolioPackage(package, 0);
    // Overwriting was chosen, yet 99 stays: the library's copy is not given up for one that can't
    // be read. BR.K is still imported.
    EXPECT_DOUBLE_EQ(priceOf("AGI"), 99.0);
    EXPECT_EQ(count("Company"), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Companies imported from the package: BR.K.\r\r"
                                                   "These company files of the package could not be read: AGI.VDX."));
}

// The package's index replaced by one of the holdings given.
void rewriteIndex(const QString& package, const QByteArray& index)
{
    QString error;
    auto entries = zipfile::ReadArchive(package, 64 * 1024 * 1024, error);
    // A fatal check in a helper ends the helper and not the calling test, which goes on with
    // whatever package is then on disk.
    ASSERT_TRUE(entries) << error.toStdString();
    for (auto& entry : *entries) {
        if (entry.name == QStringLiteral("Portfolio.inf"))
            entry.data = index;
    }
    ASSERT_TRUE(zipfile::WriteArchive(package, *entries, error)) << error.toStdString();
}

TEST_F(PortfolioImport, ACompanyListedTwiceIsHeldOnceAndTold)
{
    dropBirchmont();
    portfoliopackage::PortfolioIndex index;
    index.name = QStringLiteral("Twice");
    // AGI appears with 10 and with 30 shares, so the stored number shows which listing was used.
    for (const auto& [ticker, shares] : {std::pair{"AGI", 10.0f}, std::pair{"BR.K", 20.0f}, std::pair{"AGI", 30.0f}})
        index.holdings.push_back({QString::fromLatin1(ticker), shares});
    // Encoded the same way as the export reads back, so just the holdings differ from an exported
    // index.
    rewriteIndex(package, rt::toCp1252(portfoliopackage::IndexText(index)));
    manager.importPortfolioPackage(package, 1);
    EXPECT_EQ(holdingsOf(QStringLiteral("Imported Club")), 2);
    // The first listing wins: 10, neither the later 30 nor the sum of 40. The name entered in the
    // dialog also wins over the index's own name, Twice.
    EXPECT_EQ(library()
                  .openQuery(QStringLiteral("SELECT Shares FROM PortfolioShares WHERE CompanyID = ? AND "
                                            "PortfolioID = (SELECT PortfolioID FROM Portfolios WHERE Name = ?)"),
                             {rt::Variant(ashgrove()), rt::Variant(QStringLiteral("Imported Club"))})
                  .field(0)
                  .toDouble(),
              10.0);
    EXPECT_EQ(count("Company"), 2);
    ASSERT_FALSE(messages.calls().empty());
    // The repeated ticker is reported even though the import succeeds.
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("AGI."))) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Companies imported from the package: BR.K.")));
}

TEST_F(PortfolioImport, TheNameIsAskedFirstAndCancellingImportsNothing)
{
    dropBirchmont();
    dialogs.addPortfolio.clear(); // the dialog is cancelled
    const std::int64_t portfolios = count("Portfolios");
    manager.importPortfolioPackage(package, 0);
    // Overwriting would have added BR.K, so a count of 1 shows that the name is settled before any
    // company is written.
    EXPECT_EQ(count("Company"), 1) << "no company before the name";
    EXPECT_EQ(count("Portfolios"), portfolios);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PortfolioImport, AFailedWriteLeavesNeitherCompaniesNorThePortfolio)
{
    dropBirchmont();
    const std::int64_t portfolios = count("Portfolios");
    const std::int64_t holdings = count("PortfolioShares");
    // A holding refers to both its company and its portfolio, so refusing this table checks that
    // an import which fails there takes the other two back as well.
    RefuseWritesTo(library(), QStringLiteral("PortfolioShares"));
    manager.importPortfolioPackage(package, 0);
    EXPECT_EQ(count("Company"), 1) << "the imported company went back with the holdings";
    EXPECT_EQ(count("Portfolios"), portfolios);
    EXPECT_EQ(count("PortfolioShares"), holdings);
    // No listener may hear of a portfolio that was rolled back.
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_FALSE(messages.calls().empty());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Nothing was imported")));
}

TEST_F(PortfolioImport, EventsComeAfterTheCommit)
{
    dropBirchmont();
    // Notes the transaction depth each time an event is handled; 0 means that no transaction is
    // open, so a listener that queries the library sees committed data.
    std::vector<int> depths;
    recorder.whileHandling = [&](const HeardEvent&) { depths.push_back(library().transactionDepth()); };
    std::vector<int> companyEvents;
    const auto stockLibrary = bus.GetEventHandleFromId(QStringLiteral("StockLibraryEvent"));
    const clsEvent::Subscription listening = stockLibrary->notification.connect(
        [&](const QString&, const rt::Variant&) { companyEvents.push_back(library().transactionDepth()); });
    manager.importPortfolioPackage(package, 0);
    // Comparing with a list of one element checks two things: a single announcement, and its
    // arrival outside the transaction.
    EXPECT_EQ(companyEvents, std::vector<int>{0}) << "the new companies are announced once, after the commit";
    ASSERT_EQ(recorder.events.size(), 2u);
    // The order counts: the portfolio is announced before its holdings, so a listener knows it by
    // the time they change.
    EXPECT_EQ(recorder.events[0].tag, QStringLiteral("Add"));
    EXPECT_EQ(recorder.events[1].tag, QStringLiteral("ChangeHoldings"));
    EXPECT_EQ(depths, (std::vector<int>{0, 0}));
    EXPECT_EQ(holdingsOf(QStringLiteral("Imported Club")), 2);
}

TEST_F(PortfolioImport, WithoutAWorkFolderNothingIsUnpackedOrImported)
{
    dropBirchmont();
    const QByteArray saved = qgetenv("VELDRIN_HOME");
    // The program folder now points to a place that doesn't exist, so no folder for unpacking can
    // be created in it.
    qputenv("VELDRIN_HOME", QFile::encodeName(home.file(QStringLiteral("no/such/folder"))));
    const auto entries = [] { return QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
    const QStringList before = entries();
    manager.importPortfolioPackage(package, 0);
    // Restored before the checks, because the environment belongs to the whole process and a fatal
    // check would leave the test early.
    qputenv("VELDRIN_HOME", saved);
    // Compares the listing from before the import, which catches unpacking into the current folder
    // as a fallback.
    EXPECT_EQ(entries(), before) << "nothing written into the working folder";
    EXPECT_EQ(count("Company"), 1);
    EXPECT_EQ(holdingsOf(QStringLiteral("Imported Club")), 0);
    ASSERT_FALSE(messages.calls().empty());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Nothing was imported")));
}

QStringList workFolders(const QString& folder)
{
    // The folder names start with a dot, so QDir leaves them out unless Hidden is given.
    return QDir(folder).entryList({QStringLiteral(".package-*")}, QDir::Dirs | QDir::Hidden);
}

TEST_F(PortfolioImport, ThePackageIsUnpackedInTheProgramFolderAndNothingOfItStays)
{
    dropBirchmont();
    QTemporaryDir temporary;
    const QByteArray saved = qgetenv("TMPDIR");
    // Points the system's temporary folder at an empty one, so anything unpacked there would be
    // found afterwards.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QStringList seen;
    // The name dialog opens while the package is unpacked, which makes it the moment to look for
    // the work folder. The replaced answer then does what it would have done, so the import goes
    // on.
    dialogs.addPortfolio.front() = [&](clsCollector& pass) {
        seen = workFolders(home.path());
        EnterPortfolio(QStringLiteral("Imported Club"))(pass);
    };
    manager.importPortfolioPackage(package, 0);
    qputenv("TMPDIR", saved);
    EXPECT_EQ(seen.size(), 1) << "unpacked in the program folder";
    EXPECT_TRUE(workFolders(home.path()).isEmpty()) << "and removed";
    EXPECT_TRUE(QDir(temporary.path()).isEmpty()) << "nothing in the temporary folder";
    EXPECT_EQ(holdingsOf(QStringLiteral("Imported Club")), 2);
}

TEST_F(PortfolioImport, APackageThatExpandsPastItsLimitIsRefusedBeforeAnything)
{
    dropBirchmont();
    // Zeros compress to almost nothing: the archive stays small on disk, but its three entries
    // expand to 300 MiB.
    const QByteArray zeros(100 * 1024 * 1024, '\0');
    {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(package).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const char* name : {"A.VDX", "B.VDX", "Portfolio.inf"}) {
            // The last argument of 0 leaves the buffer with the caller. libzip reads it in
            // zip_close, so zeros has to live until then, and it does as it is declared outside
            // the block.
            zip_source_t* source = zip_source_buffer(archive, zeros.constData(), static_cast<zip_uint64_t>(zeros.size()), 0);
            const zip_int64_t index = zip_file_add(archive, name, source, 0);
            ASSERT_GE(index, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
        }
        // The archive is compressed and written here, so the package isn't complete before this
        // call succeeds.
        ASSERT_EQ(zip_close(archive), 0);
    }
    const std::int64_t portfolios = count("Portfolios");
    manager.importPortfolioPackage(package, 0);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The portfolio package could not be read: The archive expands past its limit."));
    // The queued answer is still there, so the package was refused before the name dialog opened.
    EXPECT_EQ(dialogs.addPortfolio.size(), 1u) << "no name asked";
    EXPECT_EQ(count("Portfolios"), portfolios);
    EXPECT_TRUE(workFolders(home.path()).isEmpty());
}

TEST_F(PortfolioImport, APackageWhoseIndexDoesNotParseImportsNothing)
{
    dropBirchmont();
    QString error;
    // The archive itself is valid; its index breaks off in the middle of the first tag.
    ASSERT_TRUE(zipfile::WriteArchive(package, {{QStringLiteral("Portfolio.inf"), QByteArray("<Portfolio name = ")}},
                                      error));
    manager.importPortfolioPackage(package, 2);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The portfolio package holds no readable index: nothing was imported."));
    // Birchmont was dropped, so 1 means that nothing was added.
    EXPECT_EQ(count("Company"), 1);
    EXPECT_EQ(holdingsOf(QStringLiteral("Imported Club")), 0);
}

} // namespace

namespace {

// An archive with entry names as given, written with libzip itself: the zip layer's own
// writer would flatten them.
void writeRawArchive(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        // The data stays with the caller and is read by zip_close; the entries are held by
        // reference and outlive this function's work.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

TEST_F(PortfolioImport, EntriesNamedOutsideTheFolderRefuseTheWholePackage)
{
    dropBirchmont();
    QString error;
    // Read before the loop overwrites the package, because a genuine company file is needed for
    // the entries below.
    const auto good = zipfile::ReadArchive(package, 64 * 1024 * 1024, error);
    ASSERT_TRUE(good);
    QByteArray company;
    for (const auto& entry : *good) {
        if (entry.name == QStringLiteral("BR_K.VDX"))
            company = entry.data;
    }
    // A readable index without holdings, so the entry name is the one thing that can be objected
    // to.
    const QByteArray index("<Portfolio name = <![CDATA[A]]>>\r\n</Portfolio>\r\n");
    // One name climbs out of the folder and one is absolute. BR.K is missing from the library, so
    // taking in either entry would raise the company count to 2.
    for (const char* hostile : {"../x.VDX", "/tmp/abs.VDX"}) {
        writeRawArchive(package, {{"Portfolio.inf", index}, {hostile, company}});
        manager.importPortfolioPackage(package, 0);
        EXPECT_EQ(count("Company"), 1) << hostile;
    }
    // Refusal alone isn't enough: nothing may have been written at the places the names point to.
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("../x.VDX"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/abs.VDX")));
}

} // namespace
