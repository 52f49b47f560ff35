/*
 * Keeps a picture per state and a list of rectangles, and turns mouse events into repaints of
 * single rectangles. Moves are hit-tested and compared with m_current, so enter and leave run only
 * on a change; enter also registers with the tracker, whose mouseExit call ends the hover when it
 * comes. Painting goes from paintRegion through copyRegion to statePicture, which builds a
 * deferred picture on first use. A canvas must be registered before anything is painted or
 * mousemove does anything.
 */
#include "clsGraphicRegionManager.h"

#include "PictureCanvas.h"
#include "ResToPicture.h"
#include "clsMouseTracker.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Error.h"

#include <utility>

namespace {

constexpr int InvalidPicture = 481;

bool isState(std::int32_t state)
{
    return state >= clsGraphicRegionManager::NormalPicture &&
           state <= clsGraphicRegionManager::DisabledPicture;
}

} // namespace

clsGraphicRegionManager::clsGraphicRegionManager(clsMouseTracker& programTracker) : m_tracker(programTracker)
{
}

clsGraphicRegionManager::~clsGraphicRegionManager()
{
    terminate();
}

// Runs a pending maker once, stores its result as RGB32 and then drops the maker. If the maker
// throws, it stays in place and the next request tries again. A state with nothing loaded gives a
// null image, which the painting code skips.
const QImage& clsGraphicRegionManager::statePicture(std::int32_t state) const
{
    if (!isState(state))
        throw rt::Error::subscript();
    const auto i = static_cast<std::size_t>(state - 1);
    if (m_makePictures[i]) {
        m_pictures[i] = m_makePictures[i]().convertToFormat(QImage::Format_RGB32);
        m_makePictures[i] = nullptr;
    }
    return m_pictures[i];
}

QImage& clsGraphicRegionManager::statePicture(std::int32_t state)
{
    // The cast is allowed because this overload is only called on a non-const object; it shares
    // the range check and the deferred making.
    return const_cast<QImage&>(std::as_const(*this).statePicture(state));
}

void clsGraphicRegionManager::loadPictureFromIPicture(const QImage& ipic, std::int32_t state)
{
    if (!isState(state))
        throw rt::Error::subscript();
    const auto i = static_cast<std::size_t>(state - 1);
    // A maker left here would replace the new picture at the next statePicture call.
    m_makePictures[i] = nullptr;
    m_pictures[i] = ipic.convertToFormat(QImage::Format_RGB32);
}

void clsGraphicRegionManager::loadPictureWhenNeeded(std::function<QImage()> make, std::int32_t state)
{
    if (!isState(state))
        throw rt::Error::subscript();
    const auto i = static_cast<std::size_t>(state - 1);
    m_makePictures[i] = std::move(make);
    // Releases the earlier picture at once instead of holding it until the maker runs.
    m_pictures[i] = QImage();
}

void clsGraphicRegionManager::loadPicture(const QString& picType, const QString& picName, std::int32_t state)
{
    const QImage picture = ResDataToPicture(picType, picName);
    if (picture.isNull())
        throw rt::Error(InvalidPicture, QStringLiteral("Invalid picture"));
    loadPictureFromIPicture(picture, state);
}

void clsGraphicRegionManager::registerCanvas(PictureCanvas* canvas)
{
    m_canvas = canvas;
    // Regions, pictures and mouse points are all in pixels, so the surface must use the same unit
    // for paintPicture.
    if (m_canvas)
        m_canvas->surface().setScaleMode(draw::ScaleMode::Pixels);
}

void clsGraphicRegionManager::registerManagedReqionByLabel(const RegionLabel& lbl)
{
    // The far corner is left + width, one pixel past the label. A label at left 5 with width 10
    // gives x 5 to 15 for the hit test, while copyRegion paints 5 to 14.
    const QRect area = lbl.geometry();
    registerMagangedRegionRect(area.left(), area.top(), area.left() + area.width(),
                               area.top() + area.height(), lbl.tag(), lbl.toolTip());
    lbl.hide();
}

void clsGraphicRegionManager::registerMagangedRegionRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                         std::int32_t y2, const QString& tag,
                                                         const QString& helptext)
{
    // QRect built from two points includes both, so its width is x2 - x1 + 1.
    const QRect bounds(QPoint(x1, y1), QPoint(x2, y2));
    m_regions.push_back({bounds, QRegion(bounds), tag, helptext, false});
}

// Where regions overlap, the one registered first wins.
int clsGraphicRegionManager::hitTest(double x, double y) const
{
    const QPoint point = MousePixel(x, y);
    for (std::size_t i = 0; i < m_regions.size(); ++i) {
        if (m_regions[i].hitArea.contains(point))
            return static_cast<int>(i);
    }
    return NoRegion;
}

// Turns a number or tag into an index that is valid for m_regions; callers index without a further
// check.
int clsGraphicRegionManager::checkedRegion(const IndexOrKey& rgnNum) const
{
    const int region = rgnNum.resolve(m_regions, &Region::tag);
    if (region < 0 || region >= regionCount())
        throw rt::Error::subscript();
    return region;
}

void clsGraphicRegionManager::copyRegion(int region, std::int32_t state)
{
    // Fetched before the other tests, so a bad state throws even when there is no region or canvas
    // to paint.
    const QImage& picture = statePicture(state);
    if (region == NoRegion || !m_canvas || picture.isNull())
        return;
    const QRect& bounds = m_regions[static_cast<std::size_t>(region)].bounds;
    // The copy leaves out the right and bottom edges that the hit test includes.
    const QRect area(bounds.topLeft(), QSize(bounds.width() - 1, bounds.height() - 1));
    // The same rectangle serves as target and source, which is why each state's picture must have
    // the full layout of the map.
    m_canvas->surface().paintPicture(picture, area.x(), area.y(), area.width(), area.height(), area);
}

