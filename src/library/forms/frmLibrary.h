#pragma once

#include "ui/cButtonRoundRect.h"

#include <QDialog>

#include <array>
#include <functional>

class ButtonPicture;
class QLabel;
class gelButtonPanel;

// What the library manager window starts; the manager's members in the program.
struct LibraryManagerActions {
    std::function<QString()> databasePath;
    std::function<void()> openExisting;
    std::function<void()> saveCopy;
    std::function<void()> createNew;
};

// "Library Manager": the library in use and three ways to change it. The window stays
// open after each and shows the library then in use; Close closes it.
class frmLibrary : public QDialog {
    Q_OBJECT
public:
    explicit frmLibrary(LibraryManagerActions actions, QWidget* parent = nullptr);
    ~frmLibrary() override;

private:
    void createControls();
    void run(int button);
    void showDatabasePath();

    LibraryManagerActions m_actions;
    QLabel* m_path = nullptr;
    std::array<ButtonPicture*, 3> m_buttons{};
    std::array<cButtonRoundRect, 3> m_painters;
    gelButtonPanel* m_panel = nullptr;
};
