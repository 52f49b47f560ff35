// Importing company files: one file into a window (every kind the import reads, the
// duplicate question), several into the library with the exact problem list.

#include "FakePortfolioService.h"
#include "RegistrySupport.h"

#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/clsFile.h"

#include "platform/zip/ZipArchive.h"

#include <QFile>

namespace {

// The fixture company file, as the program's own writer wrote it.
QByteArray fixtureFile()
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and compiles only in void
    // functions. A file that does not open is recorded as a failure and the caller goes on with
    // empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray fileOf(const char* name)
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The fixture company as the program's own .VDX writer writes it.
QByteArray fixtureVdx()
{
    clsTRS study;
    // Latin-1 turns each byte into exactly one character, so the text handed to the reader loses
    // nothing of the file. The .VDX bytes are made anew at each call, so a case built on them
    // depends on this reader as well as on the writer.
    EXPECT_TRUE(study.StringToTRS(QString::fromLatin1(fixtureFile())));
    return study.TRSToVDXStream();
}

// Tests put files into the temporary home folder with write or zipped, hand them to the registry,
// and then check three places: the windows, the recorded messages, and the library tables through
// direct SQL. The library starts with two companies, which the expected counts below build on.
class Import : public Registry {
protected:
    Import()
    {
        // Birchwood Foods and D'Amico Marine only: Ashgrove Instruments arrives by file.
        std::vector<CompanyFixture> companies = RegistryCompanies();
        // Relies on Ashgrove Instruments being the first entry of RegistryCompanies. With it gone,
        // Birchwood Foods is the first company, and built.companyIds.front() further down means
        // that one.
        companies.erase(companies.begin());
        useLibrary(companies);
        // -1 picks the whole library, so an import that asks for a portfolio adds no holding
        // unless a test sets another answer.
        portfolios.answer = -1;
    }

    // Returns the full path. The local QFile closes when it goes out of scope, so the bytes are on
    // disk before the caller imports them. Writing a name a second time replaces the earlier
    // content.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = home.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The archive holds a note ahead of the company entry, so an import that simply took the first
    // entry would read the wrong text.
    QString zipped(const QString& name, const QString& entry, const QByteArray& bytes) const
    {
        QString error;
        const QString path = home.file(name);
        EXPECT_TRUE(
            zipfile::WriteArchive(path, {{QStringLiteral("note.txt"), "a note"}, {entry, bytes}}, error))
            << error.toStdString();
        return path;
    }
    // Counts rows of the library itself, so companies that are merely open in a window do not show
    // up here.
    std::int64_t companies() const
    {
        return built.database->openQuery(QStringLiteral("SELECT COUNT(*) FROM Company")).field(0).toLong();
    }
    // The holdings as "ticker shares" in ticker order.
    std::vector<QString> holdings(std::int32_t portfolio) const
    {
        // The inner join leaves out a holding whose company no longer exists; allHoldings, which
        // reads the table without a join, would still count it.
        db::Snapshot rows = built.database->openQuery(
            QStringLiteral("SELECT Company.Ticker, PortfolioShares.Shares FROM PortfolioShares INNER JOIN Company "
                           "ON Company.CompanyID = PortfolioShares.CompanyID WHERE PortfolioShares.PortfolioID = ? "
                           "ORDER BY Company.Ticker"),
            {rt::Variant(portfolio)});
        std::vector<QString> found;
        // Shares are compared in their text form: a holding of 25.0 shares reads "BWF 25", one
        // without shares "AGI 0".
        for (; !rows.eof(); rows.moveNext())
            found.push_back(rows.field(0).toString() + QLatin1Char(' ') + rows.field(1).toString());
        return found;
    }
    std::int64_t allHoldings() const
    {
        return built.database->openQuery(QStringLiteral("SELECT COUNT(*) FROM PortfolioShares")).field(0).toLong();
    }
    // The bag the file selection window hands back.
    static std::shared_ptr<clsCollector> chosenFiles(const std::shared_ptr<clsFileList>& files)
    {
        auto parms = std::make_shared<clsCollector>();
        parms->item(QStringLiteral("Extension"), rt::Variant(QStringLiteral("TRS")));
        parms->item(QStringLiteral("Files"), rt::Variant(rt::ObjectRef(files)));
        // A result of true goes with every bag built here, so these tests do not cover a selection
        // window that was dismissed.
        parms->item(QStringLiteral("result"), rt::Variant(true));
        return parms;
    }