void clsGraphicRegionManager::paintRegion(int region, std::int32_t state)
{
    if (region == NoRegion || !m_canvas)
        return;
    copyRegion(region, state);
    m_canvas->refresh();
}

void clsGraphicRegionManager::paintResting(int region)
{
    if (region != NoRegion && !m_regions[static_cast<std::size_t>(region)].disabled)
        paintRegion(region, NormalPicture);
}

void clsGraphicRegionManager::refresh()
{
    if (!m_canvas)
        return;
    const QImage& normal = statePicture(NormalPicture);
    if (!normal.isNull())
        m_canvas->surface().paintPicture(normal, 0, 0, normal.width(), normal.height());
    // Uses copyRegion rather than paintRegion so that the canvas is refreshed once at the end, not
    // once per region.
    for (std::size_t i = 0; i < m_regions.size(); ++i) {
        if (m_regions[i].disabled)
            copyRegion(static_cast<int>(i), DisabledPicture);
    }
    m_canvas->refresh();
}

void clsGraphicRegionManager::setToolTip(const QString& text)
{
    if (m_canvas)
        m_canvas->setToolTipText(text);
}

void clsGraphicRegionManager::stopTracking()
{
    if (m_canvas)
        m_tracker.unregister(this, m_canvas->trackerWindow());
}

// Moves inside the current region do nothing; only crossing a border repaints or touches the
// tracker.
void clsGraphicRegionManager::mousemove(double x, double y)
{
    if (!m_canvas)
        return;
    const int hit = hitTest(x, y);
    if (hit == NoRegion) {
        if (m_current != NoRegion)
            leave();
        return;
    }
    if (hit != m_current)
        enter(hit);
}

void clsGraphicRegionManager::leave()
{
    stopTracking();
    // Needs the old m_current, so it comes before the reset below.
    paintResting(m_current);
    setToolTip(QString());
    m_current = NoRegion;
}

void clsGraphicRegionManager::enter(int region)
{
    paintResting(m_current);
    const Region& entered = m_regions[static_cast<std::size_t>(region)];
    // m_current still holds the previous region here, so a directly connected slot that calls
    // tag() gets the old tag, not the one passed with the signal.
    Q_EMIT mouseEnterRegion(entered.tag);
    // A disabled region keeps its look but still becomes current, with its tag and tooltip.
    if (!entered.disabled)
        paintRegion(region, m_mouseDown ? PressedPicture : OverPicture);
    m_current = region;
    m_tracker.Register(this, m_canvas->trackerWindow(), entered.tag);
    setToolTip(entered.helpText);
}

QString clsGraphicRegionManager::tag() const
{
    return m_current == NoRegion ? QString() : m_regions[static_cast<std::size_t>(m_current)].tag;
}

QString clsGraphicRegionManager::getRegionTag(double x, double y) const
{
    const int hit = hitTest(x, y);
    return hit == NoRegion ? QString() : m_regions[static_cast<std::size_t>(hit)].tag;
}

void clsGraphicRegionManager::mousedown(double x, double y)
{
    const int hit = hitTest(x, y);
    // A press outside the regions or on a disabled one leaves m_mouseDown false, so dragging from
    // there onto an enabled region shows the over picture, not the pressed one.
    if (hit == NoRegion || m_regions[static_cast<std::size_t>(hit)].disabled)
        return;
    m_mouseDown = true;
    paintRegion(m_current, PressedPicture);
}

void clsGraphicRegionManager::mouseup(double /*x*/, double /*y*/)
{
    m_mouseDown = false;
    paintResting(m_current);
}

// Drops the hover as leave does, but without unregistering from the tracker.
void clsGraphicRegionManager::mouseExit(const QString& /*key*/, const QObject* /*window*/)
{
    paintResting(m_current);
    m_current = NoRegion;
    setToolTip(QString());
}

bool clsGraphicRegionManager::regionEnable(const IndexOrKey& rgnNum) const
{
    return !m_regions[static_cast<std::size_t>(checkedRegion(rgnNum))].disabled;
}

void clsGraphicRegionManager::setRegionEnable(const IndexOrKey& rgnNum, bool state)
{
    const int region = checkedRegion(rgnNum);
    Region& entry = m_regions[static_cast<std::size_t>(region)];
    // The flag is stored inverted, so equal values mean a change: disabled true with state true is
    // a request to enable. Unequal values mean the region is already as asked.
    if (entry.disabled != state)
        return;
    entry.disabled = !state;
    if (state) {
        paintRegion(region, NormalPicture);
        return;
    }
    paintRegion(region, DisabledPicture);
    // A disabled region loses its hover at once; the next mousemove over it enters it again as a
    // disabled region.
    if (region == m_current) {
        stopTracking();
        m_current = NoRegion;
        setToolTip(QString());
    }
}

void clsGraphicRegionManager::terminate()
{
    if (m_terminated)
        return;
    // Must precede clearing m_canvas, since unregistering needs the canvas's tracker window. The
    // regions are kept, so tags and hit tests still answer afterwards.
    stopTracking();
    m_canvas = nullptr;
    m_pictures = {};
    m_makePictures = {};
    m_terminated = true;
}
