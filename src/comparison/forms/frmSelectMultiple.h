#pragma once

#include "library/clsGridCopy.h"
#include "library/clsListHandler.h"

#include "platform/grid/FlexGrid.h"

#include <QDialog>

#include <memory>

class DrawnControl;
class QComboBox;
class QLabel;
class clsCollector;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Select Companies To Compare": up to five evaluated companies for a comparison. The
// left list shows the library's, a portfolio's or the open windows' evaluated companies,
// the right one the chosen ones. On OK "Companies" holds a fresh record of each chosen
// company in the chosen list's order and "result" is True.
class frmSelectMultiple : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxChosen = 5;

    explicit frmSelectMultiple(QWidget* parent = nullptr);
    ~frmSelectMultiple() override;

    // Keeps the collector and preloads the chosen list from its "Companies".
    void setParms(const std::shared_ptr<clsCollector>& collector);
    std::shared_ptr<clsCollector> parms() const { return m_parms; }

    // The load's steps: the portfolio list and its start entry.
    void load();
    void addClick();
    void removeClick();
    void removeAllClick();
    void okClick();
    void cancelClick();

    QComboBox& portfolioList() const { return *m_portfolios; }
    grid::FlexGrid& available() { return m_availableGrid; }
    grid::FlexGrid& chosen() { return m_chosenGrid; }
    clsListHandler& availableList() { return m_available; }
    clsListHandler& chosenList() { return m_chosen; }
    DrawnControl& button(const QString& tag) const;
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void createControls();
    void setUpLists();
    void portfolioChosen();
    void updateButtons();
    void buildResult();
    void closeSteps();

    std::shared_ptr<clsCollector> m_parms;
    grid::FlexGrid m_availableGrid;
    grid::FlexGrid m_chosenGrid;
    clsListHandler m_available;
    clsListHandler m_chosen;
    clsGridCopy m_copier;
    QComboBox* m_portfolios = nullptr;
    grid::FlexGridView* m_availableView = nullptr;
    grid::FlexGridView* m_chosenView = nullptr;
    DrawnControl* m_add = nullptr;
    DrawnControl* m_remove = nullptr;
    DrawnControl* m_removeAll = nullptr;
    gelButtonPanel* m_panel = nullptr;
    bool m_loaded = false;
    bool m_closed = false;
};
