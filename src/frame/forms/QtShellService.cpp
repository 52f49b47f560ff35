#include "QtShellService.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <utility>

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

// A desktop launcher opens as the program it names, and a program runs.
bool isPlainDocument(const QFileInfo& file)
{
    return file.isFile() && !file.isExecutable()
        && file.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) != 0;
}

} // namespace

bool OpenWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QUrl ShellTarget(const QString& documentOrAddress)
{
    const QString text = documentOrAddress.trimmed();
    if (text.isEmpty())
        return QUrl();
    const QUrl url(text);
    if (isWebAddress(url))
        return url;
    // Only a plain path names a document: "file:" and every other scheme are refused.
    if (!url.scheme().isEmpty() && !QFileInfo(text).isAbsolute())
        return QUrl();
    const QFileInfo file(text);
    return isPlainDocument(file) ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl();
}

QtShellService::QtShellService(UrlOpener opener) : m_open(std::move(opener)) {}

bool QtShellService::open(const QString& documentOrAddress)
{
    const QUrl target = ShellTarget(documentOrAddress);
    return !target.isEmpty() && m_open(target);
}
