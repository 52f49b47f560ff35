#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class clsCollector;
class gelButtonPanel;

// "Challenge Parameters": how many shares of the holding to sell, at what average cost
// they were bought, the tax rate and the flat fee. Reads and writes the challenge
// collector handed to parms; "result" tells OK from Cancel.
class frmChallengeParms : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 6105;

    explicit frmChallengeParms(QWidget* parent = nullptr);
    ~frmChallengeParms() override;

    // Loads the dialog from the collector, the holding and the settings.
    void setParms(std::shared_ptr<clsCollector> parms);

    QLabel& lblName() const { return *m_lblName; }
    QLabel& lblQty() const { return *m_lblQty; }
    QLabel& Label9() const { return *m_label9; }
    QLineEdit& txtQty() const { return *m_txtQty; }
    QLineEdit& txtPrice() const { return *m_txtPrice; }
    QLineEdit& txtTaxRate() const { return *m_txtTaxRate; }
    QLineEdit& txtFlatFee() const { return *m_txtFlatFee; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    std::int16_t brokerType() const { return m_brokerType; }

    void okClick();
    void cancelClick();
    void done(int code) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QLabel* addLabel(const char* name, const QString& text, const QRect& geometry);
    QLineEdit* addTextBox(const char* name, const QRect& geometry);
    void loadSettings();
    void loadHolding();
    void loadCollector();
    void showBrokerType();
    void updateOk();

    std::shared_ptr<clsCollector> m_parms;
    QWidget* m_shape = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblQty = nullptr;
    QLabel* m_label9 = nullptr;
    QLineEdit* m_txtQty = nullptr;
    QLineEdit* m_txtPrice = nullptr;
    QLineEdit* m_txtTaxRate = nullptr;
    QLineEdit* m_txtFlatFee = nullptr;
    gelButtonPanel* m_panel = nullptr;
    std::int16_t m_brokerType = 2;
    std::int32_t m_portfolioID = 0;
    bool m_placed = false;
};
