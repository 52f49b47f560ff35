#pragma once

#include "QuarterEditorWindow.h"

class clsHWK;

// The editor of the Holdwick front page's section 3: quarterly EPS and monthly prices
// of six fiscal years. Its close box hides it; it stays loaded for the next edit.
class frmHWKEdit : public QuarterEditorWindow {
public:
    explicit frmHWKEdit(QWidget* parent = nullptr);

    // Binds the worksheet's study on the first call; later calls only map the rows again.
    void register_(clsHWK& CallingHWK);
    void registerWith(WorksheetPage& page) override;
    HoldwickEditorSheet* holdwick() const { return static_cast<HoldwickEditorSheet*>(sheet()); }
    // Prints every cell straight onto the cell picture; later redraws go through the grid.
    void PutDataIntoSect3();

protected:
    void mapRows() override;
    void scalePage(double W, double S) override;
    double bodyTopFraction() const override { return 0.6101523; }
    double dataHeightFactor() const override { return 1.5; }
    int years() const override { return 6; }
    QString fontTestText() const override { return QStringLiteral("####.00"); }
    int fontAreaDivisor() const override { return 12; }
    void drawHeading(draw::Canvas& canvas) override;
    void ruleCells(draw::Canvas& canvas, double rowPitch) override;
    void defineColumns(clsDataGrid& grid) override;
    QString captionSuffix() const override;
    void tabbedTo(const clsDataGrid::Cell& cell) override;
    void firstFill() override { PutDataIntoSect3(); }
    virtual void beep();
    bool staysLoadedOnCloseBox() const override { return true; }
    int gapAbovePanel() const override { return 100; }
    void resizeEvent(QResizeEvent* event) override;
};
