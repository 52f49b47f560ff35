#pragma once

#include "frame/forms/DocumentWindow.h"
#include "checklist/PageForms.h"
#include "checklist/QuennetEntries.h"
#include "checklist/QuennetSteps.h"

#include "frame/PrintableWindow.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class LightMenuPicture;
class QScrollBar;
class QTextEdit;
class QuennetPanels;
class clsLightMenu;
class clsMouseTracker;
class clsQNTData;
class clsTRS;

// The window of one check list: the button bar, the current step's panel beside its
// instructions, and below them the page image with the values entered so far and a red
// frame round the step's section. Created, given myQntData and trs, loaded, shown, and
// then told whether it starts changed.
class frmQNT : public DocumentWindow, public PrintableWindow {
    Q_OBJECT
public:
    explicit frmQNT(QWidget* parent = nullptr);
    ~frmQNT() override;

    std::shared_ptr<clsQNTData> myQntData;
    std::shared_ptr<clsTRS> trs;

    bool blnDirty() const;
    // Save is enabled exactly while the list is changed.
    void setBlnDirty(bool dirty);

    // The opening: fills the window from myQntData; both variables are set before.
    void load();
    void showWindow();
    // Shown, raised and given the focus.
    void bringForward();
    // The button bar's click, by key.
    void menuctrl_click(const QString& key);
    // The page forms, drawn into the kept picture of the page image.
    void DrawFront();
    void DrawBack();
    // Without a bag the print dialog; with one its copies, then the step again.
    void PrintSheet(clsCollector* parms = nullptr) override;

    // ---- what the window shows, for its tests ----
    int currentStep() const { return m_steps.current(); }
    QuennetPanels& panels() const { return *m_panels; }
    checklist::QuennetEntries& entries() const { return *m_entries; }
    const QImage& pageImage() const { return m_shown; }
    const checklist::PageRect& pageRect() const { return m_page; }
    int pageFormDrawings() const { return m_pageDrawings; }
    int scrollPosition() const;
    QScrollBar& scrollBar() const { return *m_scroll; }
    QWidget& canvasWidget() const { return *m_canvas; }
    QTextEdit& instructions() const { return *m_rtb; }
    clsLightMenu& menuBar() const { return *m_menu; }
    bool saveEnabled() const { return m_saveEnabled; }
    // Whether "Save" wrote the company.
    bool save();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenuBar();
    void connectPanels();
    void joinMainWindow();
    void readSize();
    void fill();
    void showLabels();
    void layOut();
    void ShowStep();
    void drawPageForm(checklist::QuennetPage page);
    void repaintCanvas();
    void showInstructions();
    void focusFirstControl();
    void scrollToStep();
    void placeCanvas();
    void boxFocused(QObject* box);
    void boxLeft(checklist::BoxId id);
    bool enterPressed(QObject* watched, bool shift);
    void optionChosen(checklist::OptionGroup group, int index);
    void reasonTicked(int index, bool ticked);
    void showPrintDialog();
    void storeSize();
    bool beforeUnload() override;
    void unloadSteps() override;
    QWidget& outerWindow();

    std::unique_ptr<QuennetPanels> m_panels;
    std::unique_ptr<checklist::QuennetEntries> m_entries;
    checklist::StepNavigator m_steps;
    checklist::PageRect m_page;
    QImage m_form;  // the page form alone, kept between repaints
    QImage m_shown; // the form with the values and the frame
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    std::unique_ptr<clsLightMenu> m_menu;
    LightMenuPicture* m_picMenuBar = nullptr;
    QWidget* m_picInstructions = nullptr;
    QTextEdit* m_rtb = nullptr;
    QWidget* m_picForm = nullptr;
    QWidget* m_canvas = nullptr;
    QScrollBar* m_scroll = nullptr;
    QPointer<QWidget> m_frame;
    bool m_pageReady = false;
    bool m_changed = false;
    bool m_opened = false;
    bool m_filling = false;
    bool m_stepShown = false;
    bool m_saveEnabled = false;
    int m_pageDrawings = 0;
};
