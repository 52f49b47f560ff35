#pragma once

#include "checklist/QuennetEntries.h"

#include <QString>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// The input panels of the check list's fourteen steps with their boxes, buttons and
// captions, built hidden on the window. The window connects them and shows one at a time.
class QuennetPanels {
public:
    static constexpr int PanelWidth = 337; // 5055 by 2265 twips
    static constexpr int PanelHeight = 151;

    explicit QuennetPanels(QWidget& window);

    QWidget* picdata(int step) const { return m_picdata.at(static_cast<std::size_t>(step)); }
    // The box of the id; nullptr for the reason box, which is no single-line box.
    QLineEdit* box(checklist::BoxId id) const;
    // Every single-line box with its id.
    const std::vector<std::pair<checklist::BoxId, QLineEdit*>>& boxes() const { return m_boxes; }
    QPlainTextEdit* txtGrowthDiff() const { return m_growthDiff; }
    QCheckBox* ckReason(int index) const { return m_reasons.at(static_cast<std::size_t>(index)); }
    // The group's button of that index (from 1).
    QRadioButton* option(checklist::OptionGroup group, int index) const;
    QButtonGroup* group(checklist::OptionGroup group) const;
    std::vector<checklist::OptionGroup> groups() const;

    // The captions that carry years.
    void showLabels(const checklist::StepLabels& labels);
    // The adjusted P/E boxes of step 13 and their captions.
    void showAdjustedPE(bool shown);
    // Shows the button of the index in each group, none for an index below 1.
    void showChosen(checklist::OptionGroup group, int index);

private:
    QWidget* panel(int step, const QString& heading);
    QLineEdit* addBox(QWidget* panel, checklist::BoxId id, const QString& name, int x, int y, int width);
    void addOptions(QWidget* panel, checklist::OptionGroup group, const QString& name,
                    const std::vector<QString>& captions, int x, int y, int width, int step);
    void buildIdentity();
    void buildFigures(int step, checklist::Box kind, int first, int second, const QString& heading);
    void buildReason();
    void buildPastGrowth();
    void buildContinue();
    void buildPrice();
    void buildGrid();
    void buildPriceCompare();
    void buildSoldAt();
    void buildRatio();
    void buildConclusion();

    QWidget& m_window;
    std::array<QWidget*, 15> m_picdata{};
    std::vector<std::pair<checklist::BoxId, QLineEdit*>> m_boxes;
    QPlainTextEdit* m_growthDiff = nullptr;
    std::array<QCheckBox*, 6> m_reasons{};
    std::vector<std::pair<checklist::OptionGroup, std::vector<QRadioButton*>>> m_options;
    std::vector<std::pair<checklist::OptionGroup, QButtonGroup*>> m_groups;
    std::array<QLabel*, 8> m_lblSales{}; // 1, 2, 5 and 6 by the year they name
    std::array<QLabel*, 8> m_lblEPS{};
    std::array<QLabel*, 5> m_lblYears{};
    std::array<QWidget*, 4> m_adjustedPE{};
};
