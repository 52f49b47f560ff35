#pragma once

#include "ui/ButtonCanvas.h"

#include "platform/forms/PictureBox.h"

#include <QLabel>
#include <QPointer>

#include <memory>

class cButton;

// The background of a window as its painters see it: its persistent image.
class WidgetBackground final : public BackgroundSource {
public:
    explicit WidgetBackground(const QWidget* widget = nullptr) : m_widget(widget) {}
    void setWidget(const QWidget* widget) { m_widget = widget; }
    QImage pixels(const QRect& area) const override;

private:
    QPointer<const QWidget> m_widget;
};

// A QLabel as the text source of a painter.
class WidgetButtonLabel final : public ButtonLabel {
public:
    explicit WidgetButtonLabel(QLabel& label) : m_label(&label) {}
    QString caption() const override;
    void setCaption(const QString& caption) override;
    QFont font() const override;
    draw::Colour textColor() const override;
    QRect geometry() const override;
    Qt::Alignment alignment() const override;
    void hide() override;

private:
    QPointer<QLabel> m_label;
};

// The label that gives the canvas its text: among the labels of the canvas's window,
// the first whose parent has the canvas's name (without regard to case) and, for a
// canvas of a control array, the canvas's "Index" property. nullptr when none.
QLabel* FindLabelInside(const QWidget& canvas);

// The borderless picture box of an owner-drawn button. Its painter hears its mouse
// moves, presses and releases; a left-button release over the picture after a press
// on it is a click, which the holder handles.
class ButtonPicture : public forms::PictureBox, public ButtonCanvas {
    Q_OBJECT
public:
    explicit ButtonPicture(QWidget* parent = nullptr);
    ~ButtonPicture() override;

    // The painter that hears the mouse (not owned; nullptr for none).
    void setPainter(cButton* painter) { m_painter = painter; }

    const QObject* hWnd() const override { return this; }
    QString name() const override { return objectName(); }
    // Its own flag, whatever its parents'.
    bool enabled() const override;
    void setEnabled(bool on) override { QWidget::setEnabled(on); }
    QSize size() const override { return QWidget::size(); }
    using QWidget::resize;
    void resize(const QSize& size) override { QWidget::resize(size); }
    QFont font() const override { return QWidget::font(); }
    // The nearest parent that paints its own background.
    const BackgroundSource& container() const override;
    QPoint position() const override;
    ButtonLabel* findLabel() override;
    void display(const QImage& image) override;

Q_SIGNALS:
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QWidget* backgroundWidget() const;

    cButton* m_painter = nullptr;
    mutable WidgetBackground m_background;
    std::unique_ptr<WidgetButtonLabel> m_label;
    bool m_leftPressed = false;
};
