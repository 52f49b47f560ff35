#pragma once

#include "ui/forms/DocumentToolStrip.h"

class QComboBox;
class QLabel;

// The Rova window's tool strip: the image map with the "Select View..." box, the zoom
// box and its "Print" region, then the text buttons of the tool bar with "Sort On:" and
// the sort box between them, over a background stretched from the map.
class RovaToolStrip : public DocumentToolStrip {
    Q_OBJECT
public:
    explicit RovaToolStrip(QWidget* parent = nullptr);

    QComboBox& sortBox() const { return *m_sortBox; }
    QLabel& viewBox() const { return *m_viewBox; }

protected:
    void placeBoxes(int boxTop, int boxHeight) override;

private:
    void buildToolBar();

    QLabel* m_viewBox;
    QLabel* m_sortLabel;
    QComboBox* m_sortBox;
};
