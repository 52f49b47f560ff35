#pragma once

#include "platform/runtime/Variant.h"

#include <QString>

#include <vector>

// A file chosen for an import: its name and its folder, or a ticker with the folder
// "NOPATH" when the file is still to be fetched from the data subscription.
class clsFile {
public:
    QString Filename;
    QString path;
};

// The files handed to a batch import, in the order chosen; no two share a file name
// (compared without regard to case, as the original's collection keys were).
class clsFileList : public rt::Object {
public:
    // False, and nothing added, when a file of that name is in the list already.
    bool add(const clsFile& file);
    bool contains(const QString& fileName) const;
    void remove(const QString& fileName);
    const std::vector<clsFile>& items() const { return m_items; }
    std::size_t size() const { return m_items.size(); }

private:
    std::vector<clsFile> m_items;
};
