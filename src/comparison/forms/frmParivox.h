#pragma once

#include "frame/forms/DocumentWindow.h"
#include "comparison/ClsPVX.h"
#include "comparison/PVXHost.h"
#include "comparison/PVXSettings.h"
#include "comparison/clsPVXCompany.h"

#include "frame/ComparisonService.h"
#include "frame/PrintableWindow.h"
#include "frame/clsEvent.h"
#include "shell/ListedWindow.h"
#include "workspace/forms/ZoomablePageWindow.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/runtime/Variant.h"

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class HeldEvent;
class ParivoxMenus;
class ParivoxToolStrip;
class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPrinter;
class ScrollSheetArea;
class clsCollector;
namespace forms {
class PictureBox;
}

// The document window of one comparison: the worksheet of up to five companies on a
// scrolling sheet with frozen headings and row titles, its zoom, printing, the choice of
// companies and criteria, and the circling of each row's winner. The page is drawn once
// into a kept picture; the marks and circles go over it at every repaint.
class frmParivox : public DocumentWindow,
                   public PVXHost,
                   public ListedWindow,
                   public ComparisonWindow,
                   public PrintableWindow,
                   public ZoomablePageWindow {
    Q_OBJECT
public:
    explicit frmParivox(QWidget* parent = nullptr);
    ~frmParivox() override;

    // Set by the creator before load; holds "Companies".
    std::shared_ptr<clsCollector> parms;
    std::vector<clsPVXCompany> Companies;

    // ---- PVXHost ----
    std::int16_t line23() const override { return m_line23; }
    std::int16_t Line27() const override { return m_line27; }
    std::int16_t Line28() const override { return m_line28; }
    bool getRowCircleStatus(int row) const override;
    bool useWeights() const override { return m_useWeights; }
    QString weights() const override { return m_weights; }
    draw::Canvas& headingStrip() override { return m_headingStrip; }
    void clearHeadingStrip() override;
    draw::Canvas& rowTitleStrip() override { return m_rowTitleStrip; }
    double rowTitleStripTop() const override { return 0; }
    void clearRowTitleStrip() override;

    // ---- ListedWindow and ComparisonWindow ----
    QString Tag() const override { return m_tag; }
    void setTag(const QString& tag) override { m_tag = tag; }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    void show() override;
    void RefreshSavedCompany(std::int32_t companyID) override;

    // The load's steps; the creator has set parms.
    void load();
    // The first activation sets the sheet up; later ones redraw when a reload asked.
    void activated();
    bool redrawPending() const { return m_redrawPending; }
    bool sheetSetUp() const { return m_sheetSetUp; }

    // ---- commands ----
    // The sheet on one page of the program's printer (the window has no print dialog).
    void PrintSheet(clsCollector* parms = nullptr) override;
    // One page on that printer, then the sheet again.
    void printOn(QPrinter& printer);
    void printOn(draw::Canvas& page);
    void toolbarCtrl_click(const QString& key);
    void ApplyZoom(int percent);
    void chooseCompanies();
    void customizeCriteria();
    void circleAll(bool on);
    // A click on a row title turns the row over.
    void toggleRow(int row);

    // ---- parts ----
    QSizeF sheetTwips() const { return m_sheetTwips; }
    ScrollSheetArea& clientArea() const override { return *m_clientArea; }
    forms::PictureBox& sheet() const;
    QWidget& rowTitleWidget() const;
    QWidget& headingWidget() const;
    QLabel& headingLabel() const { return *m_headingLabel; }
    QMenuBar* menuBar() const;
    ParivoxMenus& menus() const { return *m_menus; }
    ParivoxToolStrip& toolStrip() const { return *m_toolStrip; }
    ClsPVX& drawing() { return *m_pvx; }
    // Drawings of the page into the kept picture (first drawing and redraws).
    int pageDrawings() const { return m_pageDrawings; }
    // The sheet as it shows now, the frozen strips laid over it.
    QImage shownImage() const;

    // ---- the mouse on the strips (sheet pixels of the page) ----
    void rowTitleMoved(QPoint page);
    void rowTitlePressed(QPoint page);
    void rowTitleClicked(QPoint page);
    void headingMoved(QPoint page);
    void headingLabelReleased(Qt::MouseButton button);
    void headingDoubleClicked();
    void headingRightPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's own help topic: comparing stocks.
    static constexpr std::int32_t ComparisonHelpContext = 2700;
    // frmParivox.cpp: construction, load, unload
    void buildWindow();
    void connectParts();
    void readSettings();
    void unloadSteps() override;
    // ---- ZoomablePageWindow ----
    bool pageUnloaded() const override { return isUnloaded(); }
    PageFitParts pageFitParts() const override;
    std::vector<const QWidget*> wheelParts() const override;
    void pageActivated() override { activated(); }
    void applyPageZoom(int percent) override { ApplyZoom(percent); }
    // frmParivoxSheet.cpp: the page, zoom and layout
    void setUpSheet();
    void redraw();
    void drawPage();
    void repaintMarks();
    void setSheetTwips(QSizeF twips);
    void fitWindowToSheet();
    void layoutClientArea();
    void showZoomDialog();
    // frmParivoxMenus.cpp: menu items
    void menuItemClicked(QAction* item);
    void openCompany(int column);
    void quickGraph(int column);

    QString m_tag;
    std::unique_ptr<ClsPVX> m_pvx;
    std::array<bool, PVXRowCount> m_circled{};
    std::int16_t m_line23 = 0;
    std::int16_t m_line27 = 0;
    std::int16_t m_line28 = 0;
    bool m_useWeights = false;
    // Read when the window opens and when its own options dialog is confirmed: the
    // settings file only tells the next window where to start.
    QString m_weights;
    QSizeF m_sheetTwips;
    int m_rowUnderMouse = -1;
    int m_rowPressed = -1;
    int m_lastHeadingX = 0;
    bool m_sheetSetUp = false;
    bool m_redrawPending = false;
    bool m_resizeAllowed = false;
    bool m_counted = false;
    int m_pageDrawings = 0;
    QImage m_keptPage;
    draw::ImageCanvas m_headingStrip{1, 1};
    draw::ImageCanvas m_rowTitleStrip{1, 1};
    ParivoxMenus* m_menus = nullptr;
    ParivoxToolStrip* m_toolStrip = nullptr;
    ScrollSheetArea* m_clientArea = nullptr;
    QLabel* m_headingLabel = nullptr;
};