    // As a member it exists before the constructor body runs, which is why the body can already
    // set its answer. It also records each question in asked.
    FakePortfolioService portfolios;
};

// All six cases run against one registry and carry the same ticker, so from the second case on
// there is already an imported AGI window open. The empty message list at the end shows that
// imported copies do not trigger the duplicate question.
TEST_F(Import, EveryKindOpensAsAnImportedCompanyMarkedUnsaved)
{
    const QByteArray study = fixtureFile();
    // The argument is a path, except for the kind MEMORY, where it is the text of the company
    // itself. With an empty kind the file name decides: the next test gives the same bytes the
    // name AGI.TXT and they are refused.
    struct Case {
        QString argument;
        QString kind;
    };
    const std::vector<Case> cases{
        {write(QStringLiteral("AGI.TRS"), study), QString()},
        {write(QStringLiteral("agi.trs"), study), QString()},
        {zipped(QStringLiteral("AGI.ZIP"), QStringLiteral("AGI.TRS"), study), QString()},
        {QString::fromLatin1(study), QStringLiteral("MEMORY")},
        {write(QStringLiteral("AGI.SDF"), fileOf("AGI.SDF")), QString()},
        {write(QStringLiteral("AGI.VDX"), fixtureVdx()), QString()},
    };
    for (const Case& c : cases) {
        // The MEMORY argument is a whole company file, so the trace is cut to 40 characters to
        // keep a failure readable.
        SCOPED_TRACE(c.argument.left(40).toStdString());
        CompanyWindow* window = registry.ImportAndOpenCompanyData(c.argument, c.kind);
        FakeCompanyWindow& opened = fake(window);
        EXPECT_EQ(opened.Caption(), QStringLiteral("Ashgrove Instruments (Imported)"));
        EXPECT_EQ(opened.trs->ticker, QStringLiteral("AGI"));
        // View 1 was asked for exactly once; a second request would make the list longer and fail
        // the comparison.
        EXPECT_EQ(opened.views, std::vector<int>{1});
        EXPECT_TRUE(opened.blnDirty());
        EXPECT_EQ(opened.shows, 1);
        // Text passed in as MEMORY also counts as loaded from a file. This mark is what sets an
        // imported window apart from a library one.
        EXPECT_EQ(opened.trs->TRSDataLoadSource(), clsTRS::LoadedFromFile);
    }
    EXPECT_TRUE(messages.calls().empty()) << "imports of one ticker ask nothing of each other";
    // The two are the companies the fixture started with.
    EXPECT_EQ(companies(), 2) << "nothing reaches the library before a save";
}

// The company bytes are good in all three cases, so the refusal can come only from the file
// extension, the spelling of the kind, or the name of the entry inside the archive.
TEST_F(Import, WhatNoReaderTakesOpensNothingAndSaysWhichFile)
{
    const QByteArray study = fixtureFile();
    const std::vector<std::pair<QString, QString>> cases{
        {write(QStringLiteral("AGI.TXT"), study), QString()},
        {write(QStringLiteral("AGI2.TRS"), study), QStringLiteral("trs")}, // kinds compare exactly
        {zipped(QStringLiteral("NOTE.ZIP"), QStringLiteral("AGI.TXT"), study), QString()},
    };
    for (const auto& [path, kind] : cases) {
        EXPECT_EQ(registry.ImportAndOpenCompanyData(path, kind), nullptr) << path.toStdString();
        // The message starts with the path as it was passed in, so the user can tell which file
        // was meant.
        EXPECT_TRUE(messages.last().text.startsWith(path)) << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().title, QStringLiteral("Can't Import"));
    }
    EXPECT_EQ(registry.Count(), 0);
}

