/*
 * Sends mouse events to three pictures that are drawn by a control object, a light menu, an image
 * map and a slider, and checks the clicks, tags, tool tips and values that come out. The two sides
 * are joined in both directions: the control is given the picture to draw on, and the picture is
 * given the control that its mouse events go to. The menu and the map are refreshed once their
 * buttons or regions have been added. Some looks are also saved as images along the way, and no
 * expectation here depends on those.
 */
#include "ReviewPictures.h"

#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/RegionPicture.h"
#include "ui/forms/SliderPicture.h"

#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/clsSliderCtrl.h"

#include "QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The button is the one that caused the event, and held lists those down after it. A plain move
// therefore has neither, while a move during a drag has only held.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton,
               Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Moves to the point before pressing, as a real pointer does. The test of a press without a move
// must not use this helper.
void clickAt(QWidget& widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseMove, at);
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

QImage strip(QSize size, QColor top, QColor bottom)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // A new QImage holds undefined pixels, so the fill has to cover the whole picture.
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// One look of a two-button image map: "Print" and "Save" plates on a strip.
QImage mapPicture(QColor plate, QColor text)
{
    QImage picture = strip(QSize(160, 40), QColor(102, 153, 204), QColor(51, 102, 153));
    QPainter painter(&picture);
    // The tests lay their regions over these same rectangles: x 8 to 76 for Print and 84 to 152
    // for Save, both y 6 to 34. Change them together.
    const QRect plates[] = {QRect(8, 6, 68, 28), QRect(84, 6, 68, 28)};
    const char* captions[] = {"Print", "Save"};
    for (int i = 0; i < 2; ++i) {
        // The caption of the round before has set a pen, so it is cleared again, or the second
        // plate would get an outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(plate);
        painter.drawRoundedRect(plates[i], 6, 6);
        painter.setPen(text);
        painter.drawText(plates[i], Qt::AlignCenter, QString::fromLatin1(captions[i]));
    }
    return picture;
}

