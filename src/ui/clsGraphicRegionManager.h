#pragma once

#include "IndexOrKey.h"
#include "mouseTrackable.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRegion>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class PictureCanvas;
class clsMouseTracker;

// The hidden label laid over an image map that marks one hot region.
class RegionLabel {
public:
    virtual ~RegionLabel() = default;
    // On the map's canvas, in pixels.
    virtual QRect geometry() const = 0;
    virtual QString tag() const = 0;
    virtual QString toolTip() const = 0;
    // Hides the label itself.
    virtual void hide() const = 0;
};

// An image map: up to four full-size pictures of one image (normal, over, pressed,
// disabled) and rectangular hot regions on it. The canvas shows the normal picture;
// the region under the mouse shows its part of the over or pressed picture and its
// tooltip, and the window asks which region was hit by its tag.
class clsGraphicRegionManager : public QObject, public mouseTrackable {
    Q_OBJECT
public:
    static constexpr int NoRegion = -1;
    static constexpr int NormalPicture = 1;
    static constexpr int OverPicture = 2;
    static constexpr int PressedPicture = 3;
    static constexpr int DisabledPicture = 4;

    // The program-wide tracker, which must outlive the map.
    explicit clsGraphicRegionManager(clsMouseTracker& programTracker);
    ~clsGraphicRegionManager() override;

    clsGraphicRegionManager(const clsGraphicRegionManager&) = delete;
    clsGraphicRegionManager& operator=(const clsGraphicRegionManager&) = delete;

    // The picture of a state (1 to 4); rt::Error subscript for another state.
    void loadPictureFromIPicture(const QImage& ipic, std::int32_t state);
    // The picture of a state made when it is first shown: the hover, pressed and
    // disabled looks are often never needed.
    void loadPictureWhenNeeded(std::function<QImage()> make, std::int32_t state);
    // A region by number or tag: rt::Error subscript when there is no such region.
    bool regionEnable(const IndexOrKey& rgnNum) const;
    // Only a change acts; disabling the region under the mouse drops its hover.
    void setRegionEnable(const IndexOrKey& rgnNum, bool state);
    // x and y in pixels of the canvas.
    void mousemove(double x, double y);
    // The tag of the region under the mouse (enabled or not); empty when none.
    QString tag() const;
    QString getRegionTag(double x, double y) const;
    void mousedown(double x, double y);
    void mouseup(double x, double y);
    // The normal picture, with the disabled regions from the disabled picture.
    void refresh();
    // Not owned; it must outlive the map or its terminate.
    void registerCanvas(PictureCanvas* canvas);
    void registerManagedReqionByLabel(const RegionLabel& lbl);
    // Edges included, in pixels.
    void registerMagangedRegionRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                    const QString& tag, const QString& helptext);
    // Lets the canvas and the pictures go; acts once.
    void terminate();
    // A picture resource ("GIF", name); rt::Error 326 when it is missing.
    void loadPicture(const QString& picType, const QString& picName, std::int32_t state);
    void mouseExit(const QString& key, const QObject* window) override;

    // The region under the mouse, NoRegion for none.
    int currentRegion() const { return m_current; }
    int regionCount() const { return static_cast<int>(m_regions.size()); }

Q_SIGNALS:
    // Each time the mouse enters a region, a disabled one too.
    void mouseEnterRegion(const QString& tag);

private:
    struct Region {
        QRect bounds; // x1, y1 to x2, y2
        QRegion hitArea;
        QString tag;
        QString helpText;
        bool disabled = false;
    };

    int hitTest(double x, double y) const;
    int checkedRegion(const IndexOrKey& rgnNum) const;
    const QImage& statePicture(std::int32_t state) const;
    QImage& statePicture(std::int32_t state);
    // The region's part of the state's picture; nothing for NoRegion or a picture
    // not loaded. paintRegion also shows it.
    void copyRegion(int region, std::int32_t state);
    void paintRegion(int region, std::int32_t state);
    // Normal again, unless disabled.
    void paintResting(int region);
    void enter(int region);
    void leave();
    void setToolTip(const QString& text);
    void stopTracking();

    clsMouseTracker& m_tracker;
    PictureCanvas* m_canvas = nullptr;
    mutable std::array<QImage, 4> m_pictures;
    mutable std::array<std::function<QImage()>, 4> m_makePictures;
    std::vector<Region> m_regions;
    int m_current = NoRegion;
    bool m_mouseDown = false;
    bool m_terminated = false;
};
