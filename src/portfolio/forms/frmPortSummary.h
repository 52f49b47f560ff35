#pragma once

#include "portfolio/HoldingsOverview.h"
#include "portfolio/StoredGridSort.h"

#include "frame/PortfolioService.h"
#include "platform/grid/FlexGrid.h"
#include "shell/forms/BusSubscription.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ButtonPicture;
class QComboBox;
class QLabel;
class cButtonRoundRect;
class clsCollector;
class clsPortfolioMgr;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Portfolio Overview: " and the portfolio's name: the dollar-weighted report card of one
// portfolio and the grid of its holdings with the holding actions; the combo box at the
// top right switches to another portfolio. The main window keeps one and re-aims it
// through parameters. It follows the bus: holdings, company data and the library.
class frmPortSummary : public QWidget, public PortfolioOverview {
    Q_OBJECT
public:
    static constexpr std::int32_t OverviewHelpContext = 9050;
    static constexpr std::int32_t AlertsHelpContext = 9051;

    // The round buttons by their index; the Alerts page's own ones come with that page.
    enum Button {
        AddButton = 0,
        ChangeButton = 1,
        DeleteButton = 2,
        DataUpdateButton = 3,
        PriceUpdateButton = 4,
        UpdatePortfolioPricesButton = 12,
        UpdatePortfolioDataButton = 13,
        ReportsButton = 14,
        AlertsButton = 15,
        ChallengeHoldingButton = 17,
    };

    // The manager must outlive the window.
    explicit frmPortSummary(clsPortfolioMgr& manager, QWidget* parent = nullptr);
    ~frmPortSummary() override;

    // ---- PortfolioOverview ----
    void parameters(const std::shared_ptr<clsCollector>& parms) override;
    void showInFront() override;
    bool unload() override;

    // ---- what it shows ----
    std::int32_t currentPortfolio() const { return m_portfolioID; }
    const RovaCompanies& records() const { return m_records; }
    const HoldingsOverview::ReportCard& reportCard() const { return m_card; }
    grid::FlexGrid& holdingsGrid() { return m_holdings; }
    grid::FlexGridView& holdingsView() const { return *m_holdingsView; }
    QComboBox& portfolioCombo() const { return *m_cboPortfolio; }
    bool rationalValueShown() const { return m_rationalValue; }
    bool isLoaded() const { return m_loaded; }
    // How often the records were rebuilt.
    int refreshCount() const { return m_refreshCount; }
    ButtonPicture* button(Button index) const;
    std::int32_t helpContext() const { return m_helpContext; }
    // The design size.
    QSize sizeHint() const override;

    // ---- actions ----
    // The action of a round button by its tag ("Add", "Change", "Reports", ...).
    void buttonClick(const QString& tag);
    // A click on the holdings grid: a heading sorts, a row is selected whole.
    void holdingsClicked(int row, int column, bool shiftDown);
    void holdingsDoubleClicked();
    // Alt+R: the rational value instead of the relative value.
    void toggleRationalValue();

    // ---- bus ----
    void PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter);
    void StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter);
    void DatabaseEvent_notification(const QString& tag, const rt::Variant& parameter);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RoundButton {
        ButtonPicture* picture = nullptr;
        std::unique_ptr<cButtonRoundRect> painter;
    };

    // frmPortSummary.cpp: the window, its load and unload, the portfolio shown
    void createControls();
    void createReportCard();
    void createGrid();
    void createButtons();
    void createButtonPanel();
    void addButton(int index, const char* tag, const char* caption, QWidget* parent);
    void layOut();
    void paintBackground();
    void joinMainWindow();
    void load();
    void subscribe();
    void choosePortfolio();
    void selectEntry(int index);
    void refresh();
    void retitle();
    void showReportCard();
    void enableButtons();
    void unloadSteps();
    // frmPortSummaryActions.cpp: the holding actions
    bool holdingSelected() const;
    std::int32_t selectedHoldingID() const;
    std::int32_t selectedCompanyID() const;
    void runAction(const QString& tag);
    void runHoldingAction(const QString& tag);
    void updateHoldingData(std::int32_t companyID);
    void updateHoldingPrice(std::int32_t companyID);
    bool heldHere(std::int32_t companyID);

    clsPortfolioMgr& m_manager;
    std::shared_ptr<clsCollector> m_parms;
    std::int32_t m_portfolioID = 0;
    RovaCompanies m_records;
    HoldingsOverview::ReportCard m_card;
    grid::FlexGrid m_holdings;
    StoredGridSort m_holdingsSort;
    std::int32_t m_helpContext = OverviewHelpContext;
    int m_refreshCount = 0;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_counted = false;
    bool m_shiftDown = false;
    bool m_rationalValue = false;

    QWidget* m_overviewPage = nullptr;
    QWidget* m_shapeCard = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblCardTitle = nullptr;
    std::array<QLabel*, 6> m_lblCardCaption{};
    std::array<QLabel*, 6> m_lblCardFigure{};
    QLabel* m_lblHoldings = nullptr;
    QLabel* m_lblPortfolio = nullptr;
    QComboBox* m_cboPortfolio = nullptr;
    grid::FlexGridView* m_holdingsView = nullptr;
    std::vector<RoundButton> m_buttons;
    gelButtonPanel* m_panel = nullptr;
    QPointer<QWidget> m_frame;

    BusSubscription m_stockLibraryEvent;
    BusSubscription m_databaseEvent;
    BusSubscription m_portfolioEvent;
};
