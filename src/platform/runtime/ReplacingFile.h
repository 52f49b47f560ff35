#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace rt {

// A file written for the user that takes the place of its target only once it is whole
// and on disk. It is written beside the target under a temporary name that fits the
// folder's limit on names, synced, renamed over the target and the folder synced; until
// then, and after any failure, a file under the target's name stays as it was. The
// first failed write fails every later one and the commit, so a gap can never be
// followed by data that seems to fit. A replaced file's permissions carry over.
class ReplacingFile : public QIODevice {
public:
    explicit ReplacingFile(const QString& target);
    // An uncommitted file is removed.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Only for writing; creates the temporary file.
    bool open(OpenMode mode) override;
    void close() override;
    bool seek(qint64 pos) override;
    qint64 size() const override;

    // Puts the whole file in the target's place; false (the target untouched and the
    // temporary file gone) when any step failed.
    bool commit();
    // Throws the file away at once, the target untouched.
    void discard();
    // Why the file could not be opened, written or put in place ("No space left on
    // device"), or "" while nothing failed.
    const QString& failure() const { return m_failure; }
    bool hasFailed() const { return !m_failure.isEmpty(); }
    // The temporary file's name, "" before open().
    QString temporaryName() const { return m_temporary; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int error);
    bool flushPending();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    QByteArray m_pending;
    qint64 m_pendingAt = 0;
    qint64 m_length = 0;
    QString m_failure;
};

// The name of a temporary file beside fileName (a name without folder): a hidden name
// that holds as much of fileName as fits in maxBytes (encoded as file names are) with
// the tag and ".part".
QString TemporaryNameBeside(const QString& fileName, const QString& tag, int maxBytes);

// Makes bytes the whole content of path through a ReplacingFile: false with the reason
// when it could not, path then as it was.
bool ReplaceFileWith(const QString& path, const QByteArray& bytes, QString& reason);

} // namespace rt
