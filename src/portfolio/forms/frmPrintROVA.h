#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class ButtonPicture;
class cButtonRoundRect;
class clsCollector;
class clsGrapicCtrls;
class gelButtonPanel;
class QSpinBox;

// "Portfolio Print Options": which of the Rova window's outputs to print, and which of
// their pages. It only collects: on OK the bag holds "PageFrom" and "PageTo" (all pages,
// the current page, or the pages typed in), the five ticks "PrintROVA", "PrintTrend",
// "PrintSummary", "PrintDefense", "PrintOffense" and "result" True, and the window
// prints them; Cancel leaves "result" False. OK is offered while a box is ticked.
class frmPrintROVA : public QDialog {
    Q_OBJECT
public:
    enum Output { Evaluation = 0, Trend = 1, Summary = 2, Defense = 3, Offense = 4, Outputs = 5 };
    enum Range { AllPages = 0, CurrentPage = 1, SomePages = 2, Ranges = 3 };

    // The bag must outlive the dialog.
    explicit frmPrintROVA(clsCollector& parms, QWidget* parent = nullptr);
    ~frmPrintROVA() override;

    ButtonPicture& picChoice(Output output) const { return *m_pictures.at(static_cast<std::size_t>(output)); }
    bool choiceValue(Output output) const;
    bool offered(Output output) const;
    ButtonPicture& picPrinterSetup() const { return *m_setup; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    ButtonPicture& picRange(Range range) const { return *m_rangePictures.at(static_cast<std::size_t>(range)); }
    bool rangeValue(Range range) const;
    QSpinBox& txtPageFrom() const { return *m_pageFrom; }
    QSpinBox& txtPageTo() const { return *m_pageTo; }

    // The page the window shows and the page count of its longest report; the page
    // boxes stay between 1 and that count.
    void setPages(std::int16_t currentPage, std::int16_t mostPages);

    void choiceClick(Output output);
    void rangeClick(Range range);
    void okClick();
    void printerSetupClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createChoice(Output output, const QString& caption);
    void createPageRange();
    void createRange(Range range, const QString& caption, const QRect& area);
    QSpinBox* createPageBox(const QString& name, const QRect& area);
    void refreshOk();
    std::pair<std::int16_t, std::int16_t> chosenPages() const;

    clsCollector& m_parms;
    QWidget* m_shape = nullptr;
    std::array<ButtonPicture*, Outputs> m_pictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, Outputs> m_checks;
    ButtonPicture* m_setup = nullptr;
    std::unique_ptr<cButtonRoundRect> m_setupPainter;
    gelButtonPanel* m_panel = nullptr;
    std::array<ButtonPicture*, Ranges> m_rangePictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, Ranges> m_ranges;
    QSpinBox* m_pageFrom = nullptr;
    QSpinBox* m_pageTo = nullptr;
    std::int16_t m_currentPage = 1;
    std::int16_t m_mostPages;
};
