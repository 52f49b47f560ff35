#pragma once

#include "platform/grid/FlexGrid.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Portfolio Holdings": the portfolios of the open library that hold the company, with
// the shares held in each. Only looks; its one button closes it.
class frmHoldings : public QDialog {
    Q_OBJECT
public:
    explicit frmHoldings(std::int32_t companyID, QWidget* parent = nullptr);
    ~frmHoldings() override;

    QLabel& lblName() const { return *m_lblName; }
    grid::FlexGrid& grid() { return m_grid; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void setUpGrid();
    void loadHoldings(std::int32_t companyID);

    grid::FlexGrid m_grid;
    QLabel* m_lblName = nullptr;
    grid::FlexGridView* m_view = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
