#pragma once

#include <QDialog>

#include <array>

class FolderFiles;
class QLabel;
class QPushButton;
class QRadioButton;
class gelButtonPanel;

// "Locate the file you want to import": one company file of a chosen kind, picked in a
// folder tree and its file list, in the e-mail attachments folder or through the file
// finder, and opened as an imported company.
class frmImportFile : public QDialog {
    Q_OBJECT
public:
    // The kinds by their index, as [FileImport] DefaultExt stores them.
    enum Kind { VDX = 0, TRS = 1, ZIP = 2, SDF = 3 };

    explicit frmImportFile(QWidget* parent = nullptr);
    ~frmImportFile() override;

    // Open the chosen file as a check list.
    bool OpenQNT = false;

    void kindClicked(int index);
    void attachmentsClicked();
    void fileFinderClicked();
    // The import of the selected file; a zip archive without a study file keeps the
    // window open for another choice.
    void OkClicked();
    void cancelClick();

    int kind() const { return m_kind; }
    FolderFiles& folderFiles() const { return *m_folderFiles; }
    QRadioButton& kindButton(int index) const { return *m_kinds[static_cast<std::size_t>(index)]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void createControls();
    void listChanged();

    FolderFiles* m_folderFiles = nullptr;
    std::array<QRadioButton*, 4> m_kinds{};
    QPushButton* m_attachments = nullptr;
    QPushButton* m_finder = nullptr;
    gelButtonPanel* m_panel = nullptr;
    int m_kind = VDX;
    bool m_closed = false;
};

// The window shown modally; openAsCheckList sets its OpenQNT.
void ShowImportFileDialog(bool openAsCheckList);
