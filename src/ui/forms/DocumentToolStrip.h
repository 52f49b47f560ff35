#pragma once

#include <QWidget>

#include <memory>

class LightMenuPicture;
class QComboBox;
class RegionPicture;
class clsGraphicRegionManager;
class clsLightMenu;
class clsMouseTracker;

// The zoom box of a page window's bar: typed zooms, and its list from 160 % down to 60 %.
QComboBox& NewZoomBox(QWidget* parent);

// The tool strip of a document window: the image map with its "Print" region, then the
// text buttons of the tool bar, with the zoom box on it, over a background stretched
// from the map. A window's strip adds its buttons and places its boxes.
class DocumentToolStrip : public QWidget {
    Q_OBJECT
public:
    ~DocumentToolStrip() override;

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
    // The map's picture is shared with the company window; only its "Print" part shows here.
    static constexpr int MapWidth = 76;

    explicit DocumentToolStrip(QWidget* parent);
    // The tool bar, the parent of the window's boxes.
    LightMenuPicture& toolBarPicture() const { return *m_buttonsPicture; }
    // Places the window's boxes once the buttons are laid out; a box of the zoom box's
    // height stands at boxTop, in the middle of the bar.
    virtual void placeBoxes(int boxTop, int boxHeight) = 0;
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
