// Every road that opens a file the user names takes only a regular file: a FIFO would
// hold the one thread in open() until some writer came, a device reads without end.
// Each is refused at once, with the road's own message, and nothing is written.

#include "FakeMessageService.h"
#include "TempHome.h"

#include "exchange/PriceSupport.h"
#include "exchange/TickerListFile.h"
#include "library/RestoreArchive.h"
#include "study/CompanyFileIO.h"
#include "study/clsTRS.h"

#include "platform/zip/ZipArchive.h"
#include "platform/zip/ZipReading.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const QString NotRegular = QStringLiteral("not a regular file");

// What a road made of the path: refused or not, and the reason it gave ("" for none).
struct Outcome {
    bool refused = false;
    QString reason;
};

// How a road tells why it refused: by its own channel (a message or a text it hands
// back), or not at all.
enum class Reason { Told, None };

struct Road {
    const char* name;
    Reason reason;
    std::function<Outcome(const QString& path, const QString& work)> take;
};

// The messages this case showed, not those of the cases before it.
Outcome shownSince(std::size_t before, bool refused, const FakeMessageService& messages)
{
    QStringList shown;
    for (std::size_t i = before; i < messages.calls().size(); ++i)
        shown << messages.calls()[i].text;
    return {refused, shown.join(QLatin1Char('\n'))};
}

std::vector<Road> roads(FakeMessageService& messages)
{
    return {
        {"study text", Reason::Told, [&](const QString& path, const QString&) {
             const std::size_t before = messages.calls().size();
             clsTRS study;
             return shownSince(before, !study.filetoTRS(path), messages);
         }},
        {"company file", Reason::Told, [](const QString& path, const QString&) {
             QString reason;
             const bool read = ReadCompanyFile(path, 1 << 20, [&](const QString& why) { reason = why; }).has_value();
             return Outcome{!read, reason};
         }},
        {"price file", Reason::Told, [&](const QString& path, const QString&) {
             const std::size_t before = messages.calls().size();
             return shownSince(before, !ReadPriceText(path).has_value(), messages);
         }},
        {"ticker list", Reason::Told, [](const QString& path, const QString&) {
             QString reason;
             return Outcome{!tickerlist::ReadFile(path, reason).has_value(), reason};
         }},
        {"zip listing", Reason::None, [&](const QString& path, const QString&) {
             const std::size_t before = messages.calls().size();
             return shownSince(before, !zipfile::ListEntries(path).has_value(), messages);
         }},
        {"zip study", Reason::None, [&](const QString& path, const QString&) {
             const std::size_t before = messages.calls().size();
             return shownSince(before, !zipfile::ReadLastMatch(path, QStringLiteral("*.TRS")).has_value(), messages);
         }},
        {"restore plan", Reason::Told, [](const QString& path, const QString&) {
             QString refusal;
             return Outcome{!PlanRestoreArchive(path, refusal).has_value(), refusal};
         }},
        {"restore entry", Reason::Told, [](const QString& path, const QString& work) {
             QString error;
             return Outcome{!zipfile::ExtractEntry(path, QStringLiteral("vd.mdb"), work + QStringLiteral("/vd.mdb"),
                                                   1 << 20, error),
                            error};
         }},
        {"package", Reason::Told, [](const QString& path, const QString& work) {
             QString error;
             return Outcome{!zipfile::ExtractArchive(path, work, 1 << 20, error).has_value(), error};
         }},
    };
}

// A socket file with no one listening: open() gives ENXIO.
void makeSocketFile(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A reader blocked in open() on the FIFO is let go: a writer comes and goes at once.
void releaseReader(const QString& fifo)
{
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
}

struct Kind {
    const char* name;
    bool reasonIsNotRegular; // a dangling link is just missing
};

class FileRoads : public ::testing::Test {
protected:
    FileRoads()
    {
        QDir().mkpath(folder());
        QDir().mkpath(work());
        EXPECT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
        makeSocketFile(path("socket"));
        QFile::link(QStringLiteral("/dev/zero"), path("device"));
        QDir().mkpath(path("folder"));
        QFile::link(path("nowhere"), path("dangling"));
    }

    QString folder() const { return home.file(QStringLiteral("named")); }
    QString work() const { return home.file(QStringLiteral("work")); }
    QString path(const char* kind) const { return folder() + QLatin1Char('/') + QString::fromLatin1(kind); }
    QStringList written() const
    {
        QStringList all;
        for (const QString& where : {folder(), work(), home.path()})
            all << QDir(where).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        return all;
    }

    TempHome home;
    FakeMessageService messages;
};

TEST_F(FileRoads, AFileThatIsNotARegularFileIsRefusedAtOnceOnEveryRoad)
{
    const Kind kinds[] = {{"pipe", true}, {"socket", true}, {"device", true}, {"folder", true}, {"dangling", false}};
    const QStringList before = written();
    for (const Road& road : roads(messages)) {
        for (const Kind& kind : kinds) {
            const QString named = path(kind.name);
            std::future<Outcome> taken = std::async(std::launch::async, road.take, named, work());
            const bool atOnce = taken.wait_for(1s) == std::future_status::ready;
            if (!atOnce)
                releaseReader(named);
            const Outcome outcome = taken.get();
            EXPECT_TRUE(atOnce) << road.name << " waited on the " << kind.name;
            EXPECT_TRUE(outcome.refused) << road.name << ", " << kind.name;
            if (road.reason == Reason::None) {
                EXPECT_TRUE(outcome.reason.isEmpty())
                    << road.name << ", " << kind.name << " has no reason to tell: " << outcome.reason.toStdString();
            } else if (kind.reasonIsNotRegular) {
                EXPECT_TRUE(outcome.reason.contains(NotRegular))
                    << road.name << ", " << kind.name << ": \"" << outcome.reason.toStdString() << '"';
            } else {
                EXPECT_FALSE(outcome.reason.isEmpty()) << road.name << ", " << kind.name << " tells its reason";
            }
        }
    }
    EXPECT_EQ(written(), before) << "nothing written";
}

TEST_F(FileRoads, EachRoadGivesItsOwnMessageForAPipe)
{
    clsTRS study;
    EXPECT_FALSE(study.filetoTRS(path("pipe")));
    EXPECT_EQ(messages.last().text, QStringLiteral("An error has occurred: not a regular file  Import aborted."));

    QString reported;
    EXPECT_FALSE(ReadCompanyFile(path("pipe"), 1 << 20, [&](const QString& why) { reported = why; }));
    EXPECT_EQ(reported, NotRegular);

    EXPECT_FALSE(ReadPriceText(path("pipe")).has_value());
    EXPECT_EQ(messages.last().text, path("pipe") + QStringLiteral(" cannot be read as a price file: not a regular file."));
}

TEST_F(FileRoads, ALinkToARegularFileIsFollowed)
{
    const QString list = home.file(QStringLiteral("list.txt"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MSFT\r\nIBM\r\n");
    file.close();
    const QString link = path("link.txt");
    ASSERT_TRUE(QFile::link(list, link));
    QString reason;
    EXPECT_EQ(tickerlist::ReadFile(link, reason), (QStringList{"msft", "ibm"})) << reason.toStdString();
}

} // namespace
