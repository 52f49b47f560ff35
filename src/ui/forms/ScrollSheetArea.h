#pragma once

#include "ui/ScrollParts.h"
#include "ui/clsScrollControl.h"

#include "platform/forms/PictureBox.h"

#include <QScrollBar>
#include <QWidget>

// A widget of a scrolling sheet as its clsScrollControl sees it.
template <typename Part, typename Widget = QWidget> class WidgetPart : public Part {
public:
    explicit WidgetPart(Widget& widget) : m_widget(widget) {}
    QRect geometry() const override { return m_widget.geometry(); }
    void setGeometry(const QRect& area) override { m_widget.setGeometry(area); }
    void setVisible(bool on) override { m_widget.setVisible(on); }
    void raise() override { m_widget.raise(); }

protected:
    Widget& m_widget;
};

using WidgetScrollPart = WidgetPart<ScrollPart>;

class WidgetScrollBar final : public WidgetPart<ScrollBarPart, QScrollBar> {
public:
    using WidgetPart::WidgetPart;
    int value() const override { return m_widget.value(); }
    void setValue(int value) override { m_widget.setValue(value); }
    int maximum() const override { return m_widget.maximum(); }
    void setRange(int maximum, int pageStep) override
    {
        m_widget.setPageStep(pageStep);
        m_widget.setRange(0, maximum);
    }
};

class WidgetSheet final : public WidgetPart<SheetPart, forms::PictureBox> {
public:
    using WidgetPart::WidgetPart;
    QSize viewportSize() const override;
    QImage image() const override;
};

class WidgetHeader final : public WidgetPart<HeaderPart, forms::PictureBox> {
public:
    using WidgetPart::WidgetPart;
    void setPicture(const QImage& picture) override;
};

// The viewport of a page larger than its window: the sheet (the page picture), its
// three frozen header pictures, the two bars and the corner box, scrolled by its
// clsScrollControl. The window draws the page on sheet(), sizes the sheet and calls
// setHeaders after each redraw; the area lays itself out again when it resizes.
class ScrollSheetArea : public QWidget {
    Q_OBJECT
public:
    // The bars' values are pixels: the range is the page's hidden part and the page step
    // its visible part, so that the thumb shows how much of the page is in view.
    explicit ScrollSheetArea(QWidget* parent = nullptr);

    forms::PictureBox& sheet() { return *m_sheet; }
    clsScrollControl& scrollControl() { return m_control; }
    QScrollBar& verticalBar() { return *m_vs; }
    QScrollBar& horizontalBar() { return *m_hs; }
    // One line of the page's text, in pixels: the bars' arrow step; a wheel notch moves
    // the application's wheel lines of it.
    void setLineStep(int pixels);
    int lineStep() const { return m_vs->singleStep(); }
    // Moves the bars as the page and arrow keys do; false for any other key.
    bool scrollByKey(int key);
    // The frozen strips: the row titles at the left and the headings at the top.
    forms::PictureBox& rowHeader() { return *m_rowHeader; }
    forms::PictureBox& colHeader() { return *m_colHeader; }
    forms::PictureBox& headerCorner() { return *m_headerCorner; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    forms::PictureBox* m_sheet;
    QScrollBar* m_vs;
    QScrollBar* m_hs;
    QWidget* m_corner;
    forms::PictureBox* m_rowHeader;
    forms::PictureBox* m_colHeader;
    forms::PictureBox* m_headerCorner;
    WidgetSheet m_sheetPart;
    WidgetScrollBar m_vsPart;
    WidgetScrollBar m_hsPart;
    WidgetScrollPart m_cornerPart;
    WidgetHeader m_rowHeaderPart;
    WidgetHeader m_colHeaderPart;
    WidgetHeader m_headerCornerPart;
    clsScrollControl m_control;
};
