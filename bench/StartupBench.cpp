// Times the start of Veldrin5Server (offscreen, as its own process, on a library of
// companies made here, 5,000 unless told) until its main window stands with the stock
// library listed, against a bare Qt program that shows an empty MDI window with the
// same companies read through the SQLite C API; both in the same run, alternating,
// the median of each printed with their ratio. Run by hand:
//   bench_startup [runs] [companies] [years]
// where years (0 unless told) gives every company that many annual rows, four quarterly
// and twelve price rows a year.

#include "library/LibrarySchema.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int DefaultCompanies = 5000;
// Limit for one program start, applied to each process separately.
constexpr int ReadyTimeoutMs = 60000;

// All rows go into one transaction, which spares SQLite a commit per company. The database is
// closed on return, so it can be reopened by path.
void buildLibrary(const QString& path, int companies)
{
    std::unique_ptr<db::Database> library = CreateLibrarySchema(path);
    db::Transaction transaction(*library);
    db::TableRecordset company = library->openTable(QStringLiteral("Company"));
    for (int i = 0; i < companies; ++i) {
        company.addNew();
        // Names count down while tickers count up: with 5,000 companies the first row is "Company
        // 5000" with ticker T0. Insertion order is therefore the reverse of the numbering in the
        // names.
        company.setField(QStringLiteral("Name"),
                         rt::Variant(QStringLiteral("Company %1").arg(companies - i)));
        company.setField(QStringLiteral("Ticker"), rt::Variant(QStringLiteral("T%1").arg(i)));
        // Cycles through ids 1 to 7.
        company.setField(QStringLiteral("ExchangeID"),
                         rt::Variant::byte(static_cast<std::uint8_t>(1 + i % 7)));
        // The three dates repeat after 900, 700 and 800 companies, so their orders differ from one
        // another and from the row order.
        company.setField(QStringLiteral("LastUpdate"), rt::Variant(rt::Date{38000.0 + i % 900}));
        company.setField(QStringLiteral("CurrentPriceDate"), rt::Variant(rt::Date{38100.0 + i % 700}));
        company.setField(QStringLiteral("DateOfData"), rt::Variant(rt::Date{37900.0 + i % 800}));
        // False for every third company, starting with the first; DataLocked is true for every
        // seventeenth.
        company.setField(QStringLiteral("SyncOutlierFlag"), rt::Variant(i % 3 != 0));
        company.setField(QStringLiteral("DataLocked"), rt::Variant(i % 17 == 0));
        company.update();
    }
    transaction.commit();
}

// Takes company ids to run from 1 to companies without gaps, as expected of a library just filled
// by buildLibrary. Each company gets 17 rows a year, so 5,000 companies over 10 years make 850,000
// rows, again in one transaction.
void addYearsOfRows(db::Database& library, int companies, int years)
{
    db::Transaction transaction(library);
    const QString annual = QStringLiteral("INSERT INTO Annual (CompanyID, Year, Sales, EPS) VALUES (?, ?, 100, 1.5)");
    const QString quarterly =
        QStringLiteral("INSERT INTO Quarterly (CompanyID, Year, Quarter, QtrSales) VALUES (?, ?, ?, 25)");
    const QString prices = QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, ?, ?, 9.5)");
    for (std::int32_t id = 1; id <= companies; ++id) {
        const rt::Variant company(id);
        for (std::int16_t year = 2000; year < 2000 + years; ++year) {
            library.execute(annual, {company, rt::Variant(year)});
            for (std::int16_t quarter = 1; quarter <= 4; ++quarter)
                library.execute(quarterly, {company, rt::Variant(year), rt::Variant(quarter)});
            for (std::int16_t month = 1; month <= 12; ++month)
                library.execute(prices, {company, rt::Variant(year), rt::Variant(month)});
        }
    }
    transaction.commit();
}

