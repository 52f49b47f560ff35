#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QTreeView;
class gelButtonPanel;

// "Select Data File Subscription": the choice of the data subscription with its folder
// (study files on disk) or its login (the two online services). OK stores the choice
// and its folder or login; Cancel stores nothing; the close box stores a changed choice
// only.
class frmDataSubSetup : public QDialog {
    Q_OBJECT
public:
    enum Kind { None = 0, Folder = 1, MakerService = 2, AmbrelService = 3 };

    explicit frmDataSubSetup(QWidget* parent = nullptr);
    ~frmDataSubSetup() override;

    void okClick();
    void cancelClick();
    // The drive list's choice of a volume: its folder list moves there, or, for a volume
    // that cannot be read, the message and back to the folder's volume.
    void driveChosen(int index);
    // The folder list's current folder; empty when none.
    QString folder() const;
    void setFolder(const QString& path);

    QComboBox& cboDataSubscription() const { return *m_cboDataSubscription; }
    QComboBox& Drive1() const { return *m_drive1; }
    QTreeView& Dir1() const { return *m_dir1; }
    QLabel& lblInfo() const { return *m_lblInfo; }
    QLabel& lblUsername() const { return *m_lblUsername; }
    QLineEdit& txtUsername() const { return *m_txtUsername; }
    QLineEdit& txtPassword() const { return *m_txtPassword; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void createControls();
    void createLoginControls();
    void selectSilently(int kind);
    void kindChosen(int kind);
    void layoutFor(int kind);
    void fillFor(int kind);
    void boxesChanged();
    void storeChoice(int kind);
    int selectedKind() const;

    QLabel* m_lblInstructions = nullptr;
    QComboBox* m_cboDataSubscription = nullptr;
    QComboBox* m_drive1 = nullptr;
    QTreeView* m_dir1 = nullptr;
    QFileSystemModel* m_folders = nullptr;
    QLabel* m_lblInfo = nullptr;
    QLabel* m_lblUsername = nullptr;
    QLineEdit* m_txtUsername = nullptr;
    QLabel* m_lblPassword = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    gelButtonPanel* m_panel = nullptr;
    int m_entryChoice = None;
    bool m_settingByCode = false;
};
