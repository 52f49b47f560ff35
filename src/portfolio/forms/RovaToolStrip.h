#pragma once

#include <QWidget>

#include <memory>

class LightMenuPicture;
class QComboBox;
class QLabel;
class RegionPicture;
class clsGraphicRegionManager;
class clsLightMenu;
class clsMouseTracker;

// The Rova window's tool strip: the image map with the "Select View..." box, the zoom
// box and its "Print" region, then the text buttons of the tool bar with "Sort On:" and
// the sort box between them, over a background stretched from the map.
class RovaToolStrip : public QWidget {
    Q_OBJECT
public:
    explicit RovaToolStrip(QWidget* parent = nullptr);
    ~RovaToolStrip() override;

    clsLightMenu& toolBar() { return *m_buttons; }
    clsGraphicRegionManager& imageMap() { return *m_map; }
    QComboBox& zoomBox() const { return *m_zoomBox; }
    QComboBox& sortBox() const { return *m_sortBox; }
    QLabel& viewBox() const { return *m_viewBox; }
    int stripHeight() const;
    // Lets the pictures go; the window's unload step.
    void terminate();

Q_SIGNALS:
    void printClicked();
    void buttonClicked(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildImageMap();
    void buildToolBar();
    void layOut();

    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker& m_tracker;
    RegionPicture* m_mapPicture;
    LightMenuPicture* m_buttonsPicture;
    QLabel* m_viewBox;
    QComboBox* m_zoomBox;
    QLabel* m_sortLabel;
    QComboBox* m_sortBox;
    std::unique_ptr<clsGraphicRegionManager> m_map;
    std::unique_ptr<clsLightMenu> m_buttons;
    bool m_terminated = false;
};
