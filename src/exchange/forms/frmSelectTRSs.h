#pragma once

#include "frame/clsFile.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class DrawnControl;
class FolderFiles;
class QListWidget;
class QMdiSubWindow;
class clsCollector;
class gelButtonPanel;

// "Select <extension> files to be imported": a document window that collects files of
// one extension from any folders (never two of one name) and hands them to the
// registry's ImportOther in the bag it was given, as "Files" with "result" True.
class frmSelectTRSs : public QWidget {
    Q_OBJECT
public:
    enum Button { Add = 0, QuickViewAvailable = 1, Remove = 2, QuickViewChosen = 3 };

    explicit frmSelectTRSs(QWidget* parent = nullptr);
    ~frmSelectTRSs() override;

    // Keeps the bag, empties the chosen list and takes the bag's "Extension".
    void setParms(const std::shared_ptr<clsCollector>& parms);
    void SetExtention(const QString& extension);

    void addClicked();
    void removeClicked();
    void quickView(Button which);
    void okClick();
    void cancelClick();

    FolderFiles& folderFiles() const { return *m_folderFiles; }
    QListWidget& chosen() const { return *m_chosen; }
    const clsFileList& files() const { return *m_files; }
    DrawnControl& button(Button which) const { return *m_buttons[which]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    void setFrame(QMdiSubWindow* frame) { m_frame = frame; }

private:
    void createControls();
    void availableChanged();
    void chosenChanged();
    void closeWindow();

    std::shared_ptr<clsCollector> m_parms;
    std::shared_ptr<clsFileList> m_files;
    QString m_extension;
    FolderFiles* m_folderFiles = nullptr;
    QListWidget* m_chosen = nullptr;
    std::array<DrawnControl*, 4> m_buttons{};
    gelButtonPanel* m_panel = nullptr;
    QPointer<QMdiSubWindow> m_frame;
    bool m_closed = false;
};

// The one window of the program, created on first use, given the bag and shown.
void ShowSelectTRSsWindow(const std::shared_ptr<clsCollector>& parms);