// If the file cannot be opened, nothing is written and no error is returned. The name and folder
// must agree with the home that timeUntilReady passes on in VELDRIN_HOME.
void writeSettings(const QString& home, const QString& library)
{
    QFile ini(home + QStringLiteral("/vd.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return;
    ini.write(QStringLiteral("[Setup]\r\nDatabase=%1\r\nAutocheckUpdate=False\r\n").arg(library).toUtf8());
}

// Processor time of every live thread of a process so far, in milliseconds: the
// scheduler's own account (/proc/<pid>/task/<tid>/schedstat), in nanoseconds.
double processorMsOf(qint64 pid)
{
    // Stays 0 when the process is gone, because its task folder then lists nothing.
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        // A thread can end between the listing and this open; it is then skipped. The first number
        // is time spent running, so 1,250,000,000 ns adds 1250 ms.
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return total;
}

// Wall and processor milliseconds from the start of the program until it writes the line on
// stderr; -1 when it never does. The program is ended afterwards.
struct StartTime {
    // A negative time marks a start that never became ready; the message in timeUntilReady and the
    // exit code of main depend on it.
    double wallMs = -1;
    double processorMs = -1;
};

StartTime timeUntilReady(const QString& program, const QStringList& arguments, const QString& home,
                         const QByteArray& readyLine)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VELDRIN_HOME"), home);
    environment.insert(QStringLiteral("VELDRIN_REPORT_READY"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    // Started before the process, so creating and loading the program are part of the measured
    // time.
    clock.start();
    process.start(program, arguments);
    // waitForReadyRead watches the current read channel, which is standard output by default.
    // Without this, the ready line on stderr would not wake the wait.
    process.setReadChannel(QProcess::StandardError);
    QByteArray output;
    StartTime time;
    // Also ends when the program could not be started or has quit, rather than sitting out the
    // full minute.
    while (clock.elapsed() < ReadyTimeoutMs && process.state() != QProcess::NotRunning) {
        // The 100 ms bound how long it takes to notice the timeout; output that arrives sooner
        // ends the wait at once, so the measurement is not rounded to 100 ms.
        process.waitForReadyRead(100);
        // Output is collected because the ready line may arrive split over several reads.
        output += process.readAllStandardError();
        if (output.contains(readyLine)) {
            time.wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            // Taken after the wall time, so that reading /proc does not lengthen it, and before
            // the kill, while the threads are still listed.
            time.processorMs = processorMsOf(process.processId());
            break;
        }
    }
    process.kill();
    // Waits for the process to be gone so that it does not compete with the next one being timed.
    process.waitForFinished(5000);
    if (time.wallMs < 0)
        std::fprintf(stderr, "%s did not report ready:\n%s\n", qPrintable(program), output.constData());
    return time;
}

// Sorts its own copy, leaving the caller's order alone. An even count gives the upper of the two
// middle values: the third smallest of four. Failed starts count as -1 and sort first, so {-1,
// 300, 310, 320, 330} gives 310.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Runs and companies are at least 1, while years may be 0, which skips the extra rows.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int companies = argc > 2 ? std::max(1, std::atoi(argv[2])) : DefaultCompanies;
    const int years = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
    QTemporaryDir home;
    const QString library = home.filePath(QStringLiteral("vd.mdb"));
    buildLibrary(library, companies);
    // The temporary database stays open until the call returns and is closed right after, before
    // any timed program opens the file.
    if (years > 0)
        addYearsOfRows(*db::Database::open(library), companies, years);
    writeSettings(home.path(), library);

    std::vector<double> server;
    std::vector<double> bare;
    std::vector<double> serverProcessor;
    std::vector<double> bareProcessor;
    for (int run = 0; run < runs; ++run) {
        // The server gets no arguments and is pointed to the library by the settings in home,
        // whereas the bare program is handed the path.
        const StartTime s =
            timeUntilReady(QStringLiteral(VELDRIN_SERVER), {}, home.path(), "Veldrin5Server ready");
        const StartTime b = timeUntilReady(QStringLiteral(VELDRIN_BARE_MDI), {library}, home.path(), "ready");
        server.push_back(s.wallMs);
        serverProcessor.push_back(s.processorMs);
        bare.push_back(b.wallMs);
        bareProcessor.push_back(b.processorMs);
    }
    const double serverMs = median(server);
    const double bareMs = median(bare);
    const double serverCpu = median(serverProcessor);
    const double bareCpu = median(bareProcessor);
    std::printf("start-up to the main window with %d companies listed (%d years of rows each), median of %d runs\n",
                companies, years, runs);
    std::printf("                          wall time   processor time\n");
    std::printf("  Veldrin5Server          %8.1f ms   %8.1f ms\n", serverMs, serverCpu);
    std::printf("  bare Qt MDI with list   %8.1f ms   %8.1f ms\n", bareMs, bareCpu);
    // The goal is printed for the reader and does not affect the exit code. A ratio prints as 0
    // when the bare side has no positive median.
    std::printf("  ratio                   %8.2f      %8.2f     (goal at most 1.5)\n",
                bareMs > 0 ? serverMs / bareMs : 0.0, bareCpu > 0 ? serverCpu / bareCpu : 0.0);
    // Success means that both sides have a positive median wall time, whatever their ratio.
    return serverMs > 0 && bareMs > 0 ? 0 : 1;
}
