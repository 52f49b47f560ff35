#pragma once

#include "ui/cButtonRoundRect.h"

#include <QDialog>

#include <array>
#include <functional>

class ButtonPicture;
class clsCollector;
class gelButtonPanel;

// What the database utilities window starts; the library manager's members in the
// program, the drive selection window for selectDrive.
struct DatabaseUtilityActions {
    std::function<void(clsCollector&)> selectDrive;
    std::function<void(const QString& driveRoot, int driveType)> backup;
    std::function<void()> restore;
    std::function<void()> compact;
    std::function<void()> copyOther;
};

// "Database Utilities": backup, restore, compaction and copying another library into
// the program folder. The window hides while backup, restore and compaction run and
// closes after any of the four.
class frmDBUtilities : public QDialog {
    Q_OBJECT
public:
    explicit frmDBUtilities(DatabaseUtilityActions actions, QWidget* parent = nullptr);
    ~frmDBUtilities() override;

private:
    void createControls();
    void run(int button);
    void backup();

    DatabaseUtilityActions m_actions;
    std::array<ButtonPicture*, 4> m_buttons{};
    std::array<cButtonRoundRect, 4> m_painters;
    gelButtonPanel* m_panel = nullptr;
};
