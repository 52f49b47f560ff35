#pragma once

#include "OwnerDrawnPicture.h"

class clsLightMenu;

// The picture of a light menu bar: its bar hears its mouse moves, presses, releases and clicks.
class LightMenuPicture : public OwnerDrawnPicture {
    Q_OBJECT
public:
    explicit LightMenuPicture(QWidget* parent = nullptr);

    // Not owned; nullptr for none.
    void setMenu(clsLightMenu* menu) { m_menu = menu; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    clsLightMenu* m_menu = nullptr;
};
