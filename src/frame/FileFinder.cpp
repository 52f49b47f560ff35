/*
 * Walks a folder tree for files that match a pattern. findFirst and findall both go through run,
 * which sets up the search state in the members; searchFolder then recurses and calls reportFiles
 * for a folder before entering its subfolders. m_keepSearching is the shared stop signal: Cancel,
 * the receiver and a first match can each clear it, and the loops test it before they go on.
 * searchRunning is shared by all finders, so a search started from a pending message is turned
 * away while one is under way.
 */
#include "FileFinder.h"

#include "platform/runtime/PendingMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


#include <sys/stat.h>

#include <optional>

namespace {

bool searchRunning = false;

// Pseudo file systems: endless, or files that change while they are read.
bool leftOut(const QString& folder)
{
    for (const char* pseudo : {"/proc", "/sys", "/dev"}) {
        const QString root = QString::fromLatin1(pseudo);
        // The added slash keeps a folder such as "/devices" in the search, while "/dev" and
        // "/dev/shm" are left out.
        if (folder == root || folder.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

// The device of the folder itself (a link is not followed); nullopt when unreadable.
std::optional<unsigned long long> deviceOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return static_cast<unsigned long long>(info.st_dev);
}

// The root folder already ends in "/", so a file in it becomes "/a.txt" and not "//a.txt".
QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Ties searchRunning to the scope of run, so the flag is cleared on every way out, an exception
// from a receiver included.
class RunningSearch {
public:
    RunningSearch() { searchRunning = true; }
    ~RunningSearch() { searchRunning = false; }
    RunningSearch(const RunningSearch&) = delete;
    RunningSearch& operator=(const RunningSearch&) = delete;
};

} // namespace

bool clsFileFinder::searching()
{
    return searchRunning;
}

QString clsFileFinder::strWithoutNull(QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

QString clsFileFinder::findFirst()
{
    return run(nullptr, true);
}

QString clsFileFinder::findall(clsFindReceiver* receiver)
{
    if (!receiver)
        return QString();
    return run(receiver, false);
}

QString clsFileFinder::run(clsFindReceiver* receiver, bool stopAtFirst)
{
    m_lastMatch.clear();
    if (searchRunning)
        return QString();
    // The members below are set only past the test above, so a refused call on a finder that is
    // already searching leaves its receiver and stop flag as they were.
    const RunningSearch guard;
    m_receiver = receiver;
    m_stopAtFirst = stopAtFirst;
    m_keepSearching = true;
    const QString start = QDir::cleanPath(QDir(m_start).absolutePath());
    // A start folder that cannot be read, or is itself a link, has no device, and the search ends
    // without a match.
    if (const std::optional<unsigned long long> device = deviceOf(start))
        searchFolder(start, *device);
    rt::LetPendingMessagesRun();
    m_receiver = nullptr;
    return m_lastMatch;
}

void clsFileFinder::searchFolder(const QString& folder, unsigned long long device)
{
    // Messages run before the flag is tested, so a Cancel handled here ends the search before this
    // folder is read.
    rt::LetPendingMessagesRun();
    if (!m_keepSearching || leftOut(folder))
        return;
    reportFiles(folder);
    const QDir dir(folder);
    const QFileInfoList subfolders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden | QDir::System,
                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders) {
        if (!m_keepSearching)
            return;
        if (sub.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString path = sub.absoluteFilePath();
        const std::optional<unsigned long long> subDevice = deviceOf(path);
        // The device handed down is always that of the start folder, so the walk stops at a mount
        // point of another file system.
        if (subDevice && *subDevice == device)
            searchFolder(path, device);
    }
}

void clsFileFinder::reportFiles(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({m_pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (!m_keepSearching)
            return;
        // Recorded before the receiver is told, so the match at which the receiver ends the search
        // is still the one that run returns.
        m_lastMatch = withSeparator(folder) + name;
        if (m_stopAtFirst) {
            m_keepSearching = false;
            return;
        }
        // m_receiver is not null here: findall refuses a null one, and findFirst, which passes
        // none, has returned above.
        m_receiver->nextMatch(name, withSeparator(folder), m_keepSearching);
    }
}
