#pragma once

#include "library/clsGridCopy.h"
#include "library/clsListHandler.h"

#include "platform/grid/FlexGrid.h"

#include <QDialog>

#include <array>
#include <memory>

class ButtonPicture;
class QComboBox;
class QPushButton;
class clsGrapicCtrls;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Select Companies to Update": companies are copied from the library's (or a
// portfolio's) list on the left to the list on the right; Update refreshes each of them
// from the data subscription, in full or only where rows are missing.
class frmUpdate : public QDialog {
    Q_OBJECT
public:
    enum Button { SelectSome = 0, SelectAll = 1, RemoveSome = 2, RemoveAll = 3 };
    enum Choice { FullUpdate = 0, ChangesOnly = 1 };

    explicit frmUpdate(QWidget* parent = nullptr);
    ~frmUpdate() override;

    // The button of that tag ("SelectSome", "SelectAll", "RemoveSome", "RemoveAll",
    // compared in upper case); nothing for any other.
    void buttonClicked(const QString& tag);
    void choose(int choice);
    int chosen() const { return m_choice; }
    void okClick();

    QComboBox& portfolioList() const { return *m_portfolios; }
    grid::FlexGrid& available() { return m_availableGrid; }
    grid::FlexGrid& selected() { return m_selectedGrid; }
    QPushButton& button(Button which) const { return *m_buttons[which]; }
    ButtonPicture& choicePicture(int choice) const { return *m_choicePictures.at(static_cast<std::size_t>(choice)); }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createLists();
    void createChoices();
    void setUpLists();
    void fillPortfolios();
    void portfolioChosen();
    void copySelected(int fromRow, int toRow);
    void removeSelected(int fromRow, int toRow);
    void updateButtons();
    void showChoices();

    grid::FlexGrid m_availableGrid;
    grid::FlexGrid m_selectedGrid;
    clsListHandler m_available;
    clsListHandler m_chosen;
    clsGridCopy m_copier;
    QComboBox* m_portfolios = nullptr;
    grid::FlexGridView* m_availableView = nullptr;
    grid::FlexGridView* m_selectedView = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    std::array<ButtonPicture*, 2> m_choicePictures{};
    std::array<std::unique_ptr<clsGrapicCtrls>, 2> m_choices;
    int m_choice = FullUpdate;
    gelButtonPanel* m_panel = nullptr;
};

// Shows the window modally over the active window.
void ShowUpdateCompaniesOnScreen();
