#include "LibraryWriter.h"

#include "LibraryCheck.h"

#include "FakeMessageService.h"
#include "FakePortfolioDialogs.h"
#include "FakeStudyWindows.h"
#include "FakeWorkspaceService.h"
#include "PrinterDialogs.h"

#include "frame/Drives.h"
#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "library/LibraryFiles.h"
#include "library/clsLibMgr.h"
#include "exchange/PriceImport.h"
#include "workspace/clsCompanies.h"
#include "checklist/QuennetSaving.h"
#include "study/StudyWindows.h"
#include "study/clsQNTData.h"
#include "frame/clsCollector.h"
#include "portfolio/PortfolioSupport.h"
#include "portfolio/clsPortfolioMgr.h"
#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "records/clsQuarter.h"
#include "records/clsYear.h"
#include "study/clsTRS.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

constexpr int NewNames = 4;  // "as new" overwrites one of these companies once it exists
constexpr int CopyNames = 8; // a copy whose name exists already is saved as new over it

std::uint64_t mixed(std::uint64_t seed, std::int64_t n)
{
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(n + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class Reporter {
public:
    explicit Reporter(int fd) : m_fd(fd) {}
    void line(const QString& text) const
    {
        const QByteArray bytes = text.toUtf8() + '\n';
        // One write per line, so that a kill never leaves half a line in the pipe.
        if (::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size())
            _exit(4);
    }

private:
    int m_fd;
};

std::vector<std::int32_t> companyIds(db::Database& library)
{
    std::vector<std::int32_t> ids;
    db::Snapshot rows = library.openQuery(QStringLiteral("SELECT CompanyId FROM Company ORDER BY CompanyId"));
    for (; !rows.eof(); rows.moveNext())
        ids.push_back(rt::CLng(rows.field(0)));
    return ids;
}

bool nameExists(db::Database& library, const QString& name)
{
    return !library.openQuery(QStringLiteral("SELECT CompanyId FROM Company WHERE Name = ?"), {rt::Variant(name)}).eof();
}

class Writer {
public:
    Writer(db::Database& library, std::uint64_t seed, FakeMessageService& messages)
        : m_library(library), m_seed(seed), m_messages(messages)
    {
    }

    // False with the reason in failure when the save member refused or failed. Without
    // a reporter the save is not reported (the kills aim at a later part).
    // With a name, the study is saved as a new company of that name.
    bool run(std::int64_t n, const Reporter* report, QString& failure, const QString& asNew = QString())
    {
        const std::uint64_t h = mixed(m_seed, n);
        const std::vector<std::int32_t> ids = companyIds(m_library);
        auto trs = std::make_unique<clsTRS>(&m_library);
        if (!trs->DBtoTRS(ids.at((h >> 8) % ids.size()))) {
            failure = QStringLiteral("operation %1: the study does not load").arg(n);
            return false;
        }
        change(*trs, n, h);
        if (report)
            report->line(QStringLiteral("W %1").arg(n));
        bool saved = false;
        switch (asNew.isEmpty() ? h % 3 : 3) {
        case 3:
            saved = saveAsNew(*trs, asNew);
            break;
        case 0:
            saved = trs->SaveTRSToExistingDBRecord();
            break;
        case 1:
            saved = saveAsNew(*trs, QStringLiteral("New %1").arg((h >> 40) % NewNames));
            break;
        default:
            saved = saveAsCopy(*trs, QStringLiteral("Copy %1").arg((h >> 40) % CopyNames));
            break;
        }
        if (report)
            report->line(QStringLiteral("S %1").arg(n));
        if (!saved)
            failure = QStringLiteral("operation %1 (kind %2) was not saved: %3")
                          .arg(n)
                          .arg(h % 3)
                          .arg(m_messages.last().text);
        return saved;
    }

private:
    // Figures of the company row, a year, a quarter and a price.
    static void change(clsTRS& trs, std::int64_t n, std::uint64_t h)
    {
        trs.Industry = QStringLiteral("Run %1").arg(n);
        trs.CurrentPrice = static_cast<float>(10 + static_cast<int>((h >> 16) % 9000)) / 100;
        const auto year = static_cast<std::int16_t>(1 + (h >> 24) % 10);
        trs.AnnualData.SetData(AnnualIndex::EPS, rt::Variant(year), rt::Variant(0.5 + static_cast<double>(n % 1000) / 100));
        trs.SetQtrData(QuarterIndex::EPS, static_cast<int>((h >> 32) % 8), rt::Variant(static_cast<double>(n % 500) / 100));
        trs.CurrentPriceDate = rt::DateSerial(2005, 1 + static_cast<int>((h >> 44) % 3), 15);
    }

    bool saveAsNew(clsTRS& trs, const QString& name)
    {
        trs.Name = name;
        trs.ticker = name.left(1) + name.right(1);
        if (nameExists(m_library, name))
            m_messages.script({MessageAnswer::Yes}); // overwrite the company of that name
        return trs.WriteNewCompanyToDB();
    }

    bool saveAsCopy(clsTRS& trs, const QString& name)
    {
        if (nameExists(m_library, name))
            return saveAsNew(trs, name);
        trs.Name = name;
        return trs.SaveCopyTRS();
    }

    db::Database& m_library;
    std::uint64_t m_seed;
    FakeMessageService& m_messages;
};

QString digestOf(db::Database& library)
{
    return QString::fromLatin1(LibraryDigest(library.connection().handle()));
}

// The program folder is the file's folder, its settings name the library there.
void settleIn(const QString& path)
{
    const QByteArray folder = QFileInfo(path).absolutePath().toUtf8();
    qputenv("VELDRIN_HOME", folder);
    qputenv("VELDRIN_SYSDIR", folder);
    LoadSettings();
}

std::vector<QString> tickers(db::Database& library)
{
    std::vector<QString> found;
    db::Snapshot rows = library.openQuery(QStringLiteral("SELECT DISTINCT Ticker FROM Company ORDER BY Ticker"));
    for (; !rows.eof(); rows.moveNext())
        found.push_back(rows.field(0).toString());
    return found;
}

// A price file with a line for each ticker of the library, applied as the price import
// applies it; the file is the unit.
bool applyPriceFile(db::Database& library, std::int64_t n, std::uint64_t h, const Reporter& report,
                    const FakeMessageService& messages, QString& failure)
{
    QString text = QStringLiteral("!Type:Prices\r\n");
    int line = 0;
    for (const QString& ticker : tickers(library)) {
        const int cents = 500 + static_cast<int>((h >> (8 + 4 * line++)) % 4000);
        text += QStringLiteral("%1,%2.%3,3/%4/2005,a,b,c,d,e,f,%5,%6\r\n")
                    .arg(ticker)
                    .arg(cents / 100)
                    .arg(cents % 100, 2, 10, QLatin1Char('0'))
                    .arg(1 + n % 28)
                    .arg(cents / 200)
                    .arg(cents / 50);
    }
    PriceImport import(library);
    if (!import.load(text, PriceFileLayout{})) {
        failure = QStringLiteral("operation %1: the price file does not read").arg(n);
        return false;
    }
    report.line(QStringLiteral("W %1").arg(n));
    const PriceImport::Outcome outcome = import.apply();
    report.line(QStringLiteral("S %1").arg(n));
    if (outcome.errors != 0 || outcome.updated == 0)
        failure = QStringLiteral("operation %1: %2 %3").arg(n).arg(PriceImport::summary(outcome), messages.last().text);
    return failure.isEmpty();
}

// One company's split, 2 for 1 or 1 for 2 by turns, so that its figures stay exact.
bool splitOne(db::Database& library, std::int64_t n, std::uint64_t h, const Reporter& report, QString& failure)
{
    const std::vector<std::int32_t> ids = companyIds(library);
    const std::int32_t id = ids.at((h >> 8) % ids.size());
    clsTRS trs(&library);
    if (!trs.DBtoTRS(id)) {
        failure = QStringLiteral("operation %1: the study does not load").arg(n);
        return false;
    }
    report.line(QStringLiteral("W %1").arg(n));
    const bool split = trs.splitstock((h >> 16) % 2 == 0 ? 2.0f : 0.5f);
    report.line(QStringLiteral("S %1").arg(n));
    if (!split)
        failure = QStringLiteral("operation %1: the split failed").arg(n);
    return split;
}

// Odd operations save a study as the company "Doomed", even ones delete it again
// through the company registry; each is one unit.
bool saveOrDelete(db::Database& library, Writer& writer, std::int64_t n, const Reporter& report, QString& failure)
{
    db::Snapshot doomed =
        library.openQuery(QStringLiteral("SELECT CompanyId FROM Company WHERE Name = 'Doomed'"));
    if (doomed.eof())
        return writer.run(n, &report, failure, QStringLiteral("Doomed"));
    const std::int32_t id = rt::CLng(doomed.field(0));
    clsCompanies registry;
    report.line(QStringLiteral("W %1").arg(n));
    const bool deleted = registry.DeleteCompany(id);
    report.line(QStringLiteral("S %1").arg(n));
    if (!deleted)
        failure = QStringLiteral("operation %1: the company was not deleted").arg(n);
    return deleted;
}

// A company's check list changed (a text and a choice) and saved as its window saves it.
bool saveCheckList(db::Database& library, std::int64_t n, std::uint64_t h, const Reporter& report,
                   QString& failure)
{
    const std::vector<std::int32_t> ids = companyIds(library);
    clsTRS trs(&library);
    if (!trs.DBtoTRS(ids.at((h >> 8) % ids.size()))) {
        failure = QStringLiteral("operation %1: the study does not load").arg(n);
        return false;
    }
    clsQNTData record;
    trs.LoadQNTData(record);
    record.Preparedby = QStringLiteral("Run %1").arg(n);
    record.txtGrowth = QString(static_cast<int>((h >> 16) % 60), QLatin1Char('g'));
    record.optGrowthFactors = static_cast<std::int16_t>((h >> 24) % 3);
    report.line(QStringLiteral("W %1").arg(n));
    const bool saved = checklist::SaveQuennet(trs, record);
    report.line(QStringLiteral("S %1").arg(n));
    if (!saved)
        failure = QStringLiteral("operation %1: the check list was not saved").arg(n);
    return saved;
}

// One company of a batch updated from newer figures (its sales and EPS of a year
// changed); each company's update is its own transaction, the unit here.
bool updateOne(db::Database& library, FakeWorkspaceService& service, std::int64_t n, std::uint64_t h,
               const Reporter& report, QString& failure)
{
    const std::vector<std::int32_t> ids = companyIds(library);
    const std::int32_t id = ids.at(static_cast<std::size_t>(n) % ids.size());
    clsTRS newer(&library);
    if (!newer.DBtoTRS(id)) {
        failure = QStringLiteral("operation %1: the study does not load").arg(n);
        return false;
    }
    const rt::Variant year(static_cast<std::int16_t>(1 + (h >> 8) % 10));
    newer.AnnualData.SetData(AnnualIndex::Sales, year, rt::Variant(100.0 + static_cast<double>(n % 1000)));
    newer.AnnualData.SetData(AnnualIndex::EPS, year, rt::Variant(1.0 + static_cast<double>(n % 200) / 100));
    service.text = newer.TRSToString();
    bool cancel = false;
    std::int16_t discrepancyChoice = DiscrepancyChoice::Update;
    clsTRS trs(&library);
    report.line(QStringLiteral("W %1").arg(n));
    const bool updated = trs.UpdateData(id, 0, cancel, discrepancyChoice);
    report.line(QStringLiteral("S %1").arg(n));
    if (!updated)
        failure = QStringLiteral("operation %1: the company was not updated").arg(n);
    return updated;
}

std::optional<std::int32_t> idOf(db::Database& library, const QString& sql, const std::vector<rt::Variant>& values)
{
    db::Snapshot rows = library.openQuery(sql, values);
    if (rows.eof())
        return std::nullopt;
    return rt::CLng(rows.field(0));
}

std::optional<std::int32_t> portfolioNamed(db::Database& library, const QString& name)
{
    return idOf(library, QStringLiteral("SELECT PortfolioID FROM Portfolios WHERE Name = ?"),
                {rt::Variant(name)});
}

std::optional<std::int32_t> holdingOf(db::Database& library, std::int32_t portfolio, std::int32_t company)
{
    return idOf(library,
                QStringLiteral("SELECT HoldingID FROM PortfolioShares WHERE PortfolioID = ? AND CompanyID = ?"),
                {rt::Variant(portfolio), rt::Variant(company)});
}

// One portfolio change as the portfolio manager makes it; each is one unit.
class PortfolioWriter {
public:
    PortfolioWriter(db::Database& library, FakeMessageService& messages)
        : m_library(library), m_messages(messages), m_manager(&m_dialogs)
    {
    }

    // "Kept" (created by the first operation): a company of it gets a holding, or its holding's shares changed, or the
    // holding removed.
    bool changeHolding(std::int64_t n, std::uint64_t h, const Reporter& report, QString& failure)
    {
        const std::optional<std::int32_t> kept = portfolioNamed(m_library, QStringLiteral("Kept"));
        if (!kept)
            return portfolioNamedOrNew(QStringLiteral("Kept"), report, n) != 0 ||
                   fail(failure, n, QStringLiteral("the portfolio was not created"));
        const std::int32_t portfolio = *kept;
        const std::vector<std::int32_t> ids = companyIds(m_library);
        const std::int32_t company = ids.at((h >> 8) % ids.size());
        const std::optional<std::int32_t> holding = holdingOf(m_library, portfolio, company);
        m_dialogs.shares = {static_cast<float>(1 + (h >> 16) % 500)};
        report.line(QStringLiteral("W %1").arg(n));
        bool done = false;
        if (!holding) {
            done = ResultIsTrue(*m_manager.addHolding(portfolio, company));
        } else if ((h >> 24) % 3 != 0) {
            done = ResultIsTrue(*m_manager.changeHolding(*holding));
        } else {
            m_messages.script({MessageAnswer::Yes});
            done = ResultIsTrue(*m_manager.removeCompanyFromPortfolio(*holding));
        }
        report.line(QStringLiteral("S %1").arg(n));
        return done || fail(failure, n, QStringLiteral("the holding was not changed"));
    }

    // "Doomed": created, given two holdings one operation each, then deleted with them.
    bool growOrDelete(std::int64_t n, std::uint64_t h, const Reporter& report, QString& failure)
    {
        const std::optional<std::int32_t> doomed = portfolioNamed(m_library, QStringLiteral("Doomed"));
        if (!doomed)
            return portfolioNamedOrNew(QStringLiteral("Doomed"), report, n) != 0 ||
                   fail(failure, n, QStringLiteral("the portfolio was not created"));
        const std::vector<std::int32_t> ids = companyIds(m_library);
        for (std::size_t i = 0; i < 2 && i < ids.size(); ++i) {
            if (holdingOf(m_library, *doomed, ids[i]))
                continue;
            m_dialogs.shares = {static_cast<float>(1 + (h >> 16) % 500)};
            report.line(QStringLiteral("W %1").arg(n));
            const bool added = ResultIsTrue(*m_manager.addHolding(*doomed, ids[i]));
            report.line(QStringLiteral("S %1").arg(n));
            return added || fail(failure, n, QStringLiteral("the holding was not added"));
        }
        m_messages.script({MessageAnswer::Yes});
        report.line(QStringLiteral("W %1").arg(n));
        const bool deleted = m_manager.DeletePortfolioByID(*doomed);
        report.line(QStringLiteral("S %1").arg(n));
        return deleted || fail(failure, n, QStringLiteral("the portfolio was not deleted"));
    }

    // The package exported once from "Club" (a replay finds the one the first run
    // wrote), imported over the library's companies as the portfolio "Imported n".
    bool importPackage(const QString& package, std::int64_t n, const Reporter& report, QString& failure)
    {
        if (!QFileInfo::exists(package)) {
            m_dialogs.chosen = {portfolioNamed(m_library, QStringLiteral("Club")).value_or(0)};
            PrinterDialogs files;
            files.saveAnswer = package;
            m_manager.exportPortfolio();
            if (!QFileInfo::exists(package))
                return fail(failure, n, QStringLiteral("no package: ") + m_messages.last().text);
        }
        const QString name = QStringLiteral("Imported %1").arg(n);
        m_dialogs.addPortfolio = {EnterPortfolio(name)};
        report.line(QStringLiteral("W %1").arg(n));
        m_manager.importPortfolioPackage(package, 0);
        report.line(QStringLiteral("S %1").arg(n));
        return portfolioNamed(m_library, name).has_value() ||
               fail(failure, n, QStringLiteral("not imported: ") + m_messages.last().text);
    }

private:
    // The portfolio of that name, created through the manager (as the operation's
    // unit) when missing; 0 when it could not be.
    std::int32_t portfolioNamedOrNew(const QString& name, const Reporter& report, std::int64_t n)
    {
        if (const std::optional<std::int32_t> id = portfolioNamed(m_library, name))
            return *id;
        m_dialogs.addPortfolio = {EnterPortfolio(name)};
        report.line(QStringLiteral("W %1").arg(n));
        const std::shared_ptr<clsCollector> created = m_manager.getNewPortfolioInfo();
        report.line(QStringLiteral("S %1").arg(n));
        return ResultIsTrue(*created) ? rt::CLng(created->item(QStringLiteral("Id"))) : 0;
    }

    static bool fail(QString& failure, std::int64_t n, const QString& what)
    {
        failure = QStringLiteral("operation %1: %2").arg(n).arg(what);
        return false;
    }

    db::Database& m_library;
    FakeMessageService& m_messages;
    FakePortfolioDialogs m_dialogs; // a new portfolio named and a share count as told
    clsPortfolioMgr m_manager;
};

// The kinds that write through the library straight on its file.
int writeLibrary(WriteKind kind, const QString& path, std::uint64_t seed, std::int64_t first, std::int64_t last,
                 const Reporter& report)
{
    settleIn(path);
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionName"), QStringLiteral("Corvane Data"));
    FakeMessageService messages;
    // The data service serves the study text it was given for the ticker asked; the
    // alerts are answered "update", as a user updating a batch does.
    FakeWorkspaceService dataService;
    FakeStudyWindows alerts;
    alerts.discrepancyForAll = true;
    const QString package = QFileInfo(path).absoluteDir().filePath(QStringLiteral("../backup/Club.vdp"));
    QDir().mkpath(QFileInfo(package).absolutePath());
    const std::unique_ptr<db::Database> library = db::Database::open(path);
    setCurrentLibrary(library.get());
    report.line(QStringLiteral("R"));
    Writer writer(*library, seed, messages);
    PortfolioWriter portfolios(*library, messages);
    for (std::int64_t n = first; last == 0 || n <= last; ++n) {
        report.line(QStringLiteral("B %1").arg(n));
        QString failure;
        const std::uint64_t h = mixed(seed, n);
        bool done = false;
        if (kind == WriteKind::PriceFile)
            done = applyPriceFile(*library, n, h, report, messages, failure);
        else if (kind == WriteKind::StockSplit)
            done = splitOne(*library, n, h, report, failure);
        else if (kind == WriteKind::Deletion)
            done = saveOrDelete(*library, writer, n, report, failure);
        else if (kind == WriteKind::PackageImport)
            done = portfolios.importPackage(package, n, report, failure);
        else if (kind == WriteKind::DataUpdate)
            done = updateOne(*library, dataService, n, h, report, failure);
        else if (kind == WriteKind::CheckList)
            done = saveCheckList(*library, n, h, report, failure);
        else if (kind == WriteKind::Holdings)
            done = portfolios.changeHolding(n, h, report, failure);
        else if (kind == WriteKind::PortfolioDeletion)
            done = portfolios.growOrDelete(n, h, report, failure);
        else
            done = writer.run(n, &report, failure);
        if (!done) {
            report.line(QStringLiteral("E ") + failure);
            return 3;
        }
        report.line(QStringLiteral("C %1 %2").arg(n).arg(digestOf(*library)));
    }
    setCurrentLibrary(nullptr);
    library->close();
    return 0;
}



// The library manager's file replacements, by turns with study saves: compaction in place (the previous content kept as vd.bak), repair in place,
// restore from the backup archive beside the program folder (the manager reopens the
// library after each), a copy saved under a fixed name beside the library, a backup
// archive written beside it over the last one.
class ManagerWriter {
public:
    ManagerWriter(WriteKind kind, const QString& path, std::uint64_t seed)
        : m_kind(kind), m_path(QFileInfo(path).absoluteFilePath()), m_seed(seed),
          m_backups(QFileInfo(path).absoluteDir().filePath(kind == WriteKind::Backup ? QStringLiteral(".")
                                                                                      : QStringLiteral("../backup")))
    {
        m_dialogs.openAnswer = m_backups + QStringLiteral("/vd.VDB");
        settleIn(path);
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), m_path);
        m_manager.LibOpenInitialDBFromIni();
    }

    // Opened; for a restore, the archive exists (made from the library as it is now
    // when missing: a replay finds the one the first run made).
    bool ready(QString& failure)
    {
        if (!CurrentLibrary())
            failure = QStringLiteral("the library manager opened no library");
        else if (m_kind == WriteKind::Restore && !QFileInfo::exists(m_backups + QStringLiteral("/vd.VDB"))) {
            QDir().mkpath(m_backups);
            m_manager.backupto(m_backups, DriveRemovable);
            if (!QFileInfo::exists(m_backups + QStringLiteral("/vd.VDB")))
                failure = QStringLiteral("no backup: ") + m_messages.last().text;
        }
        return failure.isEmpty();
    }

    bool run(std::int64_t n, const Reporter& report, QString& failure)
    {
        // By turns, so that each operation is one unit: a repair may write the rows in
        // another order than the save left them.
        if (mixed(m_seed, n) % 2 != 0) {
            Writer writer(*CurrentLibrary(), m_seed, m_messages);
            return writer.run(n, &report, failure);
        }
        report.line(QStringLiteral("W %1").arg(n));
        const bool replaced = replace();
        report.line(QStringLiteral("S %1").arg(n));
        if (!replaced || !CurrentLibrary())
            failure = QStringLiteral("operation %1: %2").arg(n).arg(m_error.isEmpty() ? m_messages.last().text : m_error);
        return failure.isEmpty();
    }

private:
    bool replace()
    {
        switch (m_kind) {
        case WriteKind::Compact:
            m_manager.CompactLibrary();
            return m_messages.last().text == QLatin1String("Database compacted successfully");
        case WriteKind::Repair: {
            CurrentLibrary()->close();
            const bool repaired = m_manager.FixDB(m_path);
            m_manager.LibOpenInitialDBFromIni();
            return repaired;
        }
        case WriteKind::SaveCopy:
            return saveCopy();
        case WriteKind::Backup:
            if (QFileInfo::exists(m_backups + QStringLiteral("/vd.VDB")))
                m_messages.script({MessageAnswer::Yes}); // replace the archive there
            m_manager.backupto(m_backups, DriveRemovable);
            return m_messages.last().text == QLatin1String("Database was successfully backed up");
        default:
            return m_manager.restorefrom(m_backups);
        }
    }

    // The copy step of the manager's Save a copy, which the library stays current through.
    bool saveCopy()
    {
        try {
            CompactLibraryInto(*CurrentLibrary(), QFileInfo(m_path).absoluteDir().filePath(SecondTargetNameOf(m_kind)));
            return true;
        } catch (const rt::Error& error) {
            m_error = error.description();
            return false;
        }
    }

    WriteKind m_kind;
    QString m_path;
    std::uint64_t m_seed;
    QString m_backups;
    FakeMessageService m_messages;
    PrinterDialogs m_dialogs;
    clsLibMgr m_manager;
    QString m_error; // why the copy failed
};

