#pragma once

#include <QDialog>

#include <array>
#include <memory>

class FolderFiles;
class QCheckBox;
class QLabel;
class QRadioButton;
class clsCollector;
class clsTRS;
class gelButtonPanel;

// "Export Company": one study, a company window's own ("trs") or a library company
// loaded by "companyID", written into a chosen folder as the own binary file, the text
// file or a zip archive of the text file.
class frmExportCompany : public QDialog {
    Q_OBJECT
public:
    enum Format { VeldrinFormat = 0, TrsFormat = 1 };

    explicit frmExportCompany(QWidget* parent = nullptr);
    ~frmExportCompany() override;

    void setParameters(std::shared_ptr<clsCollector> parameters) { m_parameters = std::move(parameters); }

    void formatClicked(int format);
    void OkClicked();
    void CancelClicked();

    int format() const { return m_format; }
    FolderFiles& folders() const { return *m_folders; }
    QRadioButton& formatButton(int format) const { return *m_formats[static_cast<std::size_t>(format)]; }
    QCheckBox& zipIt() const { return *m_zip; }
    QLabel& description() const { return *m_description; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void createControls();
    void folderChanged();
    std::shared_ptr<clsTRS> study() const;
    bool exportStudy(clsTRS& trs, const QString& folder) const;
    void closeSteps();

    std::shared_ptr<clsCollector> m_parameters;
    FolderFiles* m_folders = nullptr;
    std::array<QRadioButton*, 2> m_formats{};
    QCheckBox* m_zip = nullptr;
    QLabel* m_description = nullptr;
    gelButtonPanel* m_panel = nullptr;
    int m_format = VeldrinFormat;
    bool m_closed = false;
};

// Shows the window modally with the caller's bag.
void ShowExportCompanyDialog(const std::shared_ptr<clsCollector>& parameters);
