#pragma once

#include "workspace/QuarterEditorSheet.h"
#include "workspace/WorksheetPage.h"

#include <QDialog>

#include <memory>

class PlainTextEntry;
class QPlainTextEdit;
class QScrollBar;
class clsTRS;
class gelButtonPanel;
namespace forms {
class PictureBox;
}

// The window both quarterly editors share: the section's heading replica at the top, the
// ruled cell picture below it scrolled in whole fiscal years, one entry box and a
// "Close" button. The editors supply the sheet, the heading and the columns.
class QuarterEditorWindow : public QDialog, public SectionEditor {
public:
    QuarterEditorWindow(const QString& caption, int widthTwips, int heightTwips, QWidget* parent = nullptr);
    ~QuarterEditorWindow() override;

    float FrontFontScale = 1;
    double FrontPrintwidth = 0;
    double FrontPrintHeight = 0;
    double FrontCanvasTop = 0;
    double FrontCanvasLeft = 0;

    QuarterEditorSheet* sheet() const { return m_sheet.get(); }
    QPlainTextEdit& txtentry() const { return *m_txtentry; }
    QScrollBar& Vs1() const { return *m_vs1; }
    forms::PictureBox& PicData() const { return *m_picData; }
    float CellFontSize() const { return m_cellFontSize; }

    void showModal() override;
    bool changed() const override { return m_sheet && m_sheet->changed(); }
    bool unloaded() const override { return m_unloaded; }

    // Commits the entry box and hides the window; the modal call returns.
    void CloseEditor();
    // Scrolls the cell picture so that the entry box shows.
    void FixScrolls();

    // The size in Courier-like steps at which the test text fits the width, or the
    // entry box's smallest height fits the height (area in twips).
    static float PickBestFontSizebyWidth(draw::Canvas& canvas, const QString& fontname, double area,
                                         const QString& TestText);
    static float PickBestFontSizebyHeight(QPlainTextEdit& entry, const QString& fontname, double area);
    // The smallest height in twips that the entry box takes with the font.
    static double EntryHeight(const QPlainTextEdit& entry, const QFont& font);

protected:
    // Binds the sheet once; later calls only map the rows again.
    void bind(std::unique_ptr<QuarterEditorSheet> sheet);
    bool bound() const { return m_sheet != nullptr; }
    virtual void mapRows() = 0;
    // The scaled page, from the window's outer and inner width in twips.
    virtual void scalePage(double W, double S) = 0;
    virtual double bodyTopFraction() const = 0;
    virtual double dataHeightFactor() const = 0;
    virtual int years() const = 0;
    virtual QString fontTestText() const = 0;
    virtual int fontAreaDivisor() const = 0;
    virtual void drawHeading(draw::Canvas& canvas) = 0;
    virtual void ruleCells(draw::Canvas& canvas, double rowPitch) = 0;
    virtual void defineColumns(clsDataGrid& grid) = 0;
    virtual void firstFill() { m_sheet->DrawAllFields(); }
    virtual QString captionSuffix() const = 0;
    virtual void tabbedTo(const clsDataGrid::Cell&) {}
    virtual void activated() {}
    virtual void entryFocused() {}
    // The Rova-A editor commits a pasted text at its first line break.
    virtual bool cutsPastedLineBreak() const { return false; }
    // Twips between the scroll bar's foot and the button panel.
    virtual int gapAbovePanel() const { return 0; }
    // The pitch of the cell picture's rows, in twips.
    double rowPitch() const { return m_rowPitch; }
    gelButtonPanel& gbp() const { return *m_gbp; }
    forms::PictureBox& picCover() const { return *m_picCover; }
    void resizeEvent(QResizeEvent* event) override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The Holdwick editor keeps its window on the close box.
    virtual bool staysLoadedOnCloseBox() const = 0;
    void setCompanyName(const QString& name) { m_companyName = name; }

private:
    void layoutWindow();
    void BuildSheet();
    bool mouseOnCells(QEvent* event);
    void scrollTo(int value);
    void entryChanged();
    void placeCover();

    std::unique_ptr<QuarterEditorSheet> m_sheet;
    std::unique_ptr<PlainTextEntry> m_entry;
    gelButtonPanel* m_gbp = nullptr;
    forms::PictureBox* m_picCover = nullptr;
    QScrollBar* m_vs1 = nullptr;
    forms::PictureBox* m_picHeader = nullptr;
    QWidget* m_cellView = nullptr;
    forms::PictureBox* m_picData = nullptr;
    QPlainTextEdit* m_txtentry = nullptr;
    QString m_companyName;
    float m_cellFontSize = 8;
    int m_headingHeight = 0;
    double m_rowPitch = 0;
    bool m_cutting = false;
    bool m_unloaded = false;
};
