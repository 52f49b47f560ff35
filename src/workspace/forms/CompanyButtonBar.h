#pragma once

#include <QWidget>

#include <memory>

class LightMenuPicture;
class QLabel;
class RegionPicture;
class clsGraphicRegionManager;
class clsLightMenu;
class clsMouseTracker;

// The company window's button bar: the views bar on the left (an image map with the
// "Print" and "Save" regions and the view selector box), the light menu of the tool
// buttons to its right over a background stretched from the views bar, and the three
// refresh buttons of a study from the stock library.
class CompanyButtonBar : public QWidget {
    Q_OBJECT
public:
    // The tracker is the program's when one is registered, else the bar's own.
    explicit CompanyButtonBar(QWidget* parent = nullptr);
    ~CompanyButtonBar() override;

    clsLightMenu& lightMenu() { return *m_buttons; }
    clsGraphicRegionManager& viewsBar() { return *m_viewsMap; }
    clsGraphicRegionManager& refreshButtons() { return *m_refreshMap; }
    QWidget& viewSelector();
    QWidget& refreshPicture();
    // The light menu's picture; its first 80 pixels are left for the window's zoom box.
    QWidget& toolBar();
    int viewsBarHeight() const;
    // The width that shows the views bar, the refresh buttons and every tool button.
    int neededWidth() const;

    void setSaveEnabled(bool on);
    void setRefreshVisible(bool on);
    // Lays the tool bar's buttons out again after some were shown or hidden, and the
    // refresh buttons after them.
    void refreshToolBar() { layOutButtons(); }
    // Lets the pictures go; the window's unload step.
    void terminate();

Q_SIGNALS:
    void viewsBarClicked(const QString& tag);
    void refreshClicked(const QString& tag);
    void viewSelectorEntered();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildViewsBar();
    void buildLightMenu();
    void buildRefreshButtons();
    void layOutButtons();
    int lastButtonRight() const;
    int refreshLeft() const;
    QLabel* regionLabel(QWidget& owner, const QRect& area, const QString& tag, const QString& tip);

    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker& m_tracker;
    RegionPicture* m_viewsPicture;
    QLabel* m_viewSelector;
    LightMenuPicture* m_buttonsPicture;
    RegionPicture* m_refreshPicture;
    std::unique_ptr<clsGraphicRegionManager> m_viewsMap;
    std::unique_ptr<clsLightMenu> m_buttons;
    std::unique_ptr<clsGraphicRegionManager> m_refreshMap;
    bool m_terminated = false;
};
