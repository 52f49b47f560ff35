#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

class QComboBox;
class QLineEdit;
class gelButtonPanel;

namespace db {
class Database;
}
namespace grid {
class FlexGrid;
class FlexGridView;
} // namespace grid

// "Manually Enter Prices": the companies of the library or of one portfolio with their
// price data; a price typed for a company is applied when the user leaves its row.
class frmUpdatePrices : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdatePrices(db::Database& library, QWidget* parent = nullptr);
    ~frmUpdatePrices() override;

    grid::FlexGrid& grdAvailable() const { return *m_grid; }
    QComboBox& cboPortList() const { return *m_portList; }
    QLineEdit& txtDate() const { return *m_date; }
    QLineEdit& txtPriceDate() const { return *m_priceDate; }
    QLineEdit& txtPrice() const { return *m_price; }
    QLineEdit& txtHigh() const { return *m_high; }
    QLineEdit& txtLow() const { return *m_low; }
    bool dirty() const { return m_dirty; }

    // The row becomes the edited one, after a dirty entry has gone to the row before.
    void selectRow(int row);
    // Close: a dirty entry is applied first.
    void closeWindow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    QLineEdit* addBox(const char* name, const QString& caption, int x, int y);
    void setUpGrid();
    void fillPortList();
    void loadList();
    void loadBoxes(int row);
    void applyEntry();
    void markDirty(const QString& text);

    db::Database& m_library;
    std::unique_ptr<grid::FlexGrid> m_grid;
    grid::FlexGridView* m_view = nullptr;
    QComboBox* m_portList = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_priceDate = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_high = nullptr;
    QLineEdit* m_low = nullptr;
    gelButtonPanel* m_panel = nullptr;
    int m_editedRow = 0;
    bool m_dirty = false;
};
