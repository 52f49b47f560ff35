#pragma once

#include "workspace/DataEntryModel.h"

#include "frame/clsEvent.h"

#include <QDialog>

#include <memory>

class ButtonPicture;
class CompanySheetHost;
class HeldEvent;
class ComboEntry;
class LightMenuPicture;
class LineEditEntry;
class QComboBox;
class QLabel;
class QLineEdit;
class RegionPicture;
class clsCollector;
class clsDataGrid;
class clsFFGrid;
class clsGrapicCtrls;
class clsGraphicRegionManager;
class clsLightMenu;
class clsMouseTracker;
class clsTRS;
class gelButtonPanel;
namespace forms {
class PictureBox;
}

// The modal window in which the figures of one company's study are typed: the "Basic"
// fields, ten years of annual figures and the recent quarters. Every accepted entry
// goes straight into the study; OK tells the company window which views to redraw and
// that the company changed.
class frmData : public QDialog {
    Q_OBJECT
public:
    enum Tab { Basic = 1, Annual = 2, Quarterly = 3 };

    explicit frmData(QWidget* parent = nullptr);
    ~frmData() override;

    // The bag: "trs" (required) and "parentForm" (the company window, optional).
    void parmameters(clsCollector& bag);
    // Commits what the current tab's entry box holds.
    void Accepttext();
    void showTab(int tab);
    int currentTab() const { return m_tab; }
    void okClicked();
    void cancelClicked();
    void lockClicked();
    void pricesClicked();
    void webClicked();
    // A web link changed: the web site field shows the stored link again.
    void urlUpdateEvent_notification(const QString& tag, const rt::Variant& parameter);

    DataEntryModel& model() { return *m_model; }
    clsFFGrid& ffGrid() { return *m_ffGrid; }
    clsDataGrid& annualGrid() { return *m_annualGrid; }
    clsDataGrid& quarterlyGrid() { return *m_quarterGrid; }
    QLineEdit& txtEntry() const { return *m_txtEntry; }
    QLineEdit& txtEntryR() const { return *m_txtEntryR; }
    QLineEdit& txtEntryL() const { return *m_txtEntryL; }
    QLineEdit& txtEstTax() const { return *m_txtEstTax; }
    QComboBox& cboLFYE() const { return *m_cboLFYE; }
    QComboBox& cboLastQuarterofData() const { return *m_cboLastQuarter; }
    // The two radio buttons that name the fiscal year.
    ButtonPicture& picFiscalEnd(int i) const { return *m_picFiscalEnd.at(static_cast<std::size_t>(i)); }
    bool fiscalEndChosen(int i) const;
    ButtonPicture& cancelButton() const;
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    // The Lock, Internet and Prices bar.
    QWidget& buttonBar() const;
    clsLightMenu& buttonMenu() const { return *m_inet; }
    // The tab picture under the whole window, and its map of the three tabs.
    QWidget& tabPicture() const;
    clsGraphicRegionManager& tabMap() const { return *m_tabMap; }
    // The bar's click, by the item's key: "Lock", "Web" or "Prices".
    void iNetCtrl_click(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void buildTabs();
    void tabClicked();
    void buildButtonBar();
    void buildFiscalNaming();
    void buildBasicPanel();
    void buildAnnualPanel();
    void buildQuarterPanel();
    void buildButtonPanel();
    void createGrids();
    void subscribeUrlUpdates();
    void layoutBasic();
    void layoutAnnual();
    void layoutQuarterly();
    void fillFiscalYears();
    void fillLastQuarters();
    void fiscalYearChosen(int index);
    void lastQuarterChosen(int index);
    void showFiscalNaming();
    void fiscalNamingChosen(int choice);
    void estTaxLeft();
    void applyLockDisplay();
    bool keyPressed(QObject* watched, const QKeyEvent& key);
    bool priceDateKey(const QKeyEvent& key);
    bool mouseOnPanel(QObject* watched, QEvent* event);
    void runOkSteps();
    void repaintPanels();

    clsCollector* m_bag = nullptr;
    std::shared_ptr<clsTRS> m_trs;
    CompanySheetHost* m_parentForm = nullptr;
    std::unique_ptr<DataEntryModel> m_model;
    std::unique_ptr<clsFFGrid> m_ffGrid;
    std::unique_ptr<clsDataGrid> m_annualGrid;
    std::unique_ptr<clsDataGrid> m_quarterGrid;
    std::unique_ptr<LineEditEntry> m_entry;
    std::unique_ptr<LineEditEntry> m_entryR;
    std::unique_ptr<LineEditEntry> m_entryL;
    std::unique_ptr<ComboEntry> m_exchangeEntry;
    std::unique_ptr<ComboEntry> m_sourceEntry;
    std::unique_ptr<ComboEntry> m_monthEntry;
    std::array<bool, 3> m_built{};
    int m_tab = 0;
    int m_quarterColumns = 3;
    bool m_closing = false;
    bool m_registered = false;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker* m_tracker = nullptr;
    std::unique_ptr<clsGraphicRegionManager> m_tabMap;
    std::unique_ptr<clsLightMenu> m_inet;
    std::array<std::unique_ptr<clsGrapicCtrls>, 2> m_fiscalEnd;
    std::unique_ptr<HeldEvent> m_urlEvent;
    clsEvent::Subscription m_urlReports; // goes before the event's use

    RegionPicture* m_picCanvas = nullptr;
    forms::PictureBox* m_basicPanel = nullptr;
    QWidget* m_annualPanel = nullptr;
    QWidget* m_quarterPanel = nullptr;
    forms::PictureBox* m_picAnnual = nullptr;
    forms::PictureBox* m_picQuarter = nullptr;
    QLineEdit* m_txtEntry = nullptr;
    QLineEdit* m_txtEntryR = nullptr;
    QLineEdit* m_txtEntryL = nullptr;
    QLineEdit* m_txtEstTax = nullptr;
    QComboBox* m_cboExchange = nullptr;
    QComboBox* m_cboSource = nullptr;
    QComboBox* m_cboYearEndMonth = nullptr;
    QComboBox* m_cboLFYE = nullptr;
    QComboBox* m_cboLastQuarter = nullptr;
    QList<QLabel*> m_quarterHeaders;
    QLabel* m_lblFYEND = nullptr;
    std::array<ButtonPicture*, 2> m_picFiscalEnd{};
    LightMenuPicture* m_picInet = nullptr;
    gelButtonPanel* m_panel = nullptr;
};

// Shows the data entry window modally with the bag (the registry's ShowData).
void ShowDataEntryWindow(clsCollector& bag);
