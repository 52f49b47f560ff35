#pragma once

#include "frame/forms/DocumentWindow.h"
#include "portfolio/HoldingAlerts.h"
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
#include <optional>
#include <vector>

class ButtonPicture;
class QComboBox;
class QLabel;
class DrawnControl;
class cButtonRoundRect;
class clsCollector;
class clsPortfolioMgr;
class gelButtonPanel;
namespace grid {
class FlexGridView;
}

// "Portfolio Overview: " and the portfolio's name: the dollar-weighted report card of one
// portfolio and the grid of its holdings with the holding actions on the page "Overview",
// the holdings that need defense or offense with their alert actions on the page
// "Alerts"; the combo box at the top right switches to another portfolio. The main window keeps one and re-aims it
// through parameters. It follows the bus: holdings, company data and the library.
class frmPortSummary : public DocumentWindow, public PortfolioOverview {
    Q_OBJECT
public:
    static constexpr std::int32_t OverviewHelpContext = 9050;
    static constexpr std::int32_t AlertsHelpContext = 9051;

    // The round buttons by their index.
    enum Button {
        AddButton = 0,
        ChangeButton = 1,
        DeleteButton = 2,
        DataUpdateButton = 3,
        PriceUpdateButton = 4,
        ResearchButton = 5,
        SellDefenseButton = 6,
        IgnoreDefenseButton = 7,
        ThresholdsButton = 8,
        ChallengeButton = 9,
        SellOffenseButton = 10,
        IgnoreOffenseButton = 11,
        UpdatePortfolioPricesButton = 12,
        UpdatePortfolioDataButton = 13,
        ReportsButton = 14,
        AlertsButton = 15,
        OverviewButton = 16,
        ChallengeHoldingButton = 17,
    };

    // The manager must outlive the window.
    explicit frmPortSummary(clsPortfolioMgr& manager, QWidget* parent = nullptr);
    ~frmPortSummary() override;

    // ---- PortfolioOverview ----
    void parameters(const std::shared_ptr<clsCollector>& parms) override;
    void showInFront() override;

    // ---- what it shows ----
    std::int32_t currentPortfolio() const { return m_portfolioID; }
    const RovaCompanies& records() const { return m_records; }
    const HoldingsOverview::ReportCard& reportCard() const { return m_card; }
    grid::FlexGrid& holdingsGrid() { return m_holdings; }
    grid::FlexGridView& holdingsView() const { return *m_holdingsView; }
    QComboBox& portfolioCombo() const { return *m_cboPortfolio; }
    grid::FlexGrid& defenseGrid() { return m_defense; }
    grid::FlexGrid& offenseGrid() { return m_offense; }
    grid::FlexGridView& defenseView() const { return *m_defenseView; }
    grid::FlexGridView& offenseView() const { return *m_offenseView; }
    // The page in front: "picOverview" or "picAlerts".
    QWidget& overviewPage() const { return *m_overviewPage; }
    QWidget& alertsPage() const { return *m_alertsPage; }
    bool alertsShown() const { return m_alertsShown; }
    HoldingAlerts::DataSource dataSource() const { return m_dataSource; }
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
    // The alert grids: a heading sorts; an offense row is selected whole.
    void alertClicked(HoldingAlerts::Grid which, int row, int column, bool shiftDown);
    void alertDoubleClicked(HoldingAlerts::Grid which);
    // A click on "Quarterly" or "Trailing 12 Mos": stored, and the defense grid rebuilt.
    void chooseDataSource(HoldingAlerts::DataSource source);
    // Alt+R: the rational value instead of the relative value.
    void toggleRationalValue();

    // ---- bus ----
    void PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter);
    void StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter);
    void DatabaseEvent_notification(const QString& tag, const rt::Variant& parameter);

protected:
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
    void renewButtonFaces();
    void joinMainWindow();
    void load();
    void subscribe();
    void choosePortfolio();
    // Fills the "Portfolio:" list without choosing; false when it is empty.
    bool fillPortfolioList();
    void relistPortfolios();
    void selectEntry(int index);
    void refresh();
    void retitle();
    void showReportCard();
    void enableButtons();
    void enableButton(Button index, bool on);
    bool beforeUnload() override;
    void unloadSteps() override;
    // frmPortSummaryActions.cpp: the holding actions
    bool holdingSelected() const;
    std::int32_t selectedHoldingID() const;
    std::int32_t selectedCompanyID() const;
    void runAction(const QString& tag);
    void runHoldingAction(const QString& tag);
    void updateHoldingData(std::int32_t companyID);
    void updateHoldingPrice(std::int32_t companyID);
    bool heldHere(std::int32_t companyID);
    // frmPortSummaryAlerts.cpp: the Alerts page
    void createAlertsPage();
    void createAlertButtons();
    void createDataSourceChoice();
    grid::FlexGridView* createAlertGrid(HoldingAlerts::Grid which, grid::FlexGrid& model, const QString& name);
    void layOutAlertsPage(int pageHeight);
    void showPage(bool alerts);
    void fillAlerts();
    void showDataSource();
    void enableAlertButtons();
    bool alertRowSelected(HoldingAlerts::Grid which) const;
    grid::FlexGrid& alertGrid(HoldingAlerts::Grid which);
    const grid::FlexGrid& alertGrid(HoldingAlerts::Grid which) const;
    StoredGridSort& alertSort(HoldingAlerts::Grid which);
    bool runAlertAction(const QString& tag);
    void openAlertCompany(HoldingAlerts::Grid which, std::optional<std::int16_t> view);
    void editTargetReturn();
    bool alertTip(QObject* watched, QEvent* event);

    clsPortfolioMgr& m_manager;
    std::shared_ptr<clsCollector> m_parms;
    std::int32_t m_portfolioID = 0;
    RovaCompanies m_records;
    HoldingsOverview::ReportCard m_card;
    grid::FlexGrid m_holdings;
    StoredGridSort m_holdingsSort;
    std::int32_t m_helpContext = OverviewHelpContext;
    int m_refreshCount = 0;
    bool m_counted = false;
    bool m_shiftDown = false;
    bool m_rationalValue = false;
    bool m_alertsShown = false;
    HoldingAlerts::DataSource m_dataSource = HoldingAlerts::DataSource::Quarterly;
    grid::FlexGrid m_defense;
    grid::FlexGrid m_offense;
    StoredGridSort m_defenseSort;
    StoredGridSort m_offenseSort;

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
    QWidget* m_alertsPage = nullptr;
    QLabel* m_lblAlertsTitle = nullptr;
    QLabel* m_lblDataSource = nullptr;
    DrawnControl* m_optQuarterly = nullptr;
    DrawnControl* m_optTrailing = nullptr;
    QLabel* m_lblDefense = nullptr;
    QLabel* m_lblOffense = nullptr;
    grid::FlexGridView* m_defenseView = nullptr;
    grid::FlexGridView* m_offenseView = nullptr;
    std::vector<RoundButton> m_buttons;
    gelButtonPanel* m_panel = nullptr;
    QPointer<QWidget> m_frame;

    BusSubscription m_stockLibraryEvent;
    BusSubscription m_databaseEvent;
    BusSubscription m_portfolioEvent;
};
