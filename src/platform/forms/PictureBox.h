#pragma once

#include "platform/draw/ImageCanvas.h"

#include <QWidget>

namespace forms {

// A picture box: a widget showing the persistent image that code draws on through
// its canvas. The image follows the widget's size and keeps what is drawn.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Already at the widget's size, also before the widget has been shown.
    draw::ImageCanvas& canvas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followSize();

    draw::ImageCanvas m_canvas;
};

} // namespace forms
