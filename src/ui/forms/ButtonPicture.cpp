/*
 * Joins an owner-drawn button to Qt widgets: it gives the button's painter the background, text
 * source and mouse events, and shows the image it gets back. The wrappers hold their widgets
 * through QPointer, so once a widget is destroyed they answer with defaults. Clicks are worked out
 * here from press and release and do not depend on a painter.
 */
#include "ButtonPicture.h"

#include "FormStyle.h"

#include "ui/cButton.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const char* const IndexProperty = "Index";

bool sameName(const QWidget& a, const QWidget& b)
{
    return a.objectName().compare(b.objectName(), Qt::CaseInsensitive) == 0;
}

// An "Index" set on neither widget compares equal too, so a canvas outside an array matches a
// container without one. A canvas with index 2 needs a container of the same name with index 2.
bool holdsLabelOf(const QWidget* container, const QWidget& canvas)
{
    return container && sameName(*container, canvas) &&
           container->property(IndexProperty) == canvas.property(IndexProperty);
}

} // namespace

QImage WidgetBackground::pixels(const QRect& area) const
{
    // With no widget, or one already destroyed, the painter still gets an image of the size it
    // asked for.
    if (!m_widget) {
        QImage black(area.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return WindowBackground(*m_widget).copy(area);
}

QString WidgetButtonLabel::caption() const
{
    return m_label ? m_label->text() : QString();
}

void WidgetButtonLabel::setCaption(const QString& caption)
{
    if (m_label)
        m_label->setText(caption);
}

QFont WidgetButtonLabel::font() const
{
    if (!m_label)
        return {};
    QFont font = m_label->font();
    // A font set in pixels has no point size, and Qt reports -1. At 96 dots per inch, 16 pixels
    // become 16 * 72 / 96 = 12 points.
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / m_label->logicalDpiY());
    return font;
}

draw::Colour WidgetButtonLabel::textColor() const
{
    return m_label ? draw::FromQColor(m_label->palette().color(QPalette::WindowText)) : draw::Black;
}

QRect WidgetButtonLabel::geometry() const
{
    return m_label ? m_label->geometry() : QRect();
}

Qt::Alignment WidgetButtonLabel::alignment() const
{
    return m_label ? m_label->alignment() : Qt::AlignLeft;
}

void WidgetButtonLabel::hide()
{
    if (m_label)
        m_label->hide();
}

QLabel* FindLabelInside(const QWidget& canvas)
{
    const QWidget* form = canvas.window();
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (holdsLabelOf(label->parentWidget(), canvas))
            return label;
    }
    return nullptr;
}

ButtonPicture::ButtonPicture(QWidget* parent) : forms::PictureBox(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and the painter would miss the
    // pointer passing over.
    setMouseTracking(true);
    canvas().setScaleMode(draw::ScaleMode::Pixels);
}

ButtonPicture::~ButtonPicture() = default;

bool ButtonPicture::enabled() const
{
    // isEnabled alone would also be false under a disabled parent.
    return parentWidget() ? isEnabledTo(parentWidget()) : isEnabled();
}

const QWidget* ButtonPicture::backgroundWidget() const
{
    const QWidget* widget = parentWidget();
    // Stops at the window at the latest, so a picture with a parent finds a widget behind it; one
    // without a parent stands for itself.
    while (widget && !widget->isWindow() && !widget->autoFillBackground())
        widget = widget->parentWidget();
    return widget ? widget : this;
}

const BackgroundSource& ButtonPicture::container() const
{
    // Looked up at each call, as the parent may have changed. The same member is returned each
    // time, so a later call also redirects an earlier reference.
    m_background.setWidget(backgroundWidget());
    return m_background;
}

QPoint ButtonPicture::position() const
{
    const QWidget* behind = backgroundWidget();
    // mapTo needs an ancestor, which backgroundWidget returns except when it falls back to the
    // picture itself.
    return behind == this ? QPoint() : mapTo(behind, QPoint());
}

ButtonLabel* ButtonPicture::findLabel()
{
    QLabel* label = FindLabelInside(*this);
    // Replaces the wrapper of the call before, so a pointer from that call is no longer valid.
    m_label = label ? std::make_unique<WidgetButtonLabel>(*label) : nullptr;
    return m_label.get();
}

void ButtonPicture::display(const QImage& image)
{
    canvas().paintPicture(image, 0, 0, image.width(), image.height());
    update();
}

void ButtonPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (m_painter)
        m_painter->mousemove(event->position().x(), event->position().y());
}

void ButtonPicture::mousePressEvent(QMouseEvent* event)
{
    // A press of another button clears the flag, and the next left release is then no click.
    m_leftPressed = event->button() == Qt::LeftButton;
    if (m_painter)
        m_painter->mousedown();
}

void ButtonPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the pressed widget even when the pointer has left it, hence the test
    // of the place.
    const bool click = m_leftPressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_leftPressed = false;
    if (m_painter)
        m_painter->mouseup();
    // Comes last, when the painter has already heard the release.
    if (click)
        Q_EMIT clicked();
}
