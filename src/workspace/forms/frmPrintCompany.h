#pragma once

#include <QDialog>

#include <array>
#include <memory>

class ButtonPicture;
class QComboBox;
class QLabel;
class QWidget;
class cButtonRoundRect;
class clsCollector;
class clsGrapicCtrls;
class gelButtonPanel;

// "Print Company Forms": which worksheet pages to print, in black or not, how many
// copies. It only collects: the caller reads the bag and prints.
//   in:  "selections" an array of seven flags, entry n - 1 for page n (optional);
//   out: "result" True on OK, "Copies" the chosen text, "PrintBlack", "selections";
//        [Printing] Black keeps the black choice for the next time.
// "ASCII Report" closes the dialog with asciiReportChosen() set and "result" False, so
// that the caller opens the text-report dialog on the same bag.
class frmPrintCompany : public QDialog {
    Q_OBJECT
public:
    static constexpr int Pages = 7;
    static constexpr int BlackChoice = 7;

    // The bag must outlive the dialog.
    explicit frmPrintCompany(clsCollector& parms, QWidget* parent = nullptr);
    ~frmPrintCompany() override;

    bool asciiReportChosen() const { return m_asciiReport; }

    // Checks 0-6 the pages, 7 "Print forms using black".
    ButtonPicture& picChoice(int index) const { return *m_pictures.at(static_cast<std::size_t>(index)); }
    bool choiceValue(int index) const;
    QComboBox& cboCopies() const { return *m_cboCopies; }
    ButtonPicture& picButton(int index) const { return *m_buttons.at(static_cast<std::size_t>(index)); }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    void choiceClick(int index);
    void okClick();
    void asciiReportClick();
    void printerSetupClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createChoice(int index, const QString& caption, int scheme);
    void createButton(int index, const QString& caption);
    void loadChoices();
    void refreshOk();

    clsCollector& m_parms;
    std::array<bool, Pages> m_selections{};
    QWidget* m_shape = nullptr;
    std::array<ButtonPicture*, Pages + 1> m_pictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, Pages + 1> m_checks;
    QComboBox* m_cboCopies = nullptr;
    std::array<ButtonPicture*, 2> m_buttons{};
    std::array<std::unique_ptr<cButtonRoundRect>, 2> m_buttonPainters;
    gelButtonPanel* m_panel = nullptr;
    bool m_asciiReport = false;
};
