#pragma once

#include <QWidget>

#include <memory>

class LightMenuPicture;
class QComboBox;
class RegionPicture;
class clsGraphicRegionManager;
class clsLightMenu;
class clsMouseTracker;

// The comparison window's tool strip: the image map with its "Print" region, the zoom
// box, then the text buttons of the tool bar over a background stretched from the map.
class ParivoxToolStrip : public QWidget {
    Q_OBJECT
public:
    explicit ParivoxToolStrip(QWidget* parent = nullptr);
    ~ParivoxToolStrip() override;

    clsLightMenu& toolBar() { return *m_buttons; }
    clsGraphicRegionManager& imageMap() { return *m_map; }
    QComboBox& zoomBox() const { return *m_zoomBox; }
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
    QComboBox* m_zoomBox;
    std::unique_ptr<clsGraphicRegionManager> m_map;
    std::unique_ptr<clsLightMenu> m_buttons;
    bool m_terminated = false;
};
