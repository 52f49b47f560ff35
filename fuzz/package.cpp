// A portfolio package's archive on any bytes, unpacked as its import does: every file
// entry into a work folder of its own, a piece at a time, against one cap. What it
// unpacks must be what the whole-archive read gives for the same file, within the cap;
// a refused archive leaves nothing in the folder.

#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Input and work folder in memory where the machine has it: each entry is synced.
QDir& workRoot()
{
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/veldrin-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/veldrin-fuzz-XXXXXX"));
    static QDir root = [] {
        require(folder.isValid());
        return QDir(folder.path());
    }();
    return root;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QDir& root = workRoot();
    const QString archive = root.filePath(QStringLiteral("package.zip"));
    {
        QFile file(archive);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                static_cast<qint64>(size));
    }
    const QString folder = root.filePath(QStringLiteral("work"));
    QDir(folder).removeRecursively();
    require(QDir().mkpath(folder));

    constexpr qsizetype cap = 1 << 16;
    QString error;
    const auto extracted = zipfile::ExtractArchive(archive, folder, cap, error);
    if (!extracted) {
        require(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        return 0;
    }
    const auto read = zipfile::ReadArchive(archive, cap, error);
    require(read.has_value() && read->size() == extracted->size());
    qsizetype total = 0;
    for (std::size_t i = 0; i < extracted->size(); ++i) {
        const zipfile::ExtractedEntry& entry = (*extracted)[i];
        const QByteArray bytes = bytesOf(entry.file);
        require(entry.name == (*read)[i].name && bytes == (*read)[i].data);
        require(!entry.name.contains(QLatin1Char('/')));
        total += bytes.size();
    }
    require(total <= cap);
    return 0;
}
