#pragma once

#include <QDialog>

#include <memory>

class ButtonPicture;
class PrintableWindow;
class QComboBox;
class cButtonRoundRect;
class clsCollector;
class gelButtonPanel;

// "Print Options" of a check list: how many copies, and the printer set-up. Print
// writes "Copies" into the bag and has the window print it.
class frmPrintQNT : public QDialog {
    Q_OBJECT
public:
    // The bag and the window must outlive the dialog.
    frmPrintQNT(clsCollector& parms, PrintableWindow& parentForm, QWidget* owner = nullptr);
    ~frmPrintQNT() override;

    QComboBox& cboCopies() const { return *m_cboCopies; }
    void printClick();
    void printerSetupClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();

    clsCollector& m_parms;
    PrintableWindow& m_parentForm;
    QComboBox* m_cboCopies = nullptr;
    ButtonPicture* m_cmdPrintSetup = nullptr;
    std::unique_ptr<cButtonRoundRect> m_setupPainter;
    gelButtonPanel* m_panel = nullptr;
};
