/*
 * Exercises a menu bar of text buttons, first its layout as a plain function over a list of
 * buttons, then the whole menu on a fake picture. The fixture registers the menu on the bar, fills
 * it and refreshes it; mouse calls then drive it, and the results are read from painted pixels,
 * the tool tip, the tracker and the keys collected in clicks. Buttons are numbered from 1. The
 * tracker ends a hover once the pointer is no longer over the bar.
 */
#include "FakeButtonCanvas.h"
#include "FakePictureCanvas.h"

#include "ui/CaptionContrast.h"

#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"

#include "platform/runtime/Error.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

LightMenuButton captioned(const char* caption)
{
    LightMenuButton button;
    button.caption = QString::fromLatin1(caption);
    return button;
}

// Not visible but with a fixed width, so the layout leaves this many pixels empty. A hidden button
// without a fixed width gets only a one-pixel slot.
LightMenuButton spacer(std::int16_t width)
{
    LightMenuButton button;
    button.visible = false;
    button.fixedWidthFlag = true;
    button.fixedWidth = width;
    return button;
}

LightMenuButton hidden(const char* caption)
{
    LightMenuButton button = captioned(caption);
    button.visible = false;
    return button;
}

TEST(LightMenuLayoutTest, ButtonsFollowEachOtherByTheirCaptionWidths)
{
    // The lookup uses at(), which throws for a caption not in the map, so the test also fails if
    // the layout tries to measure the spacer's empty caption.
    const std::map<QString, double> widths = {
        {QStringLiteral("Data"), 30}, {QStringLiteral("HWK Data"), 55}, {QStringLiteral("Notes"), 40.5}};
    std::vector<LightMenuButton> buttons = {LightMenuButton{},  spacer(80),         captioned("Data"),
                                            hidden("HWK Data"), captioned("Notes"), captioned("Data")};
    LayOutLightMenu(buttons, 26, 10, [&widths](const LightMenuButton& b) { return widths.at(b.caption); });

    struct Span {
        int left, right;
    };
    const Span expected[] = {
        {0, 80},    // the spacer: its fixed width
        {81, 131},  // 30 + 2 x 10
        {132, 132}, // hidden: a one-pixel slot
        {133, 194}, // 133 + 40.5 + 20 = 193.5, halves to even
        {195, 245},
    };
    // Element 0 takes no room, so button i is compared with expected[i - 1]. A button begins one
    // pixel after the right edge of the one before: 81 + 50 = 131 leads to 132.
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].left, expected[i - 1].left) << i;
        EXPECT_EQ(buttons[i].right, expected[i - 1].right) << i;
        EXPECT_EQ(buttons[i].top, 0) << i;
        EXPECT_EQ(buttons[i].bottom, 26) << i;
    }
}

TEST(LightMenuLayoutTest, MarginsWidenEveryCaptionOnBothSides)
{
    std::vector<LightMenuButton> buttons = {LightMenuButton{}, captioned("Back"), spacer(7),
                                            captioned("Next")};
    LayOutLightMenu(buttons, 26, 13, [](const LightMenuButton&) { return 24.0; });
    // A caption takes 24 + 2 * 13 = 50 pixels. The spacer keeps its bare 7, from 51 to 58, with no
    // margins added.
    EXPECT_EQ(buttons[1].right, 50);
    EXPECT_EQ(buttons[2].left, 51);
    EXPECT_EQ(buttons[2].right, 58);
    EXPECT_EQ(buttons[3].left, 59);
    EXPECT_EQ(buttons[3].right, 109);
}

constexpr draw::Colour HoverFill = draw::Rgb(45, 75, 118);
constexpr QRgb Background = 0x336699;
// Text edges blend into the background, so caption colours are counted with this tolerance, while
// the hover fill is counted without one.
constexpr int TextTolerance = 16;

// A bar of 300 x 26 pixels: a spacer, "Data", a hidden "HWK Data", "Notes" and "Export".
class LightMenuTest : public testing::Test {
protected:
    // The order of these members matters: the tracker is built on the cursor and the menu on the
    // tracker. Destruction runs the other way, and the menu has to go first because it still acts
    // on the tracker while it is destroyed.
    FakeCursor cursor;
    clsMouseTracker tracker{cursor};
    FakePictureCanvas bar{QSize(300, 26)};
    clsLightMenu menu{tracker};
    std::vector<QString> clicks;

    void SetUp() override
    {
        bar.background = SolidPicture(QSize(2, 26), QColor(Background));
        menu.Register(&bar);
        // The order of adding fixes the indexes used in the tests: 1 is the spacer, 2 Data, 3 the
        // hidden HWK Data, 4 Notes and 5 Export. The refresh comes after the hiding, so the layout
        // takes it into account.
        menu.addPlaceholder(20);
        menu.add(QStringLiteral("Data"), QStringLiteral("Data"));
        menu.add(QStringLiteral("HWKData"), QStringLiteral("HWK Data"));
        menu.add(QStringLiteral("Notes"), QStringLiteral("Notes"));
        menu.add(QStringLiteral("Export"), QStringLiteral("Export"));
        menu.setVisible(QStringLiteral("HWKData"), false);
        menu.setToolTipText(QStringLiteral("Data"), QStringLiteral("Open data screen"));
        menu.refresh();
        QObject::connect(&menu, &clsLightMenu::clicked,
                         [this](const QString& key) { clicks.push_back(key); });
    }

