/*
 * Checks that a picture button shows the window background behind it, gives its label's text to a
 * rounded painter, and turns a press and a release over it into one click. The helpers build
 * pictures and labels on a form; a painter is then joined to the picture with setCanvas or
 * setPainter, and the outcome is read from the canvas, the painter's state or the label. Mouse
 * events are built by hand and sent straight to the widget, so the forms themselves are not shown.
 */
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"

#include "ui/cButtonClipped.h"
#include "ui/cButtonRoundRect.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Each pixel keeps its x in red and its y in green, so a colour read from another image tells
// which point it came from. A channel holds 8 bits, so the values repeat past 255.
QImage coordinateImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    return image;
}

ButtonPicture* pictureIn(QWidget& parent, const QString& name, QVariant index = {})
{
    auto* picture = new ButtonPicture(&parent);
    picture->setObjectName(name);
    // An index of 0 is a valid QVariant and is set; only the default, an invalid one, leaves the
    // picture without an Index property.
    if (index.isValid())
        picture->setProperty("Index", index);
    return picture;
}

QLabel* labelIn(QWidget& parent, const QString& text)
{
    return new QLabel(text, &parent);
}

TEST(LabelSearch, FindsTheLabelWhoseParentHasTheCanvasNameAndIndex)
{
    QWidget form;
    ButtonPicture* apply = pictureIn(form, QStringLiteral("picApply"));
    QLabel* applyLabel = labelIn(*apply, QStringLiteral("Apply"));
    ButtonPicture* empty = pictureIn(form, QStringLiteral("picEmpty"));
    ButtonPicture* first = pictureIn(form, QStringLiteral("picChoice"), 0);
    ButtonPicture* second = pictureIn(form, QStringLiteral("picChoice"), 1);
    labelIn(*first, QStringLiteral("First"));
    QLabel* secondLabel = labelIn(*second, QStringLiteral("Second"));
    // This picture holds no label itself. The search still finds the one in picApply, since the
    // two names differ in case alone and neither has an index.
    ButtonPicture* upper = pictureIn(form, QStringLiteral("PICAPPLY"));

    EXPECT_EQ(FindLabelInside(*apply), applyLabel);
    EXPECT_EQ(FindLabelInside(*empty), nullptr);
    EXPECT_EQ(FindLabelInside(*second), secondLabel) << "the element's own label";
    EXPECT_EQ(FindLabelInside(*upper), applyLabel) << "names compare without regard to case";
}

TEST(ButtonPictureWidget, ShowsWhatLiesBehindItOnTheWindowsBackground)
{
    QWidget form;
    form.resize(120, 100);
    SetWindowBackground(form, coordinateImage(form.size()));
    auto* frame = new QWidget(&form);
    // Positions count from the window, not from the frame: 10 + 5 gives 15 and 20 + 7 gives 27.
    frame->setGeometry(10, 20, 80, 60);
    ButtonPicture* picture = pictureIn(*frame, QStringLiteral("picFramed"));
    picture->move(5, 7);
    EXPECT_EQ(picture->position(), QPoint(15, 27)) << "a frame without a background of its own";
    EXPECT_EQ(picture->container().pixels(QRect(15, 27, 1, 1)).pixel(0, 0), qRgb(15, 27, 0));

    QImage sprite(8, 8, QImage::Format_RGB32);
    // The sprite is magenta all over, and the background is expected to show through it. Sprite
    // pixel (3, 2) lies at (15 + 3, 27 + 2) of the window, hence qRgb(18, 29, 0).
    sprite.fill(Qt::magenta);
    cButtonClipped button;
    button.loadPicture(sprite, 1);
    button.setCanvas(picture);
    button.show();
    EXPECT_EQ(picture->size(), QSize(8, 8));
    EXPECT_EQ(picture->canvas().image().pixel(3, 2), qRgb(18, 29, 0));
}

TEST(ButtonPictureWidget, ARoundedButtonTakesTheLabelInside)
{
    QWidget form;
    ButtonPicture* picture = pictureIn(form, QStringLiteral("picRound"));
    picture->resize(70, 28);
    QLabel* label = labelIn(*picture, QStringLiteral("Close"));
    cButtonRoundRect button;
    button.setCanvas(picture);
    button.show();
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(button.Caption(), QStringLiteral("Close"));
    EXPECT_EQ(picture->canvas().image(), button.images()[0]);
    // The link works both ways: the button took its caption from the label, and a new caption is
    // written back to it although the label is hidden.
    button.setCaption(QStringLiteral("Shut"));
    EXPECT_EQ(label->text(), QStringLiteral("Shut"));
}

void send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    // Qt reports the buttons held after the event, so a press includes its own button and a
    // release of the only button leaves none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(ButtonPictureWidget, APressAndReleaseOverItIsAClickThePainterHearsBoth)
{
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPoint releaseAt;
        int clicks;
    };
    // The picture is 10 by 10, so (40, 4) is outside it. The painter goes to 3 and back to 1 in
    // all three cases; only the click depends on the button and on the place of release.
    const Case cases[] = {
        {"left button over the picture", Qt::LeftButton, {4, 4}, 1},
        {"released elsewhere", Qt::LeftButton, {40, 4}, 0},
        {"right button", Qt::RightButton, {4, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget form;
        ButtonPicture* picture = pictureIn(form, QStringLiteral("picOk"));
        picture->resize(10, 10);
        cButtonClipped button;
        picture->setPainter(&button);
        int clicks = 0;
        QObject::connect(picture, &ButtonPicture::clicked, [&clicks] { ++clicks; });
        send(*picture, QEvent::MouseButtonPress, {4, 4}, c.button);
        EXPECT_EQ(button.buttonState(), 3);
        send(*picture, QEvent::MouseButtonRelease, c.releaseAt, c.button);
        EXPECT_EQ(button.buttonState(), 1);
        EXPECT_EQ(clicks, c.clicks);
    }
}

} // namespace
