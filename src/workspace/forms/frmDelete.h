#pragma once

#include "CompanyTransfer.h"

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Select Companies to DELETE": companies are copied from the library's (or a
// portfolio's) list on the left to the list on the right; Delete asks once and then
// deletes each of them through the registry.
class frmDelete : public QDialog {
    Q_OBJECT
public:
    enum Button { SelectSome = 0, SelectAll = 1, RemoveSome = 2, RemoveAll = 3 };

    explicit frmDelete(QWidget* parent = nullptr);
    ~frmDelete() override;

    // The button of that tag ("SelectSome", "SelectAll", "RemoveSome", "RemoveAll",
    // compared in upper case); nothing for any other.
    void buttonClicked(const QString& tag);
    void okClick();
    void cancelClick();

    QComboBox& portfolioList() const { return *m_portfolios; }
    grid::FlexGrid& available() { return m_transfer.available(); }
    grid::FlexGrid& selected() { return m_transfer.chosen(); }
    QPushButton& button(Button which) const { return *m_buttons[which]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void createControls();
    void setUpLists();
    void fillPortfolios();
    void portfolioChosen();
    void closeSteps();

    CompanyTransfer m_transfer;
    QComboBox* m_portfolios = nullptr;
    grid::FlexGridView* m_availableView = nullptr;
    grid::FlexGridView* m_selectedView = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    gelButtonPanel* m_panel = nullptr;
    bool m_closed = false;
};

// Shows the delete window modally.
void ShowDeleteCompaniesWindow();