    QPoint centreOf(int index) const
    {
        const LightMenuButton& b = menu.button(index);
        return {(b.left + b.right) / 2, 13};
    }
    // Pixels of a disabled caption: readable on the bar (contrast 3:1) and not white.
    int disabledCaptionPixels(const QRect& area, const QColor& under) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (bar.pixel(x, y) != 0xFFFFFF && ContrastRatio(QColor(bar.pixel(x, y)), under) >= DisabledContrast)
                    ++count;
        return count;
    }
    QRect areaOf(int index) const
    {
        const LightMenuButton& b = menu.button(index);
        // Right and bottom lie just past the button, while QRect takes the last pixel inside. A
        // button from 81 to 131 covers the pixels 81 to 130, which is 50.
        return QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
    }
    int hoverPixels(int index) const { return bar.count(areaOf(index), draw::ToQColor(HoverFill).rgb()); }
};

TEST_F(LightMenuTest, ClicksComeOnlyFromTheButtonPressedAndReleasedOver)
{
    // 'd', 'h', 'n': move onto Data, the hidden HWK Data's slot, Notes; 's' the spacer;
    // 'v' press, '^' release, 'c' the picture's click.
    struct Case {
        const char* script;
        // An empty list means no click at all, while a list with one empty string means a click
        // without a key.
        std::vector<QString> clicks;
    };
    const std::vector<Case> cases = {
        {"dv^c", {QStringLiteral("Data")}},
        {"dvn^c", {}},                        // released over another button
        {"dvnd^c", {QStringLiteral("Data")}}, // back onto the pressed one first
        {"sv^c", {QString()}},                // the spacer clicks with no key
        {"hv^c", {}},                         // a hidden button is no button
        {"c", {}},
    };
    // One menu runs through the cases in turn, so a case must not inherit keys or a hovered button
    // from the one before. In "dvn^c" the press is on Data and the release over Notes; the picture
    // still reports its click, but the menu must raise nothing.
    for (const Case& c : cases) {
        clicks.clear();
        for (const char* step = c.script; *step; ++step) {
            switch (*step) {
            case 'd':
                menu.mousemove(centreOf(2).x(), 13);
                break;
            case 'h':
                menu.mousemove(menu.button(3).left, 13);
                break;
            case 'n':
                menu.mousemove(centreOf(4).x(), 13);
                break;
            case 's':
                menu.mousemove(centreOf(1).x(), 13);
                break;
            case 'v':
                menu.mousedown();
                break;
            case '^':
                menu.mouseup();
                break;
            case 'c':
                menu.click();
                break;
            }
        }
        EXPECT_EQ(clicks, c.clicks) << c.script;
        menu.mousemove(299, 25); // off every button between the cases
    }
}

// On a bar as light as the company window's strip the engraved grey would not read: the
// disabled caption takes a readable colour that is still not the enabled white.
TEST_F(LightMenuTest, ADisabledCaptionReadsOnALighterBar)
{
    // By the usual luminance formula the engraved grey has a contrast of only about 1.4:1 against
    // this strip, far under the 3:1 asked of a disabled caption.
    const QColor strip(80, 130, 180);
    bar.background = SolidPicture(QSize(2, 26), strip);
    menu.setEnabled(QStringLiteral("export"), false);
    menu.refresh();
    const QRect area = areaOf(5);
    EXPECT_GT(disabledCaptionPixels(area, strip), 0) << "a caption that reads";
    EXPECT_EQ(bar.count(area, Rgb(128, 155, 192), TextTolerance), 0) << "not the engraved grey";
    EXPECT_EQ(bar.count(area, Rgb(255, 255, 255), TextTolerance), 0) << "not the enabled white";
}

TEST_F(LightMenuTest, ADisabledButtonNeitherHoversNorClicks)
{
    menu.setEnabled(QStringLiteral("export"), false);
    const QPoint at = centreOf(5);
    menu.mousemove(at.x(), at.y());
    menu.mousedown();
    menu.mouseup();
    menu.click();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(hoverPixels(5), 0);
    EXPECT_GT(disabledCaptionPixels(areaOf(5), QColor(Background)), 0) << "the disabled caption reads";
    EXPECT_EQ(bar.count(areaOf(5), Rgb(255, 255, 255), TextTolerance), 0);
}

TEST_F(LightMenuTest, ButtonsAreFoundByPositionOrByKeyWithoutRegardToCase)
{
    menu.setEnabled(QStringLiteral("notes"), false);
    EXPECT_FALSE(menu.button(4).enabled);
    menu.setEnabled(4, true);
    EXPECT_TRUE(menu.button(4).enabled);
    // With five buttons, 6 is one past the end and -1 lies before the start. Both must fail with
    // the same error number as an unknown key.
    for (const IndexOrKey& missing : {IndexOrKey("Nothing"), IndexOrKey(6), IndexOrKey(-1)}) {
        try {
            menu.setBold(missing, true);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), 9);
        }
    }
}

