#pragma once

#include <QDialog>

#include <array>
#include <memory>

class ButtonPicture;
class cButtonRoundRect;
class clsCollector;
class clsGrapicCtrls;
class gelButtonPanel;

// "Portfolio Print Options": which of the Rova window's outputs to print. It only
// collects: on OK the bag holds "PageFrom" 1, "PageTo", the five ticks "PrintROVA",
// "PrintTrend", "PrintSummary", "PrintDefense", "PrintOffense" and "result" True, and
// the window prints them; Cancel leaves "result" False. OK is offered while a box is
// ticked.
class frmPrintROVA : public QDialog {
    Q_OBJECT
public:
    enum Output { Evaluation = 0, Trend = 1, Summary = 2, Defense = 3, Offense = 4, Outputs = 5 };

    // The bag must outlive the dialog.
    explicit frmPrintROVA(clsCollector& parms, QWidget* parent = nullptr);
    ~frmPrintROVA() override;

    ButtonPicture& picChoice(Output output) const { return *m_pictures.at(static_cast<std::size_t>(output)); }
    bool choiceValue(Output output) const;
    bool offered(Output output) const;
    ButtonPicture& picPrinterSetup() const { return *m_setup; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    void choiceClick(Output output);
    void okClick();
    void printerSetupClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createChoice(Output output, const QString& caption);
    void refreshOk();

    clsCollector& m_parms;
    QWidget* m_shape = nullptr;
    std::array<ButtonPicture*, Outputs> m_pictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, Outputs> m_checks;
    ButtonPicture* m_setup = nullptr;
    std::unique_ptr<cButtonRoundRect> m_setupPainter;
    gelButtonPanel* m_panel = nullptr;
};
