#include "IniFile.h"

#include "IniDocument.h"

#include <QFile>
#include <QSaveFile>

namespace ini {

namespace {

std::optional<IniDocument> load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniDocument::fromBytes(file.readAll());
}

} // namespace

std::optional<QString> readValue(const QString& path, const QString& section, const QString& key)
{
    const auto document = load(path);
    if (!document)
        return std::nullopt;
    return document->value(section, key);
}

bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    IniDocument document;
    if (QFile::exists(path)) {
        auto existing = load(path);
        // An unreadable file is not replaced by one that holds only the new key.
        if (!existing)
            return false;
        document = std::move(*existing);
    }
    document.setValue(section, key, value);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document.toBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ini
