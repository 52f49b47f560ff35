#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QFileSystemModel;
class QListWidget;
class QRadioButton;
class QTreeView;
class gelButtonPanel;

// "Locate the Veldrin Portfolio you what to Import:": a folder tree, the folder's
// portfolio packages (*.VDP without regard to case) and the three answers for companies
// already in the library. OK hands the chosen package and answer to the import.
class frmPortImport : public QDialog {
    Q_OBJECT
public:
    using Import = std::function<void(const QString& path, std::int16_t duplicateOption)>;

    explicit frmPortImport(Import import, QWidget* parent = nullptr);
    ~frmPortImport() override;

    // Lists the folder's packages; OK is enabled, and the first selected, when there is one.
    void showFolder(const QString& folder);
    void okClick();

    QListWidget& files() const { return *m_files; }
    QRadioButton& option(int index) const { return *m_options[static_cast<std::size_t>(index)]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void createControls();
    std::int16_t chosenOption() const;

    Import m_import;
    QString m_folder;
    QFileSystemModel* m_folders = nullptr;
    QTreeView* m_tree = nullptr;
    QListWidget* m_files = nullptr;
    std::array<QRadioButton*, 3> m_options{};
    gelButtonPanel* m_panel = nullptr;
};