QImage shown(QWidget& widget)
{
    // grab() draws the widget into a pixmap even when its window is not shown, so these tests need
    // no visible form.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(LightMenuPictureWidget, ForwardsTheMouseAndRaisesTheClickedKey)
{
    // The tracker is made first and so destroyed last, after the menu that was given a reference
    // to it.
    clsMouseTracker tracker;
    QWidget form;
    form.resize(360, 26);
    auto* picture = new LightMenuPicture(&form);
    picture->resize(360, 26);
    picture->setPicture(strip(QSize(360, 26), QColor(70, 110, 160), QColor(30, 60, 100)));
    clsLightMenu menu(tracker);
    menu.Register(picture);
    picture->setMenu(&menu);
    // The placeholder takes index 1, so Data is 2, Notes 3, Export 4 and Help 5. The calls to
    // centre() below count on this.
    menu.addPlaceholder(20);
    for (const char* key : {"Data", "Notes", "Export", "Help"})
        menu.add(QString::fromLatin1(key), QString::fromLatin1(key));
    // Only the caption changes. The key stays Data, and the key is what a click reports.
    menu.setCaption(QStringLiteral("Data"), QStringLiteral("Open Data"));
    menu.setToolTipText(QStringLiteral("Notes"), QStringLiteral("Open the notepad"));
    menu.setEnabled(QStringLiteral("Export"), false);
    menu.refresh();
    std::vector<QString> clicks;
    QObject::connect(&menu, &clsLightMenu::clicked, [&clicks](const QString& key) { clicks.push_back(key); });
    SaveForReview(shown(*picture), QStringLiteral("lightmenu-normal"));

    const auto centre = [&menu](int index) {
        // The middle of the button across, and half of the menu's height of 26 down. The edges are
        // read from the menu, so the test does not depend on text widths.
        return QPoint((menu.button(index).left + menu.button(index).right) / 2, 13);
    };
    sendMouse(*picture, QEvent::MouseMove, centre(3));
    EXPECT_EQ(picture->toolTip(), QStringLiteral("Open the notepad"));
    sendMouse(*picture, QEvent::MouseMove, centre(3));
    SaveForReview(shown(*picture), QStringLiteral("lightmenu-hover-notes"));
    sendMouse(*picture, QEvent::MouseButtonPress, centre(3), Qt::LeftButton, Qt::LeftButton);
    SaveForReview(shown(*picture), QStringLiteral("lightmenu-pressed-notes"));
    sendMouse(*picture, QEvent::MouseButtonRelease, centre(3), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, std::vector<QString>{QStringLiteral("Notes")});

    // This click adds nothing to the list, and the click on Data that follows shows that the menu
    // still responds after it.
    clickAt(*picture, centre(4)); // disabled
    clickAt(*picture, centre(2));
    EXPECT_EQ(clicks, (std::vector<QString>{QStringLiteral("Notes"), QStringLiteral("Data")}));
    EXPECT_EQ(tracker.trackedWindow(), picture);
}

TEST(RegionPictureWidget, LabelsMarkTheRegionsAndTheWindowReadsTheTagOnClick)
{
    clsMouseTracker tracker;
    QWidget form;
    form.resize(200, 60);
    auto* picture = new RegionPicture(&form);
    picture->setGeometry(20, 10, 160, 40);
    auto* printLabel = new QLabel(picture);
    printLabel->setGeometry(8, 6, 68, 28);
    printLabel->setProperty("Tag", QStringLiteral("Print"));
    printLabel->setToolTip(QStringLiteral("Open print dialog to print various form views"));
    auto* saveLabel = new QLabel(&form); // on the window, over the picture
    // This label counts from the window, so the picture's offset of (20, 10) is added.
    // WidgetRegionLabel is given the picture as well, and the region comes out at (84, 6) in the
    // picture's own coordinates.
    saveLabel->setGeometry(20 + 84, 10 + 6, 68, 28);
    saveLabel->setProperty("Tag", QStringLiteral("Save"));

    clsGraphicRegionManager map(tracker);
    map.registerCanvas(picture);
    picture->setMap(&map);
    // The four pictures share one layout and differ in their colours, so the saved images show
    // which of them is in use.
    map.loadPictureFromIPicture(mapPicture(QColor(40, 70, 120), Qt::white), 1);
    map.loadPictureFromIPicture(mapPicture(QColor(90, 140, 210), QColor(255, 234, 0)), 2);
    map.loadPictureFromIPicture(mapPicture(QColor(20, 35, 70), QColor(255, 234, 0)), 3);
    map.loadPictureFromIPicture(mapPicture(QColor(120, 130, 140), QColor(180, 180, 180)), 4);
    map.registerManagedReqionByLabel(WidgetRegionLabel(*printLabel, *picture));
    map.registerManagedReqionByLabel(WidgetRegionLabel(*saveLabel, *picture));
    map.refresh();
    // A label only marks its region: once registered it is hidden, so that it does not cover the
    // picture drawn beneath it.
    EXPECT_TRUE(printLabel->isHidden());
    // The point is (152, 34), the far corner of the Save region, so the right and bottom edges
    // belong to the region.
    EXPECT_EQ(map.getRegionTag(84 + 68, 6 + 28), QStringLiteral("Save"));
    SaveForReview(shown(*picture), QStringLiteral("regions-normal"));

    std::vector<QString> clicked;
    // The signal carries no name. The slot asks the map for its tag, so the tag must already be
    // that of the clicked region when the signal is raised.
    QObject::connect(picture, &OwnerDrawnPicture::clicked, [&] { clicked.push_back(map.tag()); });
    // The point (40, 20) is inside Print, and (120, 20), used further down, is inside Save.
    sendMouse(*picture, QEvent::MouseMove, QPoint(40, 20));
    EXPECT_EQ(picture->toolTip(), printLabel->toolTip());
    SaveForReview(shown(*picture), QStringLiteral("regions-over-print"));
    sendMouse(*picture, QEvent::MouseButtonPress, QPoint(40, 20), Qt::LeftButton, Qt::LeftButton);
    SaveForReview(shown(*picture), QStringLiteral("regions-pressed-print"));
    sendMouse(*picture, QEvent::MouseButtonRelease, QPoint(40, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked, std::vector<QString>{QStringLiteral("Print")});

    map.setRegionEnable(QStringLiteral("Save"), false);
    SaveForReview(shown(*picture), QStringLiteral("regions-save-disabled"));
    clickAt(*picture, QPoint(120, 20));
    // The window decides: a disabled region still names itself.
    EXPECT_EQ(clicked, (std::vector<QString>{QStringLiteral("Print"), QStringLiteral("Save")}));
    map.terminate();
}

// A window that appears under a still pointer gets no move before the press: the press
// alone must pick what lies under it, also after another button or region was clicked.
TEST(OwnerDrawnPictures, APressWithNoMoveBeforeTakesWhatLiesUnderIt)
{
    const auto pressAndRelease = [](QWidget& picture, QPoint at) {
        sendMouse(picture, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendMouse(picture, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    {
        SCOPED_TRACE("light menu");
        clsMouseTracker tracker;
        QWidget form;
        auto* picture = new LightMenuPicture(&form);
        picture->resize(300, 26);
        picture->setPicture(strip(QSize(300, 26), QColor(70, 110, 160), QColor(30, 60, 100)));
        clsLightMenu menu(tracker);
        menu.Register(picture);
        picture->setMenu(&menu);
        // There is no placeholder in this menu, so Data has index 1 and Notes 2.
        menu.add(QStringLiteral("Data"), QStringLiteral("Data"));
        menu.add(QStringLiteral("Notes"), QStringLiteral("Notes"));
        menu.refresh();
        std::vector<QString> clicks;
        QObject::connect(&menu, &clsLightMenu::clicked, [&clicks](const QString& key) { clicks.push_back(key); });
        const auto centre = [&menu](int index) {
            return QPoint((menu.button(index).left + menu.button(index).right) / 2, 13);
        };
        pressAndRelease(*picture, centre(1));
        // The press before this one picked Data and no move came in between. A press that relied
        // on the last button picked would report Data twice.
        pressAndRelease(*picture, centre(2));
        EXPECT_EQ(clicks, (std::vector<QString>{QStringLiteral("Data"), QStringLiteral("Notes")}));
    }
    {
        SCOPED_TRACE("image map");
        clsMouseTracker tracker;
        QWidget form;
        auto* picture = new RegionPicture(&form);
        picture->resize(160, 40);
        clsGraphicRegionManager map(tracker);
        map.registerCanvas(picture);
        picture->setMap(&map);
        // The plate's blue value rises by 20 with each state, from 140 to 200, so that the four
        // pictures differ.
        for (int state = 1; state <= 4; ++state)
            map.loadPictureFromIPicture(mapPicture(QColor(40, 70, 120 + 20 * state), Qt::white), state);
        // The numbers are left, top, right and bottom, not a width and a height: the plate at (8,
        // 6), 68 by 28, ends at (76, 34).
        map.registerMagangedRegionRect(8, 6, 76, 34, QStringLiteral("Print"), QString());
        map.registerMagangedRegionRect(84, 6, 152, 34, QStringLiteral("Save"), QString());
        map.refresh();
        std::vector<QString> clicked;
        QObject::connect(picture, &OwnerDrawnPicture::clicked, [&] { clicked.push_back(map.tag()); });
        pressAndRelease(*picture, QPoint(40, 20));
        pressAndRelease(*picture, QPoint(120, 20));
        EXPECT_EQ(clicked, (std::vector<QString>{QStringLiteral("Print"), QStringLiteral("Save")}));
        map.terminate();
    }
}

TEST(SliderPictureWidget, DraggingTheThumbRaisesChanged)
{
    QWidget form;
    auto* picture = new SliderPicture(&form);
    picture->resize(40, 120);
    clsSliderCtrl slider;
    slider.Register(picture);
    picture->setSlider(&slider);
    // The value is set before the slot is connected, so the list below holds only what the drag
    // causes.
    slider.setValue(5);
    SaveForReview(shown(*picture), QStringLiteral("slider-at-5"));
    std::vector<float> changes;
    QObject::connect(&slider, &clsSliderCtrl::changed, [&changes](float value) { changes.push_back(value); });

    // The drag starts at y 60, the middle of the 120 high picture, with the value at 5. Ending 30
    // pixels lower gives 8, so values grow downwards. The moves themselves raise no change.
    sendMouse(*picture, QEvent::MouseButtonPress, QPoint(20, 60), Qt::LeftButton, Qt::LeftButton);
    sendMouse(*picture, QEvent::MouseMove, QPoint(20, 60), Qt::NoButton, Qt::LeftButton);
    sendMouse(*picture, QEvent::MouseMove, QPoint(20, 90), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(slider.dragging());
    SaveForReview(shown(*picture), QStringLiteral("slider-dragging"));
    sendMouse(*picture, QEvent::MouseButtonRelease, QPoint(20, 90), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(changes, (std::vector<float>{8, 8})); // the release, then the click
    SaveForReview(shown(*picture), QStringLiteral("slider-at-8"));
}

} // namespace