int writeThroughManager(WriteKind kind, const QString& path, std::uint64_t seed, std::int64_t first,
                        std::int64_t last, const Reporter& report)
{
    // A backup's compacted copy is made in a temporary folder: in the child's folder, so
    // that a kill's leftover is counted there as a work file.
    if (kind == WriteKind::Backup)
        qputenv("TMPDIR", QFileInfo(path).absolutePath().toUtf8());
    ManagerWriter writer(kind, path, seed);
    QString failure;
    if (!writer.ready(failure)) {
        report.line(QStringLiteral("E ") + failure);
        return 3;
    }
    report.line(QStringLiteral("R"));
    for (std::int64_t n = first; last == 0 || n <= last; ++n) {
        report.line(QStringLiteral("B %1").arg(n));
        if (!writer.run(n, report, failure)) {
            report.line(QStringLiteral("E ") + failure);
            return 3;
        }
        report.line(QStringLiteral("C %1 %2").arg(n).arg(digestOf(*CurrentLibrary())));
    }
    return 0;
}

// One value a time written to vd.ini (the whole file is written again each time); its
// length changes (within the 126 characters a value keeps; it ends in no blank, which
// reading trims), so that a half-written file cannot pass for a whole one.
int writeSettings(const QString& path, std::uint64_t seed, std::int64_t first, std::int64_t last,
                  const Reporter& report)
{
    settleIn(path);
    report.line(QStringLiteral("R"));
    for (std::int64_t n = first; last == 0 || n <= last; ++n) {
        report.line(QStringLiteral("B %1").arg(n));
        const std::uint64_t h = mixed(seed, n);
        const QString key = QStringLiteral("Key%1").arg(h % 6);
        const QString value = QStringLiteral("%1 %2.").arg(n).arg(QString(static_cast<int>((h >> 8) % 100), QLatin1Char('v')));
        report.line(QStringLiteral("W %1").arg(n));
        PutIniSetting(QStringLiteral("Kill test"), key, value, path);
        report.line(QStringLiteral("S %1").arg(n));
        if (GetIniSetting(QStringLiteral("Kill test"), key, path) != value) {
            report.line(QStringLiteral("E operation %1: the value was not written").arg(n));
            return 3;
        }
        report.line(QStringLiteral("C %1 %2").arg(n).arg(QString::fromLatin1(FileDigest(path))));
    }
    return 0;
}

} // namespace

