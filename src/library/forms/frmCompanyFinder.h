#pragma once

#include "library/CompanyFinderQuery.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class DrawnControl;
class QComboBox;
class QLineEdit;
class QTableView;
class clsCollector;
class gelButtonPanel;

namespace grid {
class QueryModel;
}
namespace db {
class Database;
}

// "Company Locator ": finds a finder company by ticker, by words of its name or by
// industry, 700 ms after the last key, and hands the chosen ticker back in the bag's
// "result" and "ticker". The bag's "Database" is the finder database it searches.
class frmCompanyFinder : public QDialog {
    Q_OBJECT
public:
    explicit frmCompanyFinder(clsCollector& parms, QWidget* parent = nullptr);
    ~frmCompanyFinder() override;

    QLineEdit& tickerBox() const { return *m_ticker; }
    QLineEdit& companyBox() const { return *m_company; }
    QComboBox& industryBox() const { return *m_industry; }
    QTableView& grid() const { return *m_grid; }
    grid::QueryModel& rows() const { return *m_rows; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    bool searchPending() const { return m_timer.isActive(); }

    void runQuery();
    void headClick(int column, bool shiftHeld);
    // Retrieve, "<-Use it" and a double click on a row.
    void useTicker();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void fillIndustries();
    void typedTicker();
    void typedCompany();
    void industryChosen(int index);
    void industryTyped(const QString& typed);
    void rowSelected(int row);
    void sizeColumns();

    clsCollector& m_parms;
    db::Database* m_finder = nullptr;
    QLineEdit* m_ticker = nullptr;
    QLineEdit* m_company = nullptr;
    QComboBox* m_industry = nullptr;
    QTableView* m_grid = nullptr;
    grid::QueryModel* m_rows = nullptr;
    DrawnControl* m_useIt = nullptr;
    gelButtonPanel* m_panel = nullptr;
    QTimer m_timer;
    std::optional<std::int32_t> m_industryId;
    std::optional<FinderIndustry> m_rememberedIndustry;
    QString m_sortList;
    bool m_typingIndustry = false;
    bool m_loaded = false;
};
