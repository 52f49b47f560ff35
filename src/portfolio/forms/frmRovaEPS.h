#pragma once

#include "library/clsListHandler.h"
#include "portfolio/clsROVACompany.h"

#include "platform/grid/FlexGrid.h"

#include <QDialog>

#include <array>
#include <memory>

class ButtonPicture;
class QLabel;
class QLineEdit;
class clsGrapicCtrls;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Override Calculated Estimates for EPS": a Rova window's companies in a list, one
// row a record (row n is record n), and below it the shown company's estimate type,
// its own EPS estimate, date and source. Edits show in the row at once and are stored
// through the record's UpdateEPS before the selection moves and on Close; Esc closes
// without storing the shown company's edit.
class frmRovaEPS : public QDialog {
    Q_OBJECT
public:
    static constexpr int PageRows = 14;
    enum Choice { Calculated = 0, User = 1 };

    explicit frmRovaEPS(QWidget* parent = nullptr);
    ~frmRovaEPS() override;

    // The records in the window's order; set before the dialog shows.
    void setCompanies(const RovaCompanies& companies);

    // The row shown in the edit area (1 the first record), 0 before any.
    int shownRow() const { return m_index; }
    bool dirty() const { return m_dirty; }

    grid::FlexGrid& grid() { return m_grid; }
    grid::FlexGridView& gridView() const { return *m_view; }
    QLineEdit& txtEPS() const { return *m_boxes[0]; }
    QLineEdit& txtDate() const { return *m_boxes[1]; }
    QLineEdit& txtSource() const { return *m_boxes[2]; }
    QLabel& lblCompany() const { return *m_heading; }
    ButtonPicture& picType(Choice choice) const { return *m_radioPictures.at(static_cast<std::size_t>(choice)); }
    bool typeValue(Choice choice) const;
    gelButtonPanel& buttonPanel() const { return *m_panel; }

    void chooseType(Choice choice);
    // Moves the selection by rows (as the keys do): stores a dirty edit first; a move
    // past the first or last row is ignored.
    void moveBy(int rows);
    void closeClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createTypeChoice(Choice choice, const QString& caption, const QRect& area);
    void setUpGrid();
    void showRow(int row);
    void gridSelectionChanged();
    bool navigationKey(const QKeyEvent& event);
    void epsEdited(const QString& text);
    void cellEdited(int column, const QString& text);
    void tidyEps();
    void tidyDate();
    void commit();
    int lastRow() const;

    RovaCompanies m_companies;
    grid::FlexGrid m_grid;
    clsListHandler m_list;
    grid::FlexGridView* m_view = nullptr;
    QLabel* m_heading = nullptr;
    std::array<QLineEdit*, 3> m_boxes{};
    std::array<ButtonPicture*, 2> m_radioPictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, 2> m_radios;
    gelButtonPanel* m_panel = nullptr;
    int m_index = 0;
    bool m_dirty = false;
    bool m_showing = false;
    bool m_dropEdit = false;
};
