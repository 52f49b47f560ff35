#pragma once

#include <QObject>
#include <QRect>

#include <cstdint>

class PictureCanvas;

// A vertical slider on a picture box: a sunken groove with a raised thumb, dragged
// with the left button or moved by a click, raising changed with the new value.
class clsSliderCtrl : public QObject {
    Q_OBJECT
public:
    static constexpr int Margin = 10;

    // Not owned; it must outlive the slider. (`register` is a reserved word.)
    void Register(PictureCanvas* slider);
    // While disabled the mouse does nothing.
    void setEnabled(bool on);
    void draw();
    float Value() const { return m_value; }
    // Clamped to min to Max, then drawn.
    void setValue(float value);
    float Max() const { return m_max; }
    void setMax(float bound);
    float min() const { return m_min; }
    void setMin(float bound);
    // The picture's click: the value of the place of the last release.
    void click();
    // x and y in pixels of the picture.
    void mousemove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, double x, double y);
    void mouseup(Qt::MouseButtons button, Qt::KeyboardModifiers shift, double x, double y);

    // Where a value sits on the track, and what a place on it stands for.
    int positionOf(float value) const;
    float valueAt(int y) const;
    // The thumb at that place, edges included.
    QRect thumbAt(int y) const;
    bool dragging() const { return m_dragging; }

Q_SIGNALS:
    void changed(float value);

private:
    int trackLength() const;
    int centreX() const;
    void setValueFromPosition(int y);
    void drawMarker();

    PictureCanvas* m_slider = nullptr;
    float m_max = 10;
    float m_min = 0;
    float m_value = 5;
    bool m_enabled = true;
    int m_margin = Margin;
    bool m_dragging = false;
    int m_markerY = 0;
    int m_releaseY = 0;
};
