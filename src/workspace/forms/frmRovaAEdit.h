#pragma once

#include "QuarterEditorWindow.h"

class clsRovaa;

// The editor of the Rova-A page's quarterly half: EPS, pre-tax profit, sales and tax
// dollars of nine fiscal years, typed up to the last quarter of data. Its close box
// unloads it.
class frmRovaAEdit : public QuarterEditorWindow {
public:
    explicit frmRovaAEdit(QWidget* parent = nullptr);

    void register_(clsRovaa& CallingRova);
    void registerWith(WorksheetPage& page) override;
    RovaAEditorSheet* rova() const { return static_cast<RovaAEditorSheet*>(sheet()); }

protected:
    void mapRows() override;
    void scalePage(double W, double S) override;
    double bodyTopFraction() const override { return 0.1784194; }
    double dataHeightFactor() const override { return 2.25; }
    int years() const override { return 9; }
    QString fontTestText() const override { return QStringLiteral("###,###.00"); }
    int fontAreaDivisor() const override { return 16; }
    void drawHeading(draw::Canvas& canvas) override;
    void ruleCells(draw::Canvas& canvas, double rowPitch) override;
    void defineColumns(clsDataGrid& grid) override;
    QString captionSuffix() const override { return QStringLiteral(" -Edit Quarterly Data"); }
    void activated() override;
    void entryFocused() override { FixScrolls(); }
    bool cutsPastedLineBreak() const override { return true; }
    bool staysLoadedOnCloseBox() const override { return false; }

private:
    void printTaxHeading(draw::Canvas& canvas, double left, double right, double top, double bottom) const;
};