// Walks through all answers to the duplicate question on one registry, so each step starts from
// the windows the step before left open: one, then two after Yes, and still two after the final
// No.
TEST_F(Import, AnOpenLibraryCopyIsAskedAboutAndNoClosesItFirst)
{
    registry.OpenCompanyFormById(registry.FindCompanyIDFromTicker(QStringLiteral("BWF")));
    CompanyWindow* original = registry.GetOpenCompanybyIdOrTicker(QStringLiteral("BWF"));
    ASSERT_NE(original, nullptr);
    // Saves the open study into the home folder. The file is named after the ticker, which is why
    // the next line can build its path without asking for it.
    ASSERT_TRUE(original->trs->TRSToFile(home.path(), true));
    const QString path = home.file(QStringLiteral("BWF.TRS"));

    messages.script({MessageAnswer::Cancel});
    // After Cancel the caller gets no window, and the count below shows that the original stays
    // open.
    EXPECT_EQ(registry.ImportAndOpenCompanyData(path), nullptr);
    EXPECT_EQ(
        messages.last().text,
        QStringLiteral("Birchwood Foods is already opened.\r"
                       "Are you certain you want to import another copy of it?\r"
                       "You will not be able to save any changes without overwriting the other copy.\r\r"
                       "  Yes - import this file, I intended to have multiple copies of this company open.\r"
                       "  No - import the file but close my original\r"
                       "  Cancel - Don't import this file at this time."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Duplicate Open Files!"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(registry.Count(), 1);

    // Yes keeps both: the library original and one imported copy, told apart by the caption.
    messages.script({MessageAnswer::Yes});
    EXPECT_EQ(fake(registry.ImportAndOpenCompanyData(path)).Caption(),
              QStringLiteral("Birchwood Foods (Imported)"));
    EXPECT_EQ(registry.Count(), 2);

    // The original refuses to close once: the question comes again, and Cancel ends it.
    fake(original).refuseClose = true;
    messages.script({MessageAnswer::No, MessageAnswer::Cancel});
    // The count is taken before the call, because earlier steps have already recorded messages.
    // One question for No and one for Cancel make asked + 2.
    const std::size_t asked = messages.calls().size();
    EXPECT_EQ(registry.ImportAndOpenCompanyData(path), nullptr);
    EXPECT_EQ(messages.calls().size(), asked + 2);
    EXPECT_EQ(registry.Count(), 2);

    fake(original).refuseClose = false;
    messages.script({MessageAnswer::No});
    ASSERT_NE(registry.ImportAndOpenCompanyData(path), nullptr);
    // The window has been unloaded but its object is still read here, so the fixture has to keep
    // its windows alive past their closing.
    EXPECT_TRUE(fake(original).unloaded);
    // The copy imported by the earlier Yes is still open, yet the lookup answers null because it
    // finds library companies only.
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(QStringLiteral("BWF")), nullptr);
    // Two windows before, one closed and one opened, so two again.
    EXPECT_EQ(registry.Count(), 2);
}

TEST_F(Import, ABatchListsEveryFileThatFailedAndAddsTheRest)
{
    const QByteArray study = fixtureFile();
    write(QStringLiteral("AGI.TRS"), study);
    // Only the first 200 bytes are kept: the extension is right but the content ends too early to
    // be read as a company.
    write(QStringLiteral("broken.TRS"), study.left(200));
    write(QStringLiteral("notes.txt"), "a note");
    auto files = std::make_shared<clsFileList>();
    // MISSING.TRS is not written above, so it stands for a file that disappeared after it was
    // chosen.
    for (const char* name : {"AGI.TRS", "broken.TRS", "notes.txt", "MISSING.TRS"})
        files->add({QString::fromLatin1(name), home.path()});
    // An entry whose path is no folder at all must end up in the problem list too, without
    // stopping the batch.
    files->add({QStringLiteral("XYZ"), QStringLiteral("NOPATH")});
    registry.ImportOther(chosenFiles(files));

    // Failed names appear in the order they were added, each followed by a line break. AGI.TRS
    // succeeded and is left out.
    EXPECT_EQ(messages.last().text, QStringLiteral("These files had problems: \r\n"
                                                   "broken.TRS\r\nnotes.txt\r\nMISSING.TRS\r\nXYZ\r\n"));
    // The two starting companies and AGI.
    EXPECT_EQ(companies(), 3);
    EXPECT_NE(registry.FindCompanyIDFromTicker(QStringLiteral("AGI")), -1);
    EXPECT_EQ(registry.Count(), 0) << "a batch opens no window";

    // The same file again: the overwrite is declined, which is no problem of the file.
    auto again = std::make_shared<clsFileList>();
    again->add({QStringLiteral("AGI.TRS"), home.path()});
    again->add({QStringLiteral("notes.txt"), home.path()});
    again->remove(QStringLiteral("NOTES.TXT"));
    // A second entry with the same name, spelt in another case, is not added. The import below
    // succeeds, so the entry that stayed is the first one with the home folder, not the one in
    // /elsewhere.
    again->add({QStringLiteral("agi.trs"), QStringLiteral("/elsewhere")});
    ASSERT_EQ(again->size(), 1u) << "names compare without regard to case";
    std::int32_t library = -1;
    messages.script({MessageAnswer::No});
    // Called directly with the portfolio already given as -1, so no portfolio has to be picked.
    // AGI is in the library from the first batch, which brings up the overwrite question answered
    // with No.
    registry.ImportFileList(*again, library, QStringLiteral("TRS"));
    EXPECT_EQ(messages.last().text, QStringLiteral("All files imported successfully."));
    EXPECT_EQ(companies(), 3);
}

// Runs the same two files four times with different portfolio answers: cancel, an empty portfolio,
// one that already holds a company, and the whole library. Later steps depend on AGI and HLP
// having entered the library in the second run.
TEST_F(Import, SeveralFilesGoIntoThePortfolioTheUserPicksWithNoShares)
{
    clsTRS study;
    ASSERT_TRUE(study.StringToTRS(QString::fromLatin1(fixtureFile())));
    ASSERT_TRUE(study.TRSToFile(home.path(), true));
    // The same study is renamed and saved again. Since the ticker names the file, this gives a
    // second file, HLP.TRS, and leaves AGI.TRS alone.
    study.Name = QStringLiteral("Hollin Pumps");
    study.ticker = QStringLiteral("HLP");
    ASSERT_TRUE(study.TRSToFile(home.path(), true));
    auto files = std::make_shared<clsFileList>();
    files->add({QStringLiteral("AGI.TRS"), home.path()});
    files->add({QStringLiteral("HLP.TRS"), home.path()});

    const std::int32_t growth = AddPortfolio(*built.database, QStringLiteral("Growth"));
    const std::int32_t income = AddPortfolio(*built.database, QStringLiteral("Income"));
    AddHolding(*built.database, income, built.companyIds.front(), 25.0F); // Birchwood Foods

    // 0 is the answer of a cancelled choice, in contrast to -1 for the whole library.
    portfolios.answer = 0;
    registry.ImportOther(chosenFiles(files));
    ASSERT_EQ(portfolios.asked.size(), 1u);
    EXPECT_EQ(portfolios.asked[0].options, 5) << "the whole library and a new portfolio are offered";
    EXPECT_EQ(portfolios.asked[0].caption,
              QStringLiteral("Select the portfolio into which you would like to import these stocks:"));
    EXPECT_EQ(portfolios.asked[0].title, QStringLiteral("Select Portfolio"));
    EXPECT_EQ(portfolios.asked[0].helpTopic, 0);
    EXPECT_EQ(companies(), 2) << "a cancelled choice imports nothing";
    EXPECT_TRUE(messages.calls().empty()) << "and reports nothing";

    portfolios.answer = growth;
    registry.ImportOther(chosenFiles(files));
    // Two at the start plus AGI and HLP.
    EXPECT_EQ(companies(), 4);
    EXPECT_EQ(holdings(growth), (std::vector<QString>{QStringLiteral("AGI 0"), QStringLiteral("HLP 0")}));
    EXPECT_EQ(messages.last().text, QStringLiteral("All files imported successfully."));

    // The library keeps its companies when the overwrite is declined; the portfolio
    // still gets them, beside what it held.
    portfolios.answer = income;
    // One answer for each file, as both companies are now in the library.
    messages.script({MessageAnswer::No, MessageAnswer::No});
    registry.ImportOther(chosenFiles(files));
    EXPECT_EQ(companies(), 4);
    EXPECT_EQ(holdings(income), (std::vector<QString>{QStringLiteral("AGI 0"), QStringLiteral("BWF 25"),
                                                      QStringLiteral("HLP 0")}));

    // Into the whole library: the companies are written again and no holding is added.
    portfolios.answer = -1;
    messages.script({MessageAnswer::Yes, MessageAnswer::Yes});
    // Taken just before the import. By now it includes two rows of Growth and three of Income, so
    // a further row from either file would change the count.
    const std::int64_t held = allHoldings();
    registry.ImportOther(chosenFiles(files));
    EXPECT_EQ(allHoldings(), held);
    EXPECT_EQ(messages.last().text, QStringLiteral("All files imported successfully."));
    // One question for each of the four ImportOther calls, the cancelled one included.
    EXPECT_EQ(portfolios.asked.size(), 4u);
}

// Whether the library was inside a transaction at each message and library event.
class MessagesAndEvents : public FakeMessageService {
public:
    // Subscribes to the library event on the bus it is given, so that bus has to exist before this
    // object is built.
    explicit MessagesAndEvents(clsEventMgr& bus)
        : m_event(bus.GetEventHandleFromId(rt::Variant("StockLibraryEvent")))
    {
        // The handler captures this and writes into events, so the object must stay at its address
        // while it is subscribed.
        m_subscription = m_event->notification.connect(
            [this](const QString& tag, const rt::Variant&) { events.push_back({tag, inTransaction()}); });
    }
    MessageAnswer show(const MessageRequest& request) override
    {
        // The state is read before the base class records the request and gives the scripted
        // answer, so it is the state at the moment the user would see the message.
        messagesInTransaction += inTransaction() ? 1 : 0;
        return FakeMessageService::show(request);
    }
    struct Fired {
        QString tag;
        bool inTransaction;
    };
    std::vector<Fired> events;
    int messagesInTransaction = 0;

private:
    // With no current library the answer is false, so such a moment counts as outside a
    // transaction.
    static bool inTransaction() { return CurrentLibrary() && CurrentLibrary()->transactionDepth() > 0; }

    std::shared_ptr<clsEvent> m_event;
    // Declared last and therefore destroyed first, ahead of the event and of the vector that the
    // handler fills.
    clsEvent::Subscription m_subscription;
};

// A company whose write fails half-way (its quarters refused after its company row and
// years went in) is undone alone and reported; the companies around it are kept. Questions
// and messages come outside any transaction, the library's listeners hear of the new
// companies only after they are committed.
TEST_F(Import, ABatchWritesEachCompanyWholeOrNotAtAll)
{
    clsTRS study;
    ASSERT_TRUE(study.StringToTRS(QString::fromLatin1(fixtureFile())));
    auto files = std::make_shared<clsFileList>();
    // This local name hides the fixture's companies() method, which is why the count near the end
    // is written this->companies().
    const std::vector<std::pair<const char*, const char*>> companies{
        {"Ashgrove Instruments", "AGI"}, {"Hollin Pumps", "HLP"}, {"Birchwood Foods", "BWF"}, {"Kestrel Works", "KW"}};
    // One study is saved four times under different names. Only Birchwood Foods is already in the
    // library, so it alone brings up the overwrite question.
    for (const auto& [name, ticker] : companies) {
        study.Name = QString::fromLatin1(name);
        study.ticker = QString::fromLatin1(ticker);
        ASSERT_TRUE(study.TRSToFile(home.path(), true));
        files->add({QString::fromLatin1(ticker) + QStringLiteral(".TRS"), home.path()});
    }
    // A TEMP trigger belongs to this one connection and works only because the import writes
    // through the same connection. It finds the name in the company row inserted just before.
    // ABORT undoes only the refused statement and leaves the transaction open, so removing the
    // company row and its years is up to the import.
    built.database->connection().exec(
        QStringLiteral("CREATE TEMP TRIGGER refuse_hollin BEFORE INSERT ON Quarterly WHEN (SELECT Name FROM Company "
                       "WHERE CompanyId = NEW.CompanyID) = 'Hollin Pumps' BEGIN SELECT RAISE(ABORT, 'injected "
                       "failure'); END"));
    clsEventMgr bus;
    setEventMgr(&bus);
    MessagesAndEvents recorded(bus);
    recorded.script({MessageAnswer::OK, MessageAnswer::Yes}); // the failure, the overwrite of Birchwood Foods
    registry.ImportOther(chosenFiles(files));
    // The bus is a local variable, so the global pointer is cleared before it goes away. This
    // comes ahead of the first ASSERT, which could otherwise leave the test early with the pointer
    // still set.
    setEventMgr(nullptr);

    // The write failure of Hollin Pumps, the overwrite question for Birchwood Foods, and the
    // closing list.
    ASSERT_EQ(recorded.calls().size(), 3u);
    EXPECT_TRUE(recorded.calls()[0].text.startsWith(QLatin1String("An error occurred writing to the database: ")));
    EXPECT_EQ(recorded.calls()[1].title, QStringLiteral("Overwrite Database Data?"));
    EXPECT_EQ(recorded.last().text, QStringLiteral("These files had problems: \r\nHLP.TRS\r\n"));
    EXPECT_EQ(recorded.messagesInTransaction, 0);
    for (const char* ticker : {"AGI", "BWF", "KW"})
        EXPECT_NE(registry.FindCompanyIDFromTicker(QString::fromLatin1(ticker)), -1) << ticker;
    EXPECT_EQ(registry.FindCompanyIDFromTicker(QStringLiteral("HLP")), -1);
    // Birchwood Foods was overwritten, not added: two at the start plus AGI and KW make four.
    EXPECT_EQ(this->companies(), 4);
    // Looks for rows left without a company. Hollin Pumps had its years written before its
    // quarters failed, so an incomplete rollback would show up here.
    for (const char* table : {"Annual", "Quarterly", "Prices"}) {
        EXPECT_EQ(built.database
                      ->openQuery(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID NOT IN (SELECT CompanyId "
                                                 "FROM Company)")
                                      .arg(QLatin1String(table)))
                      .field(0)
                      .toLong(),
                  0)
            << table;
    }
    // Without any event the loop below would pass while checking nothing.
    ASSERT_FALSE(recorded.events.empty());
    for (const MessagesAndEvents::Fired& fired : recorded.events) {
        EXPECT_EQ(fired.tag, QStringLiteral("AddRemoveCompany"));
        EXPECT_FALSE(fired.inTransaction);
    }
}

} // namespace
