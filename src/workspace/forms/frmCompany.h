#pragma once

#include "frame/forms/DocumentWindow.h"
#include "workspace/CompanySheetHost.h"
#include "workspace/CompanyWindow.h"
#include "workspace/WorksheetPage.h"
#include "workspace/clsView.h"
#include "workspace/forms/ZoomablePageWindow.h"

#include "frame/PrintableWindow.h"
#include "frame/clsEvent.h"
#include "ui/mouseTrackable.h"

#include "platform/runtime/Variant.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>

class CompanyButtonBar;
class CompanyHitZones;
class CompanyMenus;
class CompanyViewDropDown;
class HeldEvent;
class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class PrintDocument;
class ScrollSheetArea;
class clsCollector;
class clsHWK;
class clsRovaB;
class clsRovaa;
class RovaAGraphOptions;
namespace draw {
class Canvas;
}
namespace forms {
class PictureBox;
}

// The document window of one open company: its study shown as one of the worksheet
// views, the button bar, the window's own copy of the main menu, the zoom, the hidden
// keys, saving and the question before closing. The registry creates it through the
// company window factory; it owns its study for its whole life.
class frmCompany : public DocumentWindow,
                   public CompanyWindow,
                   public CompanySheetHost,
                   public PrintableWindow,
                   public WorksheetHost,
                   public mouseTrackable,
                   public ZoomablePageWindow {
    Q_OBJECT
public:
    explicit frmCompany(QWidget* parent = nullptr);
    ~frmCompany() override;

    // ---- CompanyWindow ----
    QString Tag() const override { return m_tag; }
    void setTag(const QString& tag) override { m_tag = tag; }
    QString Caption() const override { return windowTitle(); }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    void load() override;
    void show() override;
    void activate() override;
    bool blnDirty() const override { return m_dirty; }
    void setBlnDirty(bool dirty) override;
    void showsheet(int view) override;
    void setmenus() override;
    void setSearchMenu(const QStringList& linkNames) override;
    CompanyWindowLayout layout() const override;
    void restoreLayout(const CompanyWindowLayout& layout) override;

    // ---- CompanySheetHost ----
    int currentViewNumber() const override;
    clsTRS& study() override { return *trs; }
    const WorksheetPage* worksheet(int view) const override;
    void drawCurrentView() override;
    void clearViewImage(int view) override;
    // After a change that moves the study's years or quarters: every page is drawn afresh.
    void clearAllViewImages();
    // Clears the study's judgement after asking; the judgement audit's Reset calls it.
    void ResetJudgement();
    void repaintCanvas() override;
    void VisualAnalysis() override;
    void editHWKData() override;
    void editRovaAData() override;
    std::unique_ptr<SectionEditor> newSectionEditor(WorksheetPage& page) override;
    // Drops every cached view after a change and draws the current one again.
    void afterSectionEditor(bool changed);

    // ---- mouseTrackable ----
    void mouseExit(const QString& key, const QObject* window) override;

    // ---- views and zoom ----
    clsView& getView(int view);
    // The view shown, nullptr before the first showsheet.
    clsView* currentView() const { return m_currentView; }
    // The page's size in twips as the zoom set it (the widget has it in whole pixels).
    QSizeF canvasTwips() const { return m_canvasTwips; }
    void applyZoom(int percent, const QString& viewName);
    void fitWindowToPage();
    // Counts the drawings of a page's persistent picture (first drawings and redraws).
    int pageDrawings() const { return m_pageDrawings; }

    // ---- commands ----
    // True when the study was written; asCopy is the Save As dialog's "AsCopy".
    bool save(bool asCopy = false);
    // ---- PrintableWindow (frmCompanyPrint.cpp) ----
    // Without a bag the page dialog with the current worksheet's pages chosen; with one
    // the pages it chose, collated copies in one document.
    void PrintSheet(clsCollector* parms = nullptr) override;
    // The text reports to a file (written whole or not at all) or to the printer.
    void printASCIIReports(clsCollector& parms) override;
    void OpenCompanyURL();
    void buttons_click(const QString& key);
    // Whether the Options item "Use Future Earnings" is checked.
    bool useFutureEarnings() const;
    bool UseFutureEarnings() const override { return useFutureEarnings(); }
    // The Holdwick worksheet, made and bound to the window and its study on first use.
    clsHWK& hwk();
    // The Rova-A and Rova-B worksheets, likewise.
    clsRovaa& Rovaa();
    clsRovaB& rovab();
    // The Rova-A graph's options panel (GraphCtrl), made with the window.
    RovaAGraphOptions& graphOptions() const { return *m_graphOptions; }

    // ---- parts ----
    QMenuBar* menuBar() const;
    QMenu* internetMenu() const;
    CompanyMenus& menus() const { return *m_menus; }
    CompanyButtonBar& buttonBar() const { return *m_buttonBar; }
    CompanyViewDropDown& viewDropDown() const { return *m_viewDropDown; }
    ScrollSheetArea& clientArea() const override { return *m_clientArea; }
    forms::PictureBox& canvas() const;
    // The page as it shows now: the cached picture with the view's overlay.
    QImage pageImage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // frmCompany.cpp: construction, load, unload
    void buildWindow();
    void connectParts();
    void subscribeNoteReports();
    void noteReported(const rt::Variant& parameter);
    bool beforeUnload() override;
    void unloadSteps() override;
    // ---- ZoomablePageWindow ----
    bool pageUnloaded() const override { return isUnloaded(); }
    PageFitParts pageFitParts() const override;
    std::vector<const QWidget*> wheelParts() const override;
    void pageActivated() override;
    void applyPageZoom(int percent) override;
    // frmCompanyMenus.cpp: menu items and buttons
    void menuItemClicked(QAction* item);
    bool handleMenuItem(QAction* item);
    void viewsBarClicked(const QString& tag);
    void refreshClicked(const QString& tag);
    void openSearchLink(int index);
    void showViewDropDown();
    void hideViewDropDown();
    // frmCompanyViews.cpp: views, both layers
    void firstDrawing(draw::Canvas& canvas);
    void redrawing(draw::Canvas& canvas);
    void drawOverlay(draw::Canvas& canvas);
    void paintPage();
    void cachePicture();
    void switchButtons(int view);
    void restorePage(clsView& view);
    void drawPageAfresh(int view);
    void restoreScrollValues(int vertical, int horizontal);
    void flipPage();
    // The Rova-A graph: its frame and quarters set up (cached) and its lines (every paint).
    void prepareRovaAGraph();
    void paintRovaAGraph(draw::Canvas& canvas);
    void rebuildRovaAGraph();
    // Views 5 and 7 keep the page's year or quarter column and headings in view.
    void showFrozenHeaders();
    void firstRovaDrawing(int view, draw::Canvas& page);
    // Shows the message and answers True when the Holdwick view may not be shown yet.
    bool holdwickRefused(int view);
    // frmCompanyZoom.cpp: zoom, sizes and layout
    void showZoomDialog();
    void setCanvasTwips(double width, double height);
    void stretchGraphToWindow();
    void layoutButtonBar();
    int ownMenuBarHeight() const;
    void noteNormalGeometry();
    void layoutClientArea();
    void layoutWindow();
    void savePageImage();
    // frmCompanyEvents.cpp: key preview and the hidden keys, the page's paint, the popup
    bool hiddenKey(const QKeyEvent& key);
    bool altKey(int key);
    bool ctrlAltKey(int key);
    void redraw();
    // frmCompanyCommands.cpp: the commands behind the buttons
    void saveCommand();
    void editData();
    void showJudgementAudit();
    void exportCompany();
    void updatePriceOnly();
    void showHelp(std::int32_t contextId);
    // frmCompanySaveAs.cpp, frmCompanySplit.cpp: a copy under a new identity, the split
    void saveAsCommand();
    bool saveCopyAs(const QString& ticker, const QString& name);
    void performSplit();
    // frmCompanyPrint.cpp: printing
    void showPrintDialog();
    bool printPages(clsCollector& parms, PrintDocument& document);
    void printPage(int page, draw::Canvas& printer, bool black);
    void printRovaPage(int page, draw::Canvas& printer);
    bool writeReportFile(clsCollector& parms);
    // Both page registrations back on the window's picture at their screen margins.
    void registerScreenCanvases();
    // frmCompanyClose.cpp: the close question
    bool queryUnload();
    // The study's own write by the load source: new company, its record, or a copy.
    bool writeStudy(bool asCopy);

    QString m_tag;
    bool m_dirty = false;
    bool m_discardConfirmed = false;
    bool m_shiftHeld = false;
    CompanyMenus* m_menus = nullptr;
    CompanyButtonBar* m_buttonBar = nullptr;
    CompanyViewDropDown* m_viewDropDown = nullptr;
    CompanyHitZones* m_hitZones = nullptr;
    ScrollSheetArea* m_clientArea = nullptr;
    std::map<int, std::unique_ptr<clsView>> m_views;
    std::unique_ptr<clsHWK> m_hwk;
    std::unique_ptr<clsRovaa> m_rovaa;
    std::unique_ptr<clsRovaB> m_rovab;
    RovaAGraphOptions* m_graphOptions = nullptr;
    clsView* m_currentView = nullptr;
    bool m_painting = false;
    bool m_layoutEnabled = false;
    QSizeF m_canvasTwips;
    QRect m_normalGeometry;
    bool m_counted = false;
    int m_pageDrawings = 0;
    std::unique_ptr<HeldEvent> m_noteEvent;
    clsEvent::Subscription m_noteReports; // goes before the event's use
};
