/*
 * Keeps files in the order added, at most one for each name, by a linear search that ignores case.
 */
#include "clsFile.h"

#include <algorithm>

bool clsFileList::add(const clsFile& file)
{
    // The folder plays no part: "a.txt" from a second folder is refused while "A.TXT" is listed.
    if (contains(file.Filename))
        return false;
    m_items.push_back(file);
    return true;
}

bool clsFileList::contains(const QString& fileName) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const clsFile& f) {
        return f.Filename.compare(fileName, Qt::CaseInsensitive) == 0;
    });
}

void clsFileList::remove(const QString& fileName)
{
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&](const clsFile& f) { return f.Filename.compare(fileName, Qt::CaseInsensitive) == 0; }),
                  m_items.end());
}