TEST_F(LightMenuTest, HoverPaintsTheBoxAndTheTooltipAndLeavingRestoresTheBackground)
{
    const QPoint at = centreOf(2);
    menu.mousemove(at.x(), at.y());
    EXPECT_GT(hoverPixels(2), 0);
    EXPECT_EQ(bar.pixel(menu.button(2).left + 1, 10), Rgb(255, 255, 0)); // side line
    EXPECT_EQ(bar.toolTip, QStringLiteral("Open data screen"));
    EXPECT_EQ(tracker.trackedWindow(), &bar.identity);
    EXPECT_EQ(tracker.trackedKey(), QStringLiteral("BB"));

    menu.mousemove(centreOf(4).x(), 13);
    EXPECT_EQ(hoverPixels(2), 0);
    EXPECT_EQ(bar.pixel(menu.button(2).left + 1, 10), Background);
    EXPECT_GT(hoverPixels(4), 0);
    // Notes was given no tool tip, so the one from Data must be cleared and not left standing.
    EXPECT_EQ(bar.toolTip, QString());
}

TEST_F(LightMenuTest, TheTrackerDropsTheHoverAndTheBarRegistersAgain)
{
    const QPoint at = centreOf(2);
    menu.mousemove(at.x(), at.y());
    // No mouse call reaches the menu here. The cursor reports nothing under it, and the tick alone
    // has to clear the hover box.
    cursor.under = nullptr;
    tracker.tick();
    EXPECT_EQ(hoverPixels(2), 0);
    EXPECT_EQ(tracker.trackedWindow(), nullptr);

    // Coming back onto the same button shows its hover again.
    menu.mousemove(at.x(), at.y());
    // The position is the same as before, so the menu must have forgotten its hovered button;
    // otherwise the move would count as no change.
    EXPECT_GT(hoverPixels(2), 0);
    EXPECT_EQ(tracker.trackedWindow(), &bar.identity);
}

TEST_F(LightMenuTest, ClickButtonPaintsThePressedLookAndRaisesTheKey)
{
    // No pointer is involved: the pressed look and the click come from this call alone. The key is
    // reported as it was added, not as it was spelled here.
    menu.clickButton(QStringLiteral("NOTES"));
    EXPECT_EQ(clicks, std::vector<QString>{QStringLiteral("Notes")});
    EXPECT_GT(hoverPixels(4), 0);
    // Pressed text is yellow only, one pixel right and down: no white caption.
    EXPECT_EQ(bar.count(areaOf(4), Rgb(255, 255, 255), TextTolerance), 0);
    EXPECT_GT(bar.count(areaOf(4), Rgb(255, 234, 0), TextTolerance), 0);
}

TEST_F(LightMenuTest, ABoldCaptionIsMeasuredInItsOwnStyle)
{
    const int plainWidth = menu.button(4).right - menu.button(4).left;
    menu.setBold(QStringLiteral("Notes"), true);
    menu.setItalic(QStringLiteral("Notes"), true);
    menu.setVisible(QStringLiteral("Notes"), true); // lays out again at the next refresh
    menu.refresh();
    EXPECT_GT(menu.button(4).right - menu.button(4).left, plainWidth);
    EXPECT_EQ(menu.button(5).left, menu.button(4).right + 1);
}

TEST_F(LightMenuTest, RestylingADisabledButtonKeepsItsDisabledLook)
{
    menu.setEnabled(QStringLiteral("Export"), false);
    // Changing the style redraws the caption without a refresh, and that redraw must not fall back
    // to the enabled white.
    menu.setBold(QStringLiteral("Export"), true);
    EXPECT_EQ(bar.count(areaOf(5), Rgb(255, 255, 255), TextTolerance), 0);
    EXPECT_GT(disabledCaptionPixels(areaOf(5), QColor(Background)), 0) << "the disabled caption reads";
}

TEST_F(LightMenuTest, DetachingOrReleasingTheBarStopsTracking)
{
    menu.mousemove(centreOf(2).x(), 13);
    // Detaching in the middle of a hover has to end the tracking too, or the tracker would go on
    // watching a window the menu no longer serves.
    menu.Register(nullptr);
    EXPECT_EQ(tracker.trackedWindow(), nullptr);
    // A separate copy of the picture, which later painting on the bar would not change, so the
    // equality below shows that the move painted nothing.
    const QImage before = bar.image.image();
    menu.mousemove(centreOf(4).x(), 13);
    EXPECT_EQ(bar.image.image(), before);

    {
        // The scope ends while the bar is still tracked, so destroying this menu has to stop the
        // tracking. It can use the bar because the first menu was detached above.
        clsLightMenu other(tracker);
        other.Register(&bar);
        other.add(QStringLiteral("Help"), QStringLiteral("Help"));
        other.refresh();
        other.mousemove(5, 5);
        EXPECT_EQ(tracker.trackedWindow(), &bar.identity);
    }
    EXPECT_EQ(tracker.trackedWindow(), nullptr);
}

} // namespace
