#pragma once

#include "workspace/WorksheetHitZones.h"

#include <QObject>
#include <QPointF>

#include <functional>

class CompanySheetHost;
class QWidget;

// The hit zones of a company window's page: pointer and tooltip while the mouse moves
// over the page, and the action of a click on a zone (a message, the visual analysis, an
// outlier mark, the low-price choice, the Holdwick or Rova-A data editors).
//
// How the company window uses it: once its page widget (the canvas) exists, it creates
//     new CompanyHitZones(canvas, *this, [this](QPointF pixel) { return toTwips(pixel); }, this);
// The object filters the page's mouse events (and turns its mouse tracking on); it never
// eats them, so the window still sees every event (its right-button menu, say). The
// mapping turns a point in the page widget's pixels into the canvas units the page was
// drawn in (twips), taking the zoom and scrolling into account. The page widget and the
// host must outlive the object (make the window its parent).
//
// What it asks of the host: currentViewNumber and study on every event; after a click on a
// zone, setBlnDirty (True after a change), clearViewImage (views 3 and 4 after a new low
// price), VisualAnalysis, editHWKData, editRovaAData, and repaintCanvas (the page's
// overlay drawn again; after every click action but a toggle that found no cell).
//
// The judgement dialogs (fields 4, 5, 12 to 15, 17) and the upside-downside dialog (23)
// open through the judgement dialog service; after a dialog changed the study it is
// recomputed, marked changed and every cached view dropped. The margin and
// price-earnings graphs (21, 22) open modally and change nothing.
class CompanyHitZones : public QObject {
    Q_OBJECT
public:
    using PixelToCanvas = std::function<QPointF(QPointF pixel)>;

    CompanyHitZones(QWidget& page, CompanySheetHost& host, PixelToCanvas toCanvas, QObject* parent = nullptr);
    ~CompanyHitZones() override;
    CompanyHitZones(const CompanyHitZones&) = delete;
    CompanyHitZones& operator=(const CompanyHitZones&) = delete;

    // The steps behind the page's events, in canvas units.
    void mouseMove(QPointF canvasPoint);
    void mouseUp(QPointF canvasPoint);
    void click();

    const WorksheetHover& hover() const { return m_hover; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleMouse(QEvent* event);
    void applyLook(const WorksheetHover::Look& look);
    // False when the click changed nothing (a toggle without a cell).
    bool act(const FieldClick& what);
    void selectLowPrice();
    // True when the dialog changed the study.
    bool judgementDialog(const FieldClick& what);
    void studyJudged();

    QWidget& m_page;
    CompanySheetHost& m_host;
    PixelToCanvas m_toCanvas;
    WorksheetHover m_hover;
    bool m_leftPressed = false;
};
