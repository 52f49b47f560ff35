#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QFrame;
class DrawnControl;
class QLabel;
class QLineEdit;
class clsCollector;
class clsTRS;
class gelButtonPanel;

// The choice of the study's estimated low price among the four candidates, or a price
// typed as Other. It answers in its parameter bag ("result", "SelectedLowPrice",
// "LowPriceSelection" counted from 0); the study's SelectLowPrice stores the answer.
class frmLowPrice : public QDialog {
    Q_OBJECT
public:
    explicit frmLowPrice(QWidget* parent = nullptr);
    ~frmLowPrice() override;

    // Reads "trs", "LowPriceSelection", "SelectedLowPrice" and "Lowprices"; the bag is
    // kept until the window closes.
    void setParameters(clsCollector& parameters);
    void LoadArray(const std::array<float, 4>& candidates);

    int choice() const { return m_choice; }
    void choose(int choice);
    // Alt+R: the 52-week high at the study's average low-to-high ratio, into Other.
    void suggestFromRange();
    void okClick();
    void cancelClick();

    DrawnControl& option(int i) const { return *m_options.at(static_cast<std::size_t>(i)); }
    QLabel& price(int candidate) const { return *m_prices.at(static_cast<std::size_t>(candidate)); }
    QLineEdit& txtOther() const { return *m_txtOther; }
    QFrame& selectionFrame() const { return *m_frame; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void frameAround(const QWidget& control);
    void otherChanged();
    void otherLeft();

    clsCollector* m_parameters = nullptr;
    std::shared_ptr<clsTRS> m_trs;
    std::array<float, 4> m_candidates{};
    std::array<DrawnControl*, 5> m_options{};
    std::array<QLabel*, 4> m_prices{};
    QLineEdit* m_txtOther = nullptr;
    QFrame* m_frame = nullptr;
    gelButtonPanel* m_panel = nullptr;
    int m_choice = 0;
    int m_givenChoice = -1;
    float m_selected = 0;
};
