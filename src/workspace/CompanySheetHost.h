#pragma once

#include <QPointF>

class WorksheetPage;
class clsTRS;

// What the worksheet hit zones ask of the company window that shows the page. The
// company window implements it; tests implement it with a recording fake.
class CompanySheetHost {
public:
    virtual ~CompanySheetHost() = default;

    // The view on screen, 1..7; 0 before the first view is shown.
    virtual int currentViewNumber() const = 0;
    virtual clsTRS& study() = 0;
    // The worksheet drawn on the view, whose zones the page's mouse searches; none for
    // the study's own pages.
    virtual const WorksheetPage* worksheet(int /*view*/) const { return nullptr; }

    virtual void setBlnDirty(bool dirty) = 0;
    // Redraws the current view's cached picture (and the overlay).
    virtual void drawCurrentView() = 0;
    // Drops the cached picture of a view, so that it is drawn afresh when shown.
    virtual void clearViewImage(int view) = 0;
    // Repaints the page: the cached picture and the view's overlay drawn again.
    virtual void repaintCanvas() = 0;

    // The commands of the window that some zones start.
    virtual void VisualAnalysis() = 0;
    virtual void editHWKData() = 0;
    virtual void editRovaAData() = 0;
};
