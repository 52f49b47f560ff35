#include "FolderTree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QTreeView>

#include <QTimer>

#include <memory>
#include <vector>

QTreeView* CreateFolderTree(QWidget& parent, QFileSystemModel& model, const QString& objectName)
{
    model.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    model.setRootPath(QDir::rootPath());
    auto* tree = new QTreeView(&parent);
    tree->setObjectName(objectName);
    tree->setModel(&model);
    tree->setHeaderHidden(true);
    for (int column = 1; column < model.columnCount(); ++column)
        tree->hideColumn(column);
    return tree;
}

namespace {

// Long enough for a slow disk to list the folders on the way; afterwards the user's own
// scrolling is left alone.
constexpr int FollowMilliseconds = 5000;

void openAndScrollTo(QTreeView& tree, const QModelIndex& index)
{
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree.expand(parent);
    tree.scrollTo(index, QAbstractItemView::PositionAtCenter);
}

} // namespace

bool ShowFolderInTree(QTreeView& tree, QFileSystemModel& model, const QString& folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    const QModelIndex index = model.index(QDir(folder).absolutePath());
    if (!index.isValid())
        return false;
    const QString path = model.filePath(index);
    tree.setCurrentIndex(index);
    openAndScrollTo(tree, index);
    // Rows arrive in batches after the folders are read; the tree lays them out later
    // still, so each batch asks for one more scroll once the tree has caught up.
    auto following = std::make_shared<std::vector<QMetaObject::Connection>>();
    const auto stop = [following] {
        for (const QMetaObject::Connection& c : *following)
            QObject::disconnect(c);
        following->clear();
    };
    const auto again = [&tree, &model, path, stop] {
        QTimer::singleShot(0, &tree, [&tree, &model, path, stop] {
            const QModelIndex target = model.index(path);
            if (!target.isValid() || tree.currentIndex() != target)
                stop();
            else
                openAndScrollTo(tree, target);
        });
    };
    following->push_back(QObject::connect(&model, &QAbstractItemModel::rowsInserted, &tree, again));
    following->push_back(QObject::connect(&model, &QAbstractItemModel::layoutChanged, &tree, again));
    following->push_back(QObject::connect(&model, &QFileSystemModel::directoryLoaded, &tree, again));
    QTimer::singleShot(FollowMilliseconds, &tree, stop);
    return true;
}
