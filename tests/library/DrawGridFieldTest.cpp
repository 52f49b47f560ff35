/*
 * Draws single grid fields onto a picture in memory and checks them in two ways: by the colour of
 * chosen pixels, for the edge and the box, and by the canvas's call log, for the text, its place
 * and its length. The fixture's draw fills the log, and printed takes the position and the text
 * back out of it. The field is placed in twips, 15 to a pixel, while colours are read at pixel
 * positions.
 */
#include "QtPrinters.h"

#include "library/DrawGridField.h"
#include "platform/draw/ImageCanvas.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A field 100 by 20 pixels at pixel (10, 10) of a white picture, in twips.
constexpr double Left = 150, Top = 150, Width = 1500, Height = 300;

class DrawGridFieldTest : public testing::Test {
protected:
    void draw(const rt::Variant& value, std::int16_t status, const QString& format = QString(),
              std::int16_t justify = 0)
    {
        canvas.setFontName(QStringLiteral("Arial"));
        canvas.setFontSize(8);
        // The log is attached only around the call, so it holds nothing but what DrawGridField
        // drew. It goes on growing over several draws and printed reads its first Print, so a test
        // clears it in between.
        canvas.setCallLog(&calls);
        DrawGridField(canvas, value, format, justify, Left, Top, Width, Height, status);
        canvas.setCallLog(nullptr);
    }
    QColor pixel(int x, int y) const { return canvas.image().pixelColor(x, y); }
    QStringList prints() const { return calls.filter(QStringLiteral("Print")); }
    // The x (twips) and text of the one Print.
    std::pair<double, QString> printed() const
    {
        const QRegularExpression form(QStringLiteral("^Print \"(.*)\" at \\(?([-0-9.]+)"));
        // With no Print in the log value(0) is an empty string, the match fails and the result is
        // 0 with an empty text.
        const QRegularExpressionMatch match = form.match(prints().value(0));
        return {match.captured(2).toDouble(), match.captured(1)};
    }

    draw::ImageCanvas canvas{200, 60};
    QStringList calls;
};

const QColor White(255, 255, 255);
const QColor LightGreen(128, 255, 128);

TEST_F(DrawGridFieldTest, ARequiredFieldHasItsEdgeAndItsColour)
{
    draw(rt::Variant("12.5"), 0);
    EXPECT_EQ(pixel(10, 10), QColor(128, 128, 128)) << "outer ring, top left";
    EXPECT_EQ(pixel(11, 11), QColor(64, 64, 64)) << "inner ring, top left";
    EXPECT_EQ(pixel(10 + 99 - 1, 20), White) << "outer ring, right";
    EXPECT_EQ(pixel(60, 20), LightGreen) << "the inside";
    EXPECT_EQ(prints().size(), 1);
}

TEST_F(DrawGridFieldTest, StatusesChooseEdgeAndBox)
{
    // A background the field does not draw in at the tested points: a pixel that is still blue was
    // left alone.
    const QColor blue(0, 0, 255);
    const struct {
        std::int16_t status;
        bool edge;
        bool box;
    } cases[] = {{0, true, true}, {1, true, true}, {9, true, false}, {10, false, true}, {11, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        canvas.setBackColor(draw::Rgb(0, 0, 255)); // clears to blue
        draw(rt::Variant::null(), c.status);
        EXPECT_EQ(pixel(10, 10) != blue, c.edge);
        EXPECT_EQ(pixel(60, 20) != blue, c.box);
        EXPECT_TRUE(prints().isEmpty()) << "a Null value prints nothing";
    }
}

TEST_F(DrawGridFieldTest, JustifyPlacesTheText)
{
    const double px = 15;
    draw(rt::Variant("Left"), 1, QString(), 0);
    EXPECT_DOUBLE_EQ(printed().first, Left + 3 * px);

    calls.clear();
    draw(rt::Variant("Right"), 1, QString(), 1);
    const double rightWidth = canvas.textWidth(QStringLiteral("Right"));
    // 150 + 1500 - 15 - 30 gives 1605, less the width of the text: it ends two pixels inside a box
    // that is one pixel narrower than the field.
    EXPECT_NEAR(printed().first, Left + Width - px - rightWidth - 2 * px, 0.01);

    calls.clear();
    draw(rt::Variant("Mid"), 1, QString(), 2);
    EXPECT_NEAR(printed().first, Left + (Width - px) / 2 - canvas.textWidth(QStringLiteral("Mid")) / 2, 0.01);
}

TEST_F(DrawGridFieldTest, FormatsAndShortensUrls)
{
    draw(rt::Variant(1234.5), 1, QStringLiteral("##,###.00"));
    EXPECT_EQ(printed().second, QStringLiteral("1,234.50"));

    calls.clear();
    const QString url =
        QStringLiteral("http://www.example.com/a/very/long/path/to/a/company/page/that/does/not/fit");
    draw(rt::Variant(url), 1, QStringLiteral("URL"));
    const QString shown = printed().second;
    EXPECT_TRUE(url.startsWith(shown));
    EXPECT_LT(shown.size(), url.size());
    EXPECT_LE(canvas.textWidth(shown), Width - 15);
    EXPECT_GT(canvas.textWidth(url.left(shown.size() + 1)), Width - 15) << "cut no more than needed";
}

} // namespace
