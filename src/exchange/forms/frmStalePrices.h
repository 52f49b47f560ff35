#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class gelButtonPanel;

namespace db {
class Database;
}
namespace grid {
class FlexGrid;
class FlexGridView;
} // namespace grid

// "Companies with Stale Price Data": the companies whose price is older than the
// stale-price period, filled once at load; a double-click opens one.
class frmStalePrices : public QDialog {
    Q_OBJECT
public:
    explicit frmStalePrices(db::Database& library, QWidget* parent = nullptr);
    ~frmStalePrices() override;

    grid::FlexGrid& grid() const { return *m_grid; }
    // The company double-clicked, once the window has hidden; 0 for none.
    std::int32_t chosenCompany() const { return m_chosen; }
    // A double-click on a data row: hides the window and remembers the company.
    void chooseCurrentRow();

private:
    void createControls();
    void fill(db::Database& library);

    std::unique_ptr<grid::FlexGrid> m_grid;
    grid::FlexGridView* m_view = nullptr;
    gelButtonPanel* m_panel = nullptr;
    std::int32_t m_chosen = 0;
};
