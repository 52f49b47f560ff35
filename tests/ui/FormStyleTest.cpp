/*
 * Checks how forms are painted and coloured, on real widgets that are never shown. The window's
 * background is an image: the gradient is painted first, panels are drawn into it, and label
 * colours are then chosen from what lies beneath each label. That order matters, since a panel
 * drawn after the labels were styled would leave them coloured for the old background. Expected
 * values are exact pixels and palette entries.
 */
#include "ui/forms/FormStyle.h"

#include "ui/CaptionContrast.h"

#include "platform/forms/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

TEST(PaintFormBackground, TheWindowGetsTheGradientAsItsBackground)
{
    QWidget window;
    window.resize(200, 100);
    PaintFormBackground(window);
    const QImage background = WindowBackground(window);
    EXPECT_EQ(background.pixelColor(10, 0), QColor(101, 152, 203));
    // The colour falls by 50 in each component from the first to the last of the 100 rows, so both
    // ends are pinned.
    EXPECT_EQ(background.pixelColor(10, 99), QColor(51, 102, 153));
    EXPECT_EQ(window.grab().toImage().pixelColor(150, 50), background.pixelColor(150, 50));
}

TEST(StyleTextBoxesAndLabels, OnlyControlsNamedForItAreStyled)
{
    QWidget window;
    auto* entry = new QLineEdit(&window);
    entry->setObjectName(QStringLiteral("TXTPrice"));
    auto* other = new QLineEdit(&window);
    other->setObjectName(QStringLiteral("Price"));
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("lblPrice"));
    // Switched on so that the test can see StyleLabels switch it off; a filled label would hide
    // the background.
    label->setAutoFillBackground(true);
    auto* caption = new QLabel(&window);
    caption->setObjectName(QStringLiteral("Caption"));
    // Taken before styling, since the controls without the prefix must keep exactly these colours.
    // The prefix is matched without regard to case: "TXTPrice" is styled, "Price" is not.
    const QColor otherBase = other->palette().color(QPalette::Base);
    const QColor captionText = caption->palette().color(QPalette::WindowText);

    StyleTextBoxes(window);
    StyleLabels(window);
    EXPECT_EQ(entry->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(entry->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(other->palette().color(QPalette::Base), otherBase);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black)) << "white would not read here";
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), captionText);
}

struct LabelOnCase {
    const char* what;
    const char* name;
    QRect where;
    QColor enabled;
};

class StyledLabelOn : public testing::TestWithParam<LabelOnCase> {};

// White where it reads on the gradient, else black; a label's own colour likewise; a
// disabled one faded only as far as it still reads.
TEST_P(StyledLabelOn, ReadsOnWhatLiesUnderIt)
{
    const LabelOnCase& c = GetParam();
    QWidget window;
    window.resize(300, 300);
    PaintFormBackground(window);
    auto* shape = new QWidget(&window);
    // The panel covers the right half of the window, so labels at x 170 stand on it and those at x
    // 10 on the bare gradient. It has to be drawn before StyleLabels looks at the background.
    shape->setGeometry(150, 0, 150, 300);
    DrawRoundedPanel(window, *shape);
    auto* label = new QLabel(QStringLiteral("Copies:"), &window);
    label->setObjectName(QString::fromLatin1(c.name));
    label->setGeometry(c.where);
    StyleLabels(window);
    const QPalette palette = label->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), c.enabled) << c.what;
    const QColor background = BackgroundUnder(*label);
    // The disabled colour must differ from the enabled one yet keep the minimum contrast, so
    // fading stops where the text would no longer read.
    EXPECT_GE(ContrastRatio(palette.color(QPalette::Disabled, QPalette::WindowText), background), DisabledContrast)
        << c.what;
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::WindowText), c.enabled) << c.what;
}

