#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QFileSystemModel;
class QListWidget;
class QTreeView;
class QWidget;

// A folder tree and the list of the chosen folder's files that match a pattern
// (without regard to case), as the file windows place them.
class FolderFiles : public QObject {
    Q_OBJECT
public:
    FolderFiles(QWidget& parent, const QString& treeName, const QString& listName);

    QTreeView& tree() const { return *m_tree; }
    QListWidget& files() const { return *m_files; }

    // "*.TRS"; the list follows at once.
    void setPattern(const QString& pattern);
    // Selects the folder in the tree; the list follows. False for a folder that is not there.
    bool goTo(const QString& folder);
    QString folder() const { return m_folder; }
    // The full path of the current file; "" when none is current.
    QString currentFile() const;
    QStringList selectedFiles() const;
    void setMultiSelect(bool on);

Q_SIGNALS:
    void listChanged();
    void fileActivated();

private:
    void folderChosen();
    void refreshFiles();

    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QListWidget* m_files;
    QString m_pattern = QStringLiteral("*");
    QString m_folder;
};
