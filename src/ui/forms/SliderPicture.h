#pragma once

#include "OwnerDrawnPicture.h"

class clsSliderCtrl;

// The picture of a slider: its slider hears its mouse moves, releases and clicks.
class SliderPicture : public OwnerDrawnPicture {
    Q_OBJECT
public:
    explicit SliderPicture(QWidget* parent = nullptr);

    // Not owned; nullptr for none.
    void setSlider(clsSliderCtrl* slider) { m_slider = slider; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    clsSliderCtrl* m_slider = nullptr;
};
