#pragma once

#include "frame/FileFinder.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class gelButtonPanel;

// "Find Company Data File": searches a volume for company files of a kind whose name
// starts with a given text, lists them (archives only when they hold a study file) and
// imports the chosen one.
class frmFindFile : public QDialog, public clsFindReceiver {
    Q_OBJECT
public:
    explicit frmFindFile(QWidget* parent = nullptr);
    ~frmFindFile() override;

    // The kind handed over by the file-import window (0 VDX, 1 TRS, 2 ZIP; any other
    // value: none chosen, extension VDX), and its check-list flag.
    std::int16_t initialSelection = 0;
    bool OpenQNT = false;

    // The load's steps once the public members are set.
    void load();
    void kindClicked(int index);
    // The search of the chosen volume; a second start while one runs does nothing.
    void findAllClicked();
    void cancelClicked();
    void okClick();

    // Closing stops a running search.
    void reject() override;

    void nextMatch(const QString& fileName, const QString& folder, bool& continueSearch) override;

    QString extension() const { return m_extension; }
    QComboBox& drives() const { return *m_drives; }
    QLineEdit& nameBox() const { return *m_name; }
    QListWidget& results() const { return *m_results; }
    QPushButton& findAll() const { return *m_findAll; }
    QRadioButton& kindButton(int index) const { return *m_kinds[static_cast<std::size_t>(index)]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void createControls();
    void growToResults();

    std::array<QRadioButton*, 3> m_kinds{};
    QComboBox* m_drives = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_findAll = nullptr;
    QPushButton* m_cancel = nullptr;
    QListWidget* m_results = nullptr;
    gelButtonPanel* m_panel = nullptr;
    std::unique_ptr<clsFileFinder> m_finder;
    QString m_extension = QStringLiteral("VDX");
    bool m_closed = false;
};
