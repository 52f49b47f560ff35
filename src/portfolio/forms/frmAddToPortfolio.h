#pragma once

#include "frame/clsEvent.h"

#include "platform/grid/FlexGrid.h"

#include <QDialog>
#include <QString>

#include <memory>

class DialogTextBox;
class HeldEvent;
class QLineEdit;
class clsCollector;
class frmTimer;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Select Company to Add to Portfolio": every library company by name, ticker and
// exchange, and the number of shares to add. Letters typed anywhere in the window
// search the type-ahead column (Name, or the last heading clicked); the search starts
// afresh a second after the last letter. On OK the collector gets "result" True,
// "Shares" (the box's text), "companyID" and "Name"; Cancel and the close box "result" False.
class frmAddToPortfolio : public QDialog {
    Q_OBJECT
public:
    static constexpr int IdColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int TickerColumn = 2;
    static constexpr int ExchangeColumn = 3;
    static constexpr int TypeAheadMilliseconds = 1000;

    explicit frmAddToPortfolio(QWidget* parent = nullptr);
    ~frmAddToPortfolio() override;

    // Not owned.
    void setParms(clsCollector& parms) { m_parms = &parms; }

    // A letter as typed anywhere in the window.
    void typeAhead(QChar letter);
    // A click on a heading: sorts by its column, which the letters then search.
    void headingClicked(int column);
    void okClick();
    void reject() override;

    grid::FlexGrid& grid() { return m_grid; }
    grid::FlexGridView& gridView() const { return *m_view; }
    QLineEdit& txtShares() const { return *m_txtShares; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    frmTimer& timerWindow() const { return *m_timer; }
    QString searchText() const { return m_search; }
    int typeAheadColumn() const { return m_searchColumn; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void setUpGrid();
    void loadCompanies();
    void sortBy(int column);
    void selectionChanged();
    void chooseRow(int row);
    void subscribeMouseWheel();
    void MouseWheelEvent_notification(const QString& tag, const rt::Variant& parameter);
    bool letterTyped(const QKeyEvent& event);
    bool onCompanyRow() const;

    clsCollector* m_parms = nullptr;
    grid::FlexGrid m_grid;
    grid::FlexGridView* m_view = nullptr;
    QLineEdit* m_txtShares = nullptr;
    DialogTextBox* m_shares = nullptr;
    gelButtonPanel* m_panel = nullptr;
    frmTimer* m_timer = nullptr;
    std::unique_ptr<HeldEvent> m_mouseWheelHeld;
    clsEvent::Subscription m_mouseWheel;
    QString m_search;
    int m_searchColumn = NameColumn;
    bool m_placed = false;
};