QString NameOf(WriteKind kind)
{
    switch (kind) {
    case WriteKind::StudySaves:
        return QStringLiteral("study saves");
    case WriteKind::PriceFile:
        return QStringLiteral("price file");
    case WriteKind::StockSplit:
        return QStringLiteral("stock split");
    case WriteKind::Deletion:
        return QStringLiteral("company deleted");
    case WriteKind::Holdings:
        return QStringLiteral("holdings");
    case WriteKind::PortfolioDeletion:
        return QStringLiteral("portfolio deleted");
    case WriteKind::CheckList:
        return QStringLiteral("check list saved");
    case WriteKind::DataUpdate:
        return QStringLiteral("data update");
    case WriteKind::PackageImport:
        return QStringLiteral("package import");
    case WriteKind::Compact:
        return QStringLiteral("compact");
    case WriteKind::Repair:
        return QStringLiteral("repair");
    case WriteKind::Restore:
        return QStringLiteral("backup and restore");
    case WriteKind::SaveCopy:
        return QStringLiteral("save a copy");
    case WriteKind::Backup:
        return QStringLiteral("backup");
    case WriteKind::Settings:
        return QStringLiteral("vd.ini written");
    }
    return {};
}

QString TargetNameOf(WriteKind kind)
{
    return kind == WriteKind::Settings ? QStringLiteral("vd.ini") : QStringLiteral("vd.mdb");
}

