#pragma once

#include "workspace/CompanyUpdates.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class clsCollector;
class gelButtonPanel;
namespace grid {
class FlexGrid;
class FlexGridView;
} // namespace grid

// "Update Data": the library companies whose next quarter's data should be out, each
// with that quarter and its end date. One company, or all of them in a row, are
// updated from the subscription. The bag's "result" is False at load; a company
// updated alone goes under "companyID".
class frmUpdateData : public QDialog {
    Q_OBJECT
public:
    frmUpdateData(clsCollector& params, db::Database* library, rt::Date today, QWidget* parent = nullptr);
    ~frmUpdateData() override;

    grid::FlexGrid& grid() const { return *m_grid; }
    grid::FlexGridView& view() const { return *m_view; }
    QPushButton& updateSelectedButton() const { return *m_updateSelected; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    void updateSelectedClick();
    void updateAllClick();
    void cancelClick();

private:
    void createControls();
    void fillList(db::Database* library, rt::Date today);
    void selectWholeRow();
    std::int32_t idOfRow(int row) const;

    clsCollector& m_params;
    std::unique_ptr<grid::FlexGrid> m_grid;
    grid::FlexGridView* m_view = nullptr;
    QPushButton* m_updateSelected = nullptr;
    gelButtonPanel* m_panel = nullptr;
};

// Shows the window modally over the active window, listing the current library's due
// companies as of today.
void ShowUpdateDataOnScreen(clsCollector& params);
