#pragma once

#include "shell/StockLibraryLayout.h"

#include "BusSubscription.h"

#include "ui/cButtonClipped.h"
#include "ui/mouseTrackable.h"

#include "platform/runtime/Variant.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class ButtonPicture;
class LightMenuPicture;
class QComboBox;
class StockLibraryListView;
class QLabel;
class QMenu;
class TitlePicture;
class clsLightMenu;
class clsMouseTracker;

// "Stock Library": the borderless panel along the main window's left edge, under its
// button bar. It lists every company of the open library and, below a movable
// divider, the holdings of one portfolio. Its tab slides it away and back, always
// through StockLibraryEvent, so that every listener hears it. One per run.
class frmStockLibrary : public QWidget, public mouseTrackable {
    Q_OBJECT
public:
    explicit frmStockLibrary(QWidget* parent = nullptr);
    ~frmStockLibrary() override;

    void dockLib();
    void unDockLib();
    void loadCompanyList();
    void loadPortfolioHoldings();
    // The shape for the current width, or for the full design width.
    QRegion getWindowRegion(bool fullWidth = false) const;

    void mnuLibAction(int index);
    void mnuHoldingAction(int index);
    void mnuOptionalFields(int index);
    void companyToolbarCtrl_click(const QString& key);
    void PortToolbarCtrl_click(const QString& key);
    void HoldingsToolbarCtrl_click(const QString& key);
    void PortfolioHoldings_DblClick();

    void StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter);
    void DatabaseEvent_notification(const QString& tag, const rt::Variant& parameter);
    void PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter);
    void mouseExit(const QString& key, const QObject* window) override;

    bool isShown() const { return m_shown; }
    bool laidOut() const { return m_laidOut; }
    int divider() const { return m_divider; }
    std::int32_t currentPortfolioId() const;
    const clsLightMenu& companyToolbar() const { return *m_companyMenu; }
    const clsLightMenu& portfolioToolbar() const { return *m_portMenu; }
    const clsLightMenu& holdingsToolbar() const { return *m_holdingsMenu; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createTitles();
    void createToolbars();
    void createMenus();
    void createHelpButton();
    void subscribe();

    void refreshLists();
    void loadPortfolioList();
    void sortCompanyList();
    void sortHoldings();
    void initLayout();
    void arrangePanel();
    void fitToMainWindow();
    void selectPortfolioById(std::int32_t id);
    void enablePortfolioButtons(bool on);
    void enableCompanyButtons();
    void enableHoldingButtons();
    void toggleLibrary();
    void holdingAction(const QString& action);
    void addToSelectedPortfolio();
    void companyHeadingClicked(int column);
    void holdingHeadingClicked(int column);
    void companyRowPressed(int row, Qt::MouseButton button);
    void holdingRowPressed(int row, Qt::MouseButton button);
    void portfolioChosen();
    void giveMainWindowFocus();

    void tabMouseMove();
    // Divider drag, y in twips from the window's top.
    void splitterHover(int y);
    void splitterPress(int y, bool onBackground);
    void splitterMove(int y);
    void splitterRelease();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    int panelTop() const;
    int innerWidthTwips() const;
    int innerHeightTwips() const;

    // The program-wide tracker, or one of the window's own when none is registered.
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker& m_tracker;

    QLabel* m_tab = nullptr;
    QWidget* m_stockLibFrame = nullptr;
    TitlePicture* m_companyTitle = nullptr;
    ButtonPicture* m_picHelp = nullptr;
    StockLibraryListView* m_companyList = nullptr;
    QWidget* m_portFrame = nullptr;
    TitlePicture* m_portTitle = nullptr;
    LightMenuPicture* m_companyToolbarPicture = nullptr;
    QComboBox* m_portfolioList = nullptr;
    LightMenuPicture* m_portToolbarPicture = nullptr;
    QWidget* m_holdingsFrame = nullptr;
    StockLibraryListView* m_holdingsList = nullptr;
    LightMenuPicture* m_holdingsToolbarPicture = nullptr;
    QWidget* m_ghostBar = nullptr;
    QMenu* m_libraryActions = nullptr;
    QMenu* m_holdingActions = nullptr;
    QMenu* m_optionalFields = nullptr;

    std::unique_ptr<clsLightMenu> m_companyMenu;
    std::unique_ptr<clsLightMenu> m_portMenu;
    std::unique_ptr<clsLightMenu> m_holdingsMenu;
    cButtonClipped m_helpButton;

    BusSubscription m_stockLibraryEvent;
    BusSubscription m_databaseEvent;
    BusSubscription m_portfolioEvent;

    bool m_shown = true;
    bool m_laidOut = false;
    // Fitted once to the main window's inner height after the main window was shown.
    bool m_fitted = false;
    int m_divider = 0;
    stocklib::SplitterLine m_dragging = stocklib::SplitterLine::None;
    bool m_overSplitter = false;
    bool m_overTab = false;
    std::int32_t m_portfolioId = -1;
    int m_portfolioIndex = -1;
};
