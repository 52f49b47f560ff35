#pragma once

#include "frame/forms/DocumentWindow.h"
#include "comparison/ChallengeComputation.h"
#include "comparison/ChallengeSheets.h"

#include "frame/ComparisonService.h"
#include "frame/PrintableWindow.h"
#include "shell/ListedWindow.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class ChallengeMenus;
class LightMenuPicture;
class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class clsCollector;
class clsLightMenu;
class clsMouseTracker;
class gelButtonPanel;
namespace draw {
class Canvas;
}
namespace forms {
class PictureBox;
}

// The document window of one challenge: the table of the holding beside its
// challenger, the side panel with both total returns, the five-year graph and the
// switch told in words. Created hidden by the main window, given its parameters
// (which load, compute and draw), then shown.
class frmChallenge : public DocumentWindow, public ListedWindow, public ChallengeWindow, public PrintableWindow {
    Q_OBJECT
public:
    static constexpr std::int32_t HelpContextID = 6100;

    explicit frmChallenge(QWidget* parent = nullptr);
    ~frmChallenge() override;

    // ---- ListedWindow and ChallengeWindow ----
    QString Tag() const override { return m_tag; }
    void setTag(const QString& tag) override { m_tag = tag; }
    void setParameters(const std::shared_ptr<clsCollector>& challenge) override { parameters(challenge); }
    void show() override;
    // Saved companies do not reach a challenge; a new parameters run reloads them.
    void RefreshSavedCompany(std::int32_t /*companyID*/) override {}

    // Stores the collector, loads both sides, computes the switch and draws.
    void parameters(const std::shared_ptr<clsCollector>& challenge);
    const std::shared_ptr<clsCollector>& collector() const { return m_parms; }
    // Activation calls it; the window has no menu state of its own.
    void setmenus() {}

    // ---- commands ----
    void toolbarCtrl_click(const QString& key);
    void printChallenge();
    // printChallenge: the window has no print dialog.
    void PrintSheet(clsCollector* /*parms*/ = nullptr) override { printChallenge(); }
    // One landscape page on that printer canvas, then the screen pictures again.
    void printOn(draw::Canvas& printer);
    // The focus entered or left a total-return box.
    void totalReturnEntered(int side);
    void totalReturnLeft(int side);

    // ---- parts ----
    const ChallengeComputation& computation() const { return m_challenge; }
    ChallengeSheets& sheets() { return m_sheets; }
    clsLightMenu& toolBar() const { return *m_toolbarCtrl; }
    QMenuBar* menuBar() const;
    ChallengeMenus& menus() const { return *m_menus; }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    QLineEdit& totalReturnBox(int side) const { return *m_txtTotRet[static_cast<std::size_t>(side)]; }
    QLabel& explanationLabel() const { return *m_lblExplain; }
    forms::PictureBox& tableSheet() const { return *m_sheet[0]; }
    forms::PictureBox& graphPicture() const { return *m_picGraph; }
    // The window as it shows now.
    QImage shownImage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // frmChallenge.cpp: construction, load, unload, parameters
    void buildWindow();
    void buildSidePanel();
    void buildToolBar();
    void buildButtonPanel();
    void layOut();
    void joinMainWindow();
    void loadSide(int side, std::int32_t companyID);
    void clearSideLabels(int side);
    void drawChallenge();
    void unloadSteps() override;
    // frmChallengeEvents.cpp: tool bar, boxes, menus, keys
    bool runDialog(bool list);
    void menuItemClicked(QAction* item);
    void showTotalReturn(int side);
    bool enterActsAsTab(QObject* watched, QEvent* event);

    QString m_tag;
    std::shared_ptr<clsCollector> m_parms;
    ChallengeComputation m_challenge;
    ChallengeSheets m_sheets;
    std::array<QString, 2> m_enteredText;
    bool m_counted = false;

    ChallengeMenus* m_menus = nullptr;
    LightMenuPicture* m_toolbar = nullptr;
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    std::unique_ptr<clsLightMenu> m_toolbarCtrl;
    std::array<forms::PictureBox*, 2> m_sheet{};
    std::array<QLabel*, 4> m_lblData{};
    std::array<QLabel*, 2> m_lblTicker{};
    std::array<QLabel*, 2> m_lblName{};
    std::array<QLabel*, 2> m_lblStartInvest{};
    std::array<QLineEdit*, 2> m_txtTotRet{};
    std::array<QLabel*, 2> m_lblPerc{};
    forms::PictureBox* m_picGraph = nullptr;
    QLabel* m_lblExplain = nullptr;
    gelButtonPanel* m_panel = nullptr;
    QPointer<QWidget> m_frame;
};
