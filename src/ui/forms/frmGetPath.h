#pragma once

#include <QDialog>

#include <cstdint>

class QFileSystemModel;
class QTreeView;
class clsStrPass;
class gelButtonPanel;

// The folder picker: a tree of the file system's folders (hidden ones left out). In
// the pass record strTitle is the caption and strResult the start folder; on OK
// blnResult is True and strResult the chosen folder, on Cancel blnResult is False.
// Not counted among the open windows.
class frmGetPath : public QDialog {
    Q_OBJECT
public:
    frmGetPath(clsStrPass& istr_pass, std::int32_t HelpTopic, QWidget* parent = nullptr);
    ~frmGetPath() override;

    // Selects the folder in the tree and shows it.
    void StartPath(const QString& folder);
    QString selectedFolder() const;
    void okClick();
    void cancelClick();

    QTreeView& tree() const { return *m_tree; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void folderSelected();

    clsStrPass& m_pass;
    QFileSystemModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    gelButtonPanel* m_panel = nullptr;
};

// The folder picker shown modally: the chosen folder, or "" when cancelled.
QString ShowFolderPicker(const QString& startFolder, const QString& title, std::int32_t helpTopic);
