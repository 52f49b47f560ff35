#pragma once

#include "ui/PictureCanvas.h"

#include "platform/forms/PictureBox.h"

#include <QImage>

// The picture box of a light menu, a hot-region map or a slider: the control paints on
// its persistent image over its background picture. A left-button release over the
// picture after a press on it is a click.
class OwnerDrawnPicture : public forms::PictureBox, public PictureCanvas {
    Q_OBJECT
public:
    explicit OwnerDrawnPicture(QWidget* parent = nullptr);

    // The picture that clearing shows again, at its own size at the top left.
    void setPicture(const QImage& picture);

    const QObject* trackerWindow() const override { return this; }
    draw::Canvas& surface() override { return canvas(); }
    QSize pixelSize() const override { return size(); }
    QImage picture() const override { return m_picture; }
    void setToolTipText(const QString& text) override { setToolTip(text); }
    void refresh() override { update(); }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    bool m_leftPressed = false;
};
