#pragma once

#include "ui/forms/DocumentToolStrip.h"

// The comparison window's tool strip: the image map with its "Print" region, the zoom
// box, then the text buttons of the tool bar over a background stretched from the map.
class ParivoxToolStrip : public DocumentToolStrip {
    Q_OBJECT
public:
    explicit ParivoxToolStrip(QWidget* parent = nullptr);

protected:
    void placeBoxes(int boxTop, int boxHeight) override;
};