QString SecondTargetNameOf(WriteKind kind)
{
    if (kind == WriteKind::SaveCopy)
        return QStringLiteral("Copy.mdb");
    return kind == WriteKind::Backup ? QStringLiteral("vd.VDB") : QString();
}

int RunLibraryWriter(WriteKind kind, const QString& path, std::uint64_t seed, std::int64_t first, std::int64_t last,
                     int reportFd)
{
    const Reporter report(reportFd);
    // Saving stamps the time: a fixed one, so that a replay writes the same rows.
    rt::setClockForTesting([] { return QDateTime(QDate(2005, 4, 1), QTime(10, 0)); });
    clsEventMgr bus;
    setEventMgr(&bus);
    int result = 3;
    try {
        switch (kind) {
        case WriteKind::StudySaves:
        case WriteKind::PriceFile:
        case WriteKind::StockSplit:
        case WriteKind::Deletion:
        case WriteKind::Holdings:
        case WriteKind::PortfolioDeletion:
        case WriteKind::CheckList:
        case WriteKind::DataUpdate:
        case WriteKind::PackageImport:
            result = writeLibrary(kind, path, seed, first, last, report);
            break;
        case WriteKind::Compact:
        case WriteKind::Repair:
        case WriteKind::Restore:
        case WriteKind::SaveCopy:
        case WriteKind::Backup:
            result = writeThroughManager(kind, path, seed, first, last, report);
            break;
        case WriteKind::Settings:
            result = writeSettings(path, seed, first, last, report);
            break;
        }
    } catch (const rt::Error& e) {
        report.line(QStringLiteral("E ") + e.description());
    }
    setEventMgr(nullptr);
    return result;
}
