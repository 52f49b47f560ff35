#pragma once

#include "frame/Drives.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class clsCollector;
class gelButtonPanel;

// The drive selection of backup and restore: the volumes to choose from, a warning for
// a fixed disk in a backup. The bag gives "Mode" ("Backup" or "Restore"), "Caption" and
// "Label"; OK leaves True in "result", the volume's root in "Drive" and its kind in
// "DriveType", Cancel leaves False in "result".
class frmDriveSelect : public QDialog {
    Q_OBJECT
public:
    frmDriveSelect(clsCollector& bag, std::vector<Volume> volumes, QWidget* parent = nullptr);
    ~frmDriveSelect() override;

private:
    void createControls();
    void driveChosen(int index);
    void finish(bool chosen);
    bool backupMode() const;

    clsCollector& m_bag;
    std::vector<Volume> m_volumes; // those listed, in the order of the list
    QComboBox* m_drives = nullptr;
    QLabel* m_warning = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