// The gradient darkens downwards: in a window 300 high a label at y 270 gets white and one at y 5
// black.
INSTANTIATE_TEST_SUITE_P(
    FormBackgrounds, StyledLabelOn,
    testing::Values(LabelOnCase{"styled, low on the gradient", "lblCopies", QRect(10, 270, 100, 20), Qt::white},
                    LabelOnCase{"styled, high on the gradient", "lblCopies", QRect(10, 5, 100, 20), Qt::black},
                    LabelOnCase{"styled, on the cream panel", "lblCopies", QRect(170, 270, 100, 20), Qt::black},
                    LabelOnCase{"plain black, low on the gradient", "Copies", QRect(10, 270, 100, 20), Qt::white},
                    LabelOnCase{"plain black, on the cream panel", "Copies", QRect(170, 140, 100, 20), Qt::black}));

TEST(DrawRoundedPanel, PaintsThePanelWhereTheMarkerStoodAndHidesIt)
{
    QWidget window;
    window.resize(300, 200);
    PaintFormBackground(window);
    // A copy from before the panel, to tell changed pixels from untouched ones.
    const QImage gradient = WindowBackground(window);
    auto* shape = new QWidget(&window);
    shape->setGeometry(40, 30, 200, 120);
    DrawRoundedPanel(window, *shape);
    EXPECT_TRUE(shape->isHidden());
    const QImage background = WindowBackground(window);
    // The middle of the panel, 40 + 100 and 30 + 60, in the colour used when none is passed.
    EXPECT_EQ(background.pixelColor(140, 90), QColor(240, 238, 224));
    EXPECT_EQ(background.pixelColor(20, 90), gradient.pixelColor(20, 90)) << "outside the panel";
    EXPECT_NE(background.pixelColor(41, 90), gradient.pixelColor(41, 90)) << "the outline";
    // The marker is already hidden here, but its geometry still says where the panel goes.
    DrawRoundedPanel(window, *shape, draw::Rgb(255, 255, 255));
    EXPECT_EQ(WindowBackground(window).pixelColor(140, 90), QColor(Qt::white));
}

TEST(Draw3DBorder, SinksTheControlIntoItsParent)
{
    QWidget parent;
    parent.resize(100, 100);
    auto* control = new QWidget(&parent);
    // The control covers x 20 to 59 and y 30 to 49. The border lies one pixel outside it, at x 19
    // and 60 and y 29 and 50, so it must be painted on the parent.
    control->setGeometry(20, 30, 40, 20);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        // The painter has its own scope so that it has finished with the image before pixels are
        // read.
        QPainter painter(&image);
        Draw3DBorder(painter, *control);
    }
    EXPECT_EQ(image.pixelColor(40, 29), QColor(Qt::black)) << "top";
    EXPECT_EQ(image.pixelColor(19, 40), QColor(Qt::black)) << "left";
    EXPECT_EQ(image.pixelColor(60, 40), QColor(Qt::white)) << "right";
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::white)) << "bottom";
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::gray)) << "the control itself";
    // The corners show which edge is drawn over which: the vertical edges win at both of these.
    EXPECT_EQ(image.pixelColor(60, 29), QColor(Qt::white)) << "top right: the right edge";
    EXPECT_EQ(image.pixelColor(19, 50), QColor(Qt::black)) << "bottom left: the left edge";
}

TEST(CopyBackgroundToPicture, ThePictureShowsTheBackgroundUnderIt)
{
    QWidget window;
    window.resize(200, 100);
    PaintFormBackground(window);
    auto* picture = new forms::PictureBox(&window);
    picture->setGeometry(50, 40, 60, 30);
    // A scale unlike the pixel size shows that the copy works in pixels and afterwards restores
    // the scale it found.
    picture->canvas().setScaleWidth(1000);
    CopyBackgroundToPicture(*picture, window);
    const QImage background = WindowBackground(window);
    EXPECT_EQ(picture->canvas().image().pixelColor(0, 0), background.pixelColor(50, 40));
    // The picture's last pixel, 59,29, lies at 50 + 59 and 40 + 29 in the window.
    EXPECT_EQ(picture->canvas().image().pixelColor(59, 29), background.pixelColor(109, 69));
    EXPECT_DOUBLE_EQ(picture->canvas().scaleWidth(), 1000) << "the picture's scale is kept";
}
