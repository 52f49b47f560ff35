/*
 * Shows the files of one chosen folder that match a pattern. A tree selection, setPattern and goTo
 * lead to refreshFiles, which rebuilds the list from m_folder and m_pattern and emits listChanged.
 * The owner reads the folder and file names back when that signal arrives.
 */
#include "FolderFiles.h"

#include "ui/forms/FolderTree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QListWidget>
#include <QTreeView>

FolderFiles::FolderFiles(QWidget& parent, const QString& treeName, const QString& listName)
    : QObject(&parent), m_model(new QFileSystemModel(this)), m_tree(CreateFolderTree(parent, *m_model, treeName)),
      m_files(new QListWidget(&parent))
{
    m_tree->setIndentation(20);
    m_files->setObjectName(listName);
    // The connection holds for the selection model the tree has now; giving the tree another model
    // later would replace it and cut the link to folderChosen.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderFiles::folderChosen);
    connect(m_files, &QListWidget::itemSelectionChanged, this, &FolderFiles::listChanged);
    connect(m_files, &QListWidget::itemDoubleClicked, this, &FolderFiles::fileActivated);
}

void FolderFiles::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    refreshFiles();
}

bool FolderFiles::goTo(const QString& folder)
{
    if (!ShowFolderInTree(*m_tree, *m_model, folder))
        return false;
    // The tree reports no change when the folder was current already.
    m_folder = m_model->filePath(m_tree->currentIndex());
    refreshFiles();
    return true;
}

void FolderFiles::folderChosen()
{
    const QString path = m_model->filePath(m_tree->currentIndex());
    // A folder without a path leaves the list as it was.
    if (path.isEmpty())
        return;
    m_folder = path;
    refreshFiles();
}

// Emits listChanged even when no folder is set and the list stays empty, so the owner can react to
// that state too.
void FolderFiles::refreshFiles()
{
    m_files->clear();
    if (!m_folder.isEmpty()) {
        const QDir dir(m_folder);
        m_files->addItems(dir.entryList({m_pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    }
    Q_EMIT listChanged();
}

QString FolderFiles::currentFile() const
{
    const QListWidgetItem* item = m_files->currentItem();
    return item && !m_folder.isEmpty() ? QDir(m_folder).filePath(item->text()) : QString();
}

// Returns bare names without the folder, unlike currentFile.
QStringList FolderFiles::selectedFiles() const
{
    QStringList names;
    for (const QListWidgetItem* item : m_files->selectedItems())
        names << item->text();
    return names;
}

void FolderFiles::setMultiSelect(bool on)
{
    m_files->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}
