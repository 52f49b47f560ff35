#pragma once

#include "exchange/CompanyExportRun.h"
#include "frame/ExportWindows.h"

#include "workspace/forms/CompanyTransfer.h"

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Select Companies to Export": library companies are copied from the list on the left
// (the library, a portfolio or the open companies) to the list on the right and written
// out in the chosen kind: a company file each, the price list, the ticker list or a new
// stock library.
class frmExport : public QDialog {
    Q_OBJECT
public:
    enum Button { SelectSome = 0, SelectAll = 1, RemoveSome = 2, RemoveAll = 3 };

    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    // The new library of the library kind; with none that kind stays where it is.
    void setNewLibraryMaker(NewLibraryMaker maker) { m_makeNewLibrary = std::move(maker); }
    // The overwrite question of the run; frmOverwrite unless a test sets another.
    void setOverwriteQuestion(CompanyExportRun::OverwriteQuestion ask) { m_ask = std::move(ask); }

    // "SelectSome", "SelectAll", "RemoveSome", "RemoveAll" (compared in upper case).
    void buttonClicked(const QString& tag);
    void OkClicked();
    void CancelClicked();

    QComboBox& portfolioList() const { return *m_portfolios; }
    QComboBox& exportFormat() const { return *m_formats; }
    grid::FlexGrid& available() { return m_transfer.available(); }
    grid::FlexGrid& selected() { return m_transfer.chosen(); }
    QPushButton& button(Button which) const { return *m_buttons[which]; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }

private:
    void createControls();
    void createLists(QWidget& left, QWidget& right);
    void setUpLists();
    void fillPortfolios();
    void fillFormats();
    void portfolioChosen();
    QString askDestination(int kind);
    std::vector<ChosenCompany> chosenCompanies() const;
    void closeSteps();

    CompanyTransfer m_transfer;
    QComboBox* m_portfolios = nullptr;
    QComboBox* m_formats = nullptr;
    grid::FlexGridView* m_availableView = nullptr;
    grid::FlexGridView* m_selectedView = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    gelButtonPanel* m_panel = nullptr;
    NewLibraryMaker m_makeNewLibrary;
    CompanyExportRun::OverwriteQuestion m_ask;
    bool m_closed = false;
};

// Shows the export window modally.
void ShowExportWindow(const NewLibraryMaker& makeNewLibrary);
