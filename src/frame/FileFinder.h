#pragma once

#include <QString>



// Told of every file a search finds; it may clear continueSearch to end the search.
class clsFindReceiver {
public:
    virtual ~clsFindReceiver() = default;
    virtual void nextMatch(const QString& fileName, const QString& folder, bool& continueSearch) = 0;
};

// A search for files by name pattern ("*" and "?", without regard to case) through a
// folder and its subfolders: the files of a folder first, then its subfolders depth
// first, each in name order. It stays on the start folder's file system, never follows
// a link to a folder, leaves out /proc, /sys and /dev and names beginning with ".",
// and lets pending messages run at every folder, where Cancel takes effect. Only one
// search runs at a time in the program: a second one finds nothing.
class clsFileFinder {
public:
    void setFileNameToSearchFor(const QString& pattern) { m_pattern = pattern; }
    void setInitialSearchPath(const QString& folder) { m_start = folder; }

    // Clears the keep-searching flag: the running search ends at its next folder.
    void Cancel() { m_keepSearching = false; }
    // The full path of the first match; "" when none (or while another search runs).
    QString findFirst();
    // Every match to the receiver; nothing without one. The last match's full path.
    QString findall(clsFindReceiver* receiver);

    // A search of any finder is running.
    static bool searching();
    // The text up to its first NUL character, which is cut from the text too.
    static QString strWithoutNull(QString& text);

private:
    QString run(clsFindReceiver* receiver, bool stopAtFirst);
    void searchFolder(const QString& folder, unsigned long long device);
    void reportFiles(const QString& folder);

    QString m_pattern;
    QString m_start;
    clsFindReceiver* m_receiver = nullptr;
    bool m_stopAtFirst = false;
    bool m_keepSearching = false;
    QString m_lastMatch;
};
