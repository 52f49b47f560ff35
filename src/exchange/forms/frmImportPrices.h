#pragma once

#include "exchange/PriceImport.h"

#include <QDialog>

#include <memory>

class DrawnControl;
class gelButtonPanel;

namespace db {
class Database;
}
namespace grid {
class FlexGrid;
class FlexGridView;
} // namespace grid

// "Import Prices": the preview of a price text, one row per library company of each
// line's ticker. The user may remove rows; "Update" applies the rest, Cancel nothing.
class frmImportPrices : public QDialog {
    Q_OBJECT
public:
    frmImportPrices(db::Database& library, QWidget* parent = nullptr);
    ~frmImportPrices() override;

    // Reads the text into the preview: parceType 0 the user-defined layout, any other
    // value the default one. True when the text was read to its end.
    bool LoadFileBeforeFormLoad(const QString& fileText, int parceType);

    grid::FlexGrid& grdAvailable() const { return *m_grid; }
    gelButtonPanel& gbp() const { return *m_panel; }
    // The Remove button: the current row goes.
    void removeCurrentRow();
    // "Update": applies every remaining row, shows the outcome and closes.
    void update();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void setUpGrid();
    void showRows();

    PriceImport m_import;
    std::unique_ptr<grid::FlexGrid> m_grid;
    grid::FlexGridView* m_view = nullptr;
    DrawnControl* m_remove = nullptr;
    gelButtonPanel* m_panel = nullptr;
};
