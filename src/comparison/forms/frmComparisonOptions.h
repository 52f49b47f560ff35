#pragma once

#include <QDialog>

#include <array>
#include <memory>

class DrawnControl;
class QComboBox;
class QFrame;
class QLabel;
class QScrollBar;
class QWidget;
class clsCollector;
class gelButtonPanel;

// "Specify Optional Criteria": what lines 23, 27 and 28 of the comparison show, whether
// weighting is on, and the weight 0..5 of each of the 21 scored rows. The caller sets
// parms ("line23", "Line27", "Line28", "useWeights"), loads and shows the dialog modally,
// and reads the choices and "result" back; the dialog itself stores only the weights.
class frmComparisonOptions : public QDialog {
    Q_OBJECT
public:
    static constexpr int WeightLines = 21;

    explicit frmComparisonOptions(QWidget* parent = nullptr);
    ~frmComparisonOptions() override;

    std::shared_ptr<clsCollector> parms;

    // The load's steps from the collector and the settings.
    void load();
    void okClick();
    void cancelClick();
    void resetClick();
    void setWeighting(bool on);

    QComboBox& optionList(int index) const { return *m_lists[static_cast<std::size_t>(index)]; }
    QComboBox& weightBox(int line) const { return *m_weightBoxes[static_cast<std::size_t>(line)]; }
    QLabel& weightLabel(int line) const { return *m_weightLabels[static_cast<std::size_t>(line)]; }
    DrawnControl& useWeighting() const { return *m_useWeighting; }
    QWidget& weightsFrame() const;
    QWidget& weightsPanel() const { return *m_weightsPanel; }
    QScrollBar& weightsBar() const { return *m_weightsBar; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void roundedPanelUnder(QWidget& holder);
    void createTopPanel();
    void createWeightsPanel();
    void listChosen(int list);
    void scrollWeights(int value);
    void closeSteps();

    std::array<QComboBox*, 3> m_lists{};
    std::array<QComboBox*, WeightLines> m_weightBoxes{};
    std::array<QLabel*, WeightLines> m_weightLabels{};
    QFrame* m_topPanel = nullptr;
    DrawnControl* m_useWeighting = nullptr;
    QFrame* m_weightsFrame = nullptr;
    QWidget* m_viewPort = nullptr;
    QWidget* m_weightsPanel = nullptr;
    QScrollBar* m_weightsBar = nullptr;
    DrawnControl* m_reset = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_loaded = false;
    bool m_closed = false;
};
