#pragma once

#include <QDialog>

#include <array>
#include <memory>

class ButtonPicture;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class clsCollector;
class clsGrapicCtrls;
class gelButtonPanel;

// "Select ASCII Report and Options": which text reports, to the printer or to a file,
// how many copies. It only collects: the caller writes or prints.
//   out: "result" True on OK, "Destination" "Printer" or "File", "Filename", "Copies"
//        (a number), "Data", "Analysis". OK is enabled while a report is checked; the
//        destination "File" never goes out without a file name.
class frmPrintASCII : public QDialog {
    Q_OBJECT
public:
    static constexpr int DataReport = 0;
    static constexpr int Analysis = 1;

    // The bag must outlive the dialog.
    explicit frmPrintASCII(clsCollector& parms, QWidget* parent = nullptr);
    ~frmPrintASCII() override;

    ButtonPicture& picLabel(int index) const { return *m_pictures.at(static_cast<std::size_t>(index)); }
    bool reportValue(int index) const;
    QComboBox& cboDestination() const { return *m_cboDestination; }
    QComboBox& cboCopies() const { return *m_cboCopies; }
    QLineEdit& txtFileName() const { return *m_txtFileName; }
    bool fileNameShown() const;
    bool copiesShown() const;
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    void reportClick(int index);
    void destinationChosen(int index);
    void okClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createReportCheck(int index, const QString& caption);
    void showDestinationLines();

    clsCollector& m_parms;
    QWidget* m_shape = nullptr;
    std::array<ButtonPicture*, 2> m_pictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, 2> m_checks;
    QComboBox* m_cboDestination = nullptr;
    QLabel* m_lblCopies = nullptr;
    QComboBox* m_cboCopies = nullptr;
    QLabel* m_lblFileName = nullptr;
    QLineEdit* m_txtFileName = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
