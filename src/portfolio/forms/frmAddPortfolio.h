#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class ButtonPicture;
class DialogTextBox;
class QLabel;
class QLineEdit;
class clsCollector;
class clsGrapicCtrls;
class gelButtonPanel;

// "Add New Portfolio", or "Edit Portfolio Details" for a collector with "PortId": the
// portfolio's name, the tax rate on its proceeds and its broker type with the flat fee.
// Reads and writes the collector handed to it; "result" tells OK from Cancel.
class frmAddPortfolio : public QDialog {
    Q_OBJECT
public:
    static constexpr std::int16_t FullService = 0;
    static constexpr std::int16_t Discount = 1;
    static constexpr std::int16_t FlatFee = 2;

    explicit frmAddPortfolio(QWidget* parent = nullptr);
    ~frmAddPortfolio() override;

    // Not owned; the fields load from it.
    void setParameters(clsCollector& parameters);

    // The broker choice as clicked; refused while the fee box holds no number.
    void chooseBroker(std::int16_t brokerType);
    void okClick();
    // Cancel and the close box.
    void reject() override;

    QLineEdit& txtName() const { return *m_txtName; }
    QLineEdit& txtTaxRate() const { return *m_txtTaxRate; }
    QLineEdit& txtFlatFee() const { return *m_txtFlatFee; }
    ButtonPicture& picBroker(std::int16_t brokerType) const;
    std::int16_t brokerType() const { return m_brokerType; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text, const QRect& geometry);
    QLineEdit* addTextBox(const char* name, const QRect& geometry);
    void createControls();
    void createBrokerChoices();
    void loadFields();
    void showBrokers();
    void nameChanged();
    bool boxesConfirmed();

    clsCollector* m_parameters = nullptr;
    QWidget* m_shape = nullptr;
    QLineEdit* m_txtName = nullptr;
    QLineEdit* m_txtTaxRate = nullptr;
    QLineEdit* m_txtFlatFee = nullptr;
    DialogTextBox* m_taxRate = nullptr;
    DialogTextBox* m_flatFee = nullptr;
    std::array<ButtonPicture*, 3> m_pictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, 3> m_brokers;
    gelButtonPanel* m_panel = nullptr;
    std::int16_t m_brokerType = FlatFee;
    bool m_placed = false;
};
