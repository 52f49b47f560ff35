#pragma once

#include <QDialog>

#include <memory>

class clsCollector;
class gelButtonPanel;
namespace db {
class Database;
}
namespace grid {
class FlexGrid;
class FlexGridView;
} // namespace grid

// The library companies whose study is not complete; Open answers the chosen one.
// The bag's "result" is true on Open and false on Cancel, "companyID" the chosen id.
class frmMissingJudgment : public QDialog {
    Q_OBJECT
public:
    frmMissingJudgment(clsCollector& params, db::Database* library, QWidget* parent = nullptr);
    ~frmMissingJudgment() override;

    grid::FlexGrid& grid() const { return *m_grid; }
    grid::FlexGridView& view() const { return *m_view; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    void openClick();
    void cancelClick();

private:
    void fillList(db::Database* library);

    clsCollector& m_params;
    std::unique_ptr<grid::FlexGrid> m_grid;
    grid::FlexGridView* m_view = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
