#pragma once

#include <QDialog>

class clsCollector;
class gelButtonPanel;
namespace forms {
class PictureBox;
}

// The buy/hold/sell zones of the forecast price range beside the 3-to-1 upside/downside
// rule, with the current price placed on both. It returns nothing.
class frmUpDownSide : public QDialog {
    Q_OBJECT
public:
    explicit frmUpDownSide(QWidget* parent = nullptr);
    ~frmUpDownSide() override;

    // Reads "high", "low" and "current" and draws the picture at the zoning factor in use.
    void parmaeters(const clsCollector& parameters);
    void showPrices(float high, float low, float current);

    forms::PictureBox& picture() const { return *m_picture; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    forms::PictureBox* m_picture = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
