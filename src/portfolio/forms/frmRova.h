#pragma once

#include "frame/forms/DocumentWindow.h"
#include "portfolio/clsROVACompany.h"
#include "portfolio/clsRova.h"

#include "frame/PortfolioService.h"
#include "frame/PrintableWindow.h"
#include "frame/clsEvent.h"
#include "shell/ListedWindow.h"
#include "ui/mouseTrackable.h"
#include "workspace/clsView.h"
#include "workspace/forms/ZoomablePageWindow.h"

#include "platform/runtime/Variant.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <optional>

class HeldEvent;
class QComboBox;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QMenuBar;
class QTextEdit;
class QPushButton;
class RovaMenus;
class RovaToolStrip;
class ScrollSheetArea;
class clsCollector;
class clsPortfolioMgr;
namespace draw {
class Canvas;
}
namespace forms {
class PictureBox;
}

// The document window of the Rova evaluation of one portfolio, or of every evaluated
// company of the library (-1): its records by size class, one page view at a time on a
// scrolling sheet with frozen headings, cached per view, with zoom, paging and sorting
// from the menu, the sort box, the tool bar and the column headings.
class frmRova : public DocumentWindow,
                public ListedWindow,
                public RovaWindow,
                public RovaParent,
                public PrintableWindow,
                public mouseTrackable,
                public ZoomablePageWindow {
    Q_OBJECT
public:
    // The views whose pages exist; the others are not offered.
    static bool viewAvailable(int view);

    explicit frmRova(QWidget* parent = nullptr);
    ~frmRova() override;

    RovaCompanies Companies;

    // ---- RovaParent ----
    double TotalValue() const override { return m_totalValue; }
    double Small() const override { return m_small; }
    double Medium() const override { return m_medium; }
    double Large() const override { return m_large; }

    // ---- ListedWindow and RovaWindow ----
    QString Tag() const override { return m_tag; }
    void setTag(const QString& tag) override { m_tag = tag; }
    void RefreshSavedCompany(std::int32_t companyID) override;
    void LoadPort(std::int32_t portnum) override;
    bool hasCompanies() const override { return !Companies.empty(); }
    void ChangeView(int view) override;

    // The load's steps before LoadPort; run by the constructor's creator.
    void load();

    // ---- views ----
    clsView& getView(int view);
    void clearViewImage(int view);
    void clearAllViewImages();
    void RedrawView();
    void ApplyZoom(int percent);
    void StepPage(int direction);
    void UpdatePageMenu();
    void setmenus();
    // No key keeps the order; true sorts descending, false ascending.
    void SortColumn(std::int16_t ColConstant, std::optional<bool> ShiftKeyPressed = std::nullopt);

    // ---- the text summary (view 2) ----
    void SummaryReport();
    // On a document the caller has started and finishes; builds the text when the box is empty.
    void PrintSummaryReport(draw::Canvas& printer);
    void exportSummary();
    void copySummary();

    // ---- printing ----
    void PrintSheet(clsCollector* parms = nullptr) override { PrintROVA(parms); }
    // Without a bag the print options dialog; with one each chosen output from "PageFrom"
    // to "PageTo" (or its last page), as a job of its own on paper, all in one document
    // when the printer writes a file.
    void PrintROVA(clsCollector* PrintParms = nullptr);

    // Options "Enter Estimated EPS".
    void enterEstimatedEps();

    // ---- event handlers ----
    void PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter);
    void mouseExit(const QString& key, const QObject* window) override;
    void toolbarCtrl_click(const QString& key);

    // ---- the mouse on the sheet (pixels of the page) ----
    void canvasMoved(QPoint page);
    void canvasDoubleClicked();
    void headingMoved(QPoint page);
    void highlighterMoved(QPoint page);
    void highlighterClicked();
    void showViewDropDown();
    void viewRowMoved(int row);
    void viewRowChosen(int row);

    // ---- parts ----
    std::int32_t portfolioID() const { return m_portID; }
    int currentView() const { return m_currentView; }
    QSizeF canvasTwips() const { return m_canvasTwips; }
    std::int32_t companyUnderMouse() const { return m_companyID; }
    bool shiftDown() const { return m_shiftDown; }
    int pageDrawings() const { return m_pageDrawings; }
    clsRova& report() { return *m_rova; }
    QComboBox& sortBox() const;
    QMenuBar* menuBar() const;
    RovaMenus& menus() const { return *m_menus; }
    RovaToolStrip& toolStrip() const { return *m_toolStrip; }
    ScrollSheetArea& clientArea() const override { return *m_clientArea; }
    forms::PictureBox& sheet() const;
    QLabel& highlighter() const { return *m_highlighter; }
    QListWidget& viewDropDown() const { return *m_viewGrid; }
    QTextEdit& summaryBox() const { return *m_summary; }
    QPushButton& previousButton() const { return *m_previous; }
    QPushButton& nextButton() const { return *m_next; }
    QWidget& pageStrip() const { return *m_pageStrip; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // frmRova.cpp: construction, load, records, unload
    void buildWindow();
    void buildPageStrip();
    void buildViewDropDown();
    void connectParts();
    void restoreSort();
    void subscribe();
    // ---- ZoomablePageWindow ----
    bool pageUnloaded() const override { return isUnloaded(); }
    PageFitParts pageFitParts() const override;
    std::vector<const QWidget*> wheelParts() const override;
    void pageActivated() override;
    bool pageTakesFocus() const override { return m_currentView != 2; }
    void applyPageZoom(int percent) override { ApplyZoom(percent); }
    void fillViewDropDown();
    void reloadRecord(clsROVACompany& record);
    void removeRecord(std::int32_t companyID);
    void recountPages();
    void closeEmpty();
    void unloadSteps() override;
    // frmRovaView.cpp: pages, zoom, layout
    bool drawPage(int view);
    void setCanvasTwips(QSizeF twips);
    void showFrozenHeadings(int view);
    void fitWindowToPage();
    void layoutWindow();
    void showZoomDialog();
    void fitSummaryFont();
    void setCompanyTabStops();
    // frmRovaPrint.cpp: printing, the summary's file and clipboard, the estimate dialog
    void showPrintDialog();
    // The largest page count of the paged reports.
    std::int16_t mostPages() const;
    void printOutputs(const std::vector<int>& views, std::int16_t firstPage, std::int16_t lastPage);
    void printOutput(int view, std::int16_t firstPage, std::int16_t lastPage, draw::Canvas& printer);
    void printPages(int view, std::int16_t firstPage, std::int16_t lastPage, draw::Canvas& printer);
    // frmRovaInput.cpp: keys, sorting sources, menus
    bool keyMovesBars(int key);
    // SortColumn without the redraw; true when the records' order changed.
    bool sortRecords(std::int16_t ColConstant, std::optional<bool> ShiftKeyPressed = std::nullopt);
    // A point of the sheet or of one of its frozen headings, on the page.
    QPoint pagePoint(const QWidget& part, QPoint local) const;
    void headerCornerMoved(QPoint page);
    void setShiftDown(bool down);
    void sortBoxChosen(int index);
    void sortOrderChosen(bool descending);
    void menuItemClicked(QAction* item);
    void openInternetPrices();

    QString m_tag;
    std::int32_t m_portID = 0;
    std::unique_ptr<clsRova> m_rova;
    std::map<QString, std::unique_ptr<clsView>> m_views;
    int m_currentView = -1;
    QSizeF m_canvasTwips;
    double m_totalValue = 0;
    double m_small = 0;
    double m_medium = 0;
    double m_large = 0;
    std::int32_t m_companyID = -1;
    QString m_companyName;
    std::int16_t m_headingKey = 0;
    int m_highlighterZone = -1;
    // The frozen headings' rectangle on the page, in pixels.
    clsRectangle m_headerPixels;
    int m_litRow = -1;
    std::int32_t m_helpContext = 0;
    bool m_shiftDown = false;
    bool m_layingOut = false;
    bool m_counted = false;
    bool m_closing = false;
    bool m_selectingSortBox = false;
    int m_pageDrawings = 0;
    RovaMenus* m_menus = nullptr;
    RovaToolStrip* m_toolStrip = nullptr;
    ScrollSheetArea* m_clientArea = nullptr;
    QLabel* m_highlighter = nullptr;
    QWidget* m_viewPanel = nullptr;
    QListWidget* m_viewGrid = nullptr;
    QWidget* m_pageStrip = nullptr;
    QTextEdit* m_summary = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    std::unique_ptr<HeldEvent> m_portfolioEvent;
    clsEvent::Subscription m_portfolioSubscription;
};
