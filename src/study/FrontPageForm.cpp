// The printed form of the front page, laid out as the association's paper worksheet.

#include "FrontPage.h"
#include "FrontPageParts.h"

#include "ui/frmCommonDialog.h"

#include "platform/draw/Canvas.h"

#include <QChar>

namespace {

// Font names handed to front_page::setFont. The fixed-pitch Courier is used here for the black
// units, the other three for text in the form colour.
constexpr auto Arial = "Arial";
constexpr auto Narrow = "Arial Narrow";
constexpr auto Courier = "Courier New";
constexpr auto Times = "Times New Roman";

// Fractions of the drawing rectangle.
struct Box {
    // x1, y1 is the top left corner and x2, y2 the bottom right. The x values scale with the
    // drawing's width and the y values with its height.
    double x1, y1, x2, y2;
};
struct Rule {
    double x1, y1, x2, y2;
};

// The chart frame shares its left and top edges with the quarterly box and encloses it, so these
// must be drawn as outlines; a filled one would hide what lies inside.
constexpr Box Boxes[] = {
    {0.0300958, 0, 0.9658, 0.171247},         // heading frame
    {0.49658, 0.100423, 0.953488, 0.163848},  // capitalization
    {0.069767, 0.200846, 0.4435, 0.3955},     // recent quarterly figures
    {0.069767, 0.200846, 0.941176, 0.945032}, // chart frame
};

// Each rule is horizontal or vertical, so one pair of its coordinates is equal. Change both
// numbers of that pair together or the line slants.
constexpr Rule Rules[] = {
    {0.19699, 0, 0.19699, 0.171247}, // between logo and title
    // capitalization rows and columns
    {0.49658, 0.11945, 0.953488, 0.11945},
    {0.496671, 0.140521, 0.953488, 0.140521},
    {0.771546, 0.100423, 0.771546, 0.140521},
    {0.861833, 0.100423, 0.861833, 0.140521},
    {0.670315, 0.140592, 0.670315, 0.163848},
    {0.760602, 0.140592, 0.760602, 0.163848},
    {0.808481, 0.140592, 0.808481, 0.163848},
    {0.904248, 0.140592, 0.904248, 0.163848},
    // heading underlines
    {0.569, 0.020085, 0.831737, 0.020085},
    {0.880985, 0.020085, 0.950752, 0.020085},
    {0.585, 0.046512, 0.749658, 0.046512},
    {0.88, 0.046512, 0.950752, 0.046512},
    {0.6, 0.073996, 0.699042, 0.073996},
    {0.857, 0.073996, 0.950752, 0.073996},
    {0.857, 0.095, 0.950752, 0.095},
    // quarterly figures
    {0.232558, 0.290698, 0.317373, 0.290698},
    {0.340629, 0.290698, 0.425445, 0.290698},
    {0.232558, 0.320296, 0.317373, 0.320296},
    {0.340629, 0.320296, 0.425445, 0.320296},
    {0.23119, 0.349894, 0.316005, 0.349894},
    {0.339261, 0.349894, 0.424077, 0.349894},
    // growth rates
    {0.216142, 0.976744, 0.368037, 0.976744},
    {0.665034, 0.976744, 0.799145, 0.976744},
    {0.261286, 0.993657, 0.368037, 0.993657},
    {0.711546, 0.993657, 0.799145, 0.993657},
};

struct Caption {
    const char* text;
    const char* font;
    // Size before zoom: setFont multiplies it by the form's font scale, so 8.25 at a scale of 0.5
    // becomes 4 points.
    double points;
    bool bold;
    double fx, fy;
};

// Each row brings its own font and position, so rows can be added or reordered freely. The texts
// are read as Latin-1, which rules out characters beyond that set.
constexpr Caption Captions[] = {
    {"VISUAL ANALYSIS of Sales, Earnings and Price", Arial, 9, true, 0.067031, 0.180761},
    {"%", Arial, 8.25, false, 0.372141, 0.966173},
    {"%", Arial, 8.25, false, 0.807353, 0.966173},
    {"%", Arial, 8.25, false, 0.372141, 0.983087},
    {"%", Arial, 8.25, false, 0.807353, 0.983087},
    {"Latest Quarter", Arial, 8.25, false, 0.088919, 0.276956},
    {"Year Ago Quarter", Arial, 8.25, false, 0.084815, 0.307611},
    {"Percentage Change", Arial, 8.25, false, 0.083447, 0.337209},
    {"% Insiders", Arial, 8.25, false, 0.783858, 0.102537},
    {"% Institution", Arial, 8.25, false, 0.864, 0.102537},
    {"(1) Historical Sales Growth", Arial, 6.75, false, 0.057455, 0.968287},
    {"(2) Estimated Future Sales Growth", Arial, 6.75, false, 0.057455, 0.985201},
    {"(3) Historical Earnings Per Share Growth", Arial, 6.75, false, 0.432476, 0.968287},
    {"(4) Estimated Future Earnings Per Share Growth", Arial, 6.75, false, 0.432476, 0.985201},
    {"See the Ambrel Handbook, chapters 3 to 5, for this section.", Arial, 5.4, false, 0.083447, 0.363636},
    {"Use this Guide as working section of Ambrel Tressel & Report.", Arial, 5.4, false, 0.0807114,
     0.3742072},
    {"SALES", Narrow, 8.25, false, 0.259918, 0.245243},
    {"PER SHARE", Narrow, 8.25, false, 0.352941, 0.2463},
    {"EARNINGS", Narrow, 8.25, false, 0.351573, 0.232558},
    {"RECENT QUARTERLY FIGURES", Narrow, 8.25, false, 0.158687, 0.213531},
    {"% to Tot.Cap.", Narrow, 8.25, false, 0.675, 0.1428},
    {"% Potential Dil.", Narrow, 8.25, false, 0.815, 0.1428},
    {"CAPITALIZATION --- Outstanding Amounts", Narrow, 8.25, false, 0.497948, 0.084567},
    {"1", Times, 18, true, 0.032832, 0.172304},
    {"The most widely used aid to", Times, 12.75, true, 0.206566, 0.123679},
    {"good investment judgment", Times, 12.75, true, 0.207934, 0.147991},
    {"Company", Times, 9, false, 0.500684, 0.0074},
    {"Date", Times, 9, false, 0.842681, 0.00731},
    {"Prepared by", Times, 9, false, 0.499316, 0.033827},
    {"Data taken from", Times, 9, false, 0.757866, 0.033827},
    {"Where traded", Times, 9, false, 0.502052, 0.061311},
    {"Major product/service", Times, 9, false, 0.704514, 0.061311},
    {"Reference", Times, 9, false, 0.785, 0.084567},
};

// A caption in the form colour followed on its line by its unit in black.
struct CaptionWithUnit {
    const char* text;
    // Has no x of its own, because it starts wherever the caption's text ends at the current font
    // scale.
    const char* unit;
    double fy;
};
constexpr CaptionWithUnit CapitalizationCaptions[] = {
    {"Preferred", "($M)", 0.102537},
    {"Common", "(M Shares)", 0.121564},
    {"Debt", "($M)", 0.1428},
};
constexpr double CapitalizationCaptionX = 0.50342;

struct Unit {
    const char* text;
    double fx, fy;
};
// The leading space is part of the printed text and moves the visible unit one Courier character
// to the right of fx.
constexpr Unit QuarterUnits[] = {{" ($M)", 0.255, 0.257}, {" ($)", 0.37, 0.257}};

constexpr double TitleX = 0.209302;
// Negative, so the title's line starts a little above the drawing rectangle: with a height of
// 10000 it begins about 42 units over the top.
constexpr double TitleY = -0.004228;
constexpr QChar Registered(0x00AE);

class FormPainter {
public:
    // Takes the canvas's current foreground as the form colour, so the caller must set that colour
    // first. The order is top, left, height, width, all doubles, so swapped arguments would still
    // compile.
    FormPainter(draw::Canvas& canvas, double T, double L, double H, double W, float fs)
        : m_canvas(canvas), m_form(canvas.foreColor()), m_T(T), m_L(L), m_H(H), m_W(W), m_fs(fs)
    {
    }

    // The blanking comes first, because the rules and captions of the quarterly box go on top of
    // it. Only the foreground colour is put back at the end; draw width, fill style, font and
    // print position stay changed for the caller.
    void draw()
    {
        m_canvas.setDrawWidth(1);
        m_canvas.setFillStyle(draw::FillStyle::Transparent);
        // Blanks the chart grid under the quarterly box.
        m_canvas.filledBox(x(0.069767), y(0.200846), x(0.443229), y(0.3955), draw::White);
        drawRules();
        drawCaptions();
        drawCapitalizationCaptions();
        drawQuarterUnits();
        drawTitle();
        // The logo's rectangle lies inside the heading frame, left of the vertical rule at 0.19699
        // that parts it from the title.
        DrawLogoWithText(m_canvas, m_form, x(0.042408), y(0.0433404), x(0.188782), y(0.127907));
        m_canvas.setForeColor(m_form);
    }

private:
    // With a left edge of 500 and a width of 8000, the fraction 0.25 gives 500 + 2000 = 2500. y()
    // does the same from the top edge and the height.
    double x(double fraction) const { return m_L + fraction * m_W; }
    double y(double fraction) const { return m_T + fraction * m_H; }

    void drawRules()
    {
        for (const Box& b : Boxes)
            m_canvas.box(x(b.x1), y(b.y1), x(b.x2), y(b.y2), m_form);
        for (const Rule& r : Rules)
            m_canvas.line(x(r.x1), y(r.y1), x(r.x2), y(r.y2), m_form);
    }

    // Uses whatever font and colour the canvas has at that moment, so the caller sets both
    // beforehand.
    void printAt(const QString& text, double fx, double fy)
    {
        m_canvas.setCurrentX(x(fx));
        m_canvas.setCurrentY(y(fy));
        m_canvas.print(text);
    }

    void drawCaptions()
    {
        m_canvas.setForeColor(m_form);
        for (const Caption& c : Captions) {
            front_page::setFont(m_canvas, QString::fromLatin1(c.font), c.points, m_fs, c.bold);
            printAt(QString::fromLatin1(c.text), c.fx, c.fy);
        }
    }

    void drawCapitalizationCaptions()
    {
        for (const CaptionWithUnit& c : CapitalizationCaptions) {
            // Needed on every pass, since the previous row's unit left the foreground black.
            m_canvas.setForeColor(m_form);
            front_page::setFont(m_canvas, QString::fromLatin1(Arial), 8.25, m_fs);
            m_canvas.setCurrentX(x(CapitalizationCaptionX));
            m_canvas.setCurrentY(y(c.fy));
            // printInline leaves the print position at the end of the caption, which is where the
            // unit begins. Nothing between here and the unit's print may move that position.
            m_canvas.printInline(QString::fromLatin1(c.text));
            m_canvas.setForeColor(draw::Black);
            front_page::setFont(m_canvas, QString::fromLatin1(Courier), 8.25, m_fs);
            m_canvas.print(QString::fromLatin1(c.unit));
        }
        // The loop ends in black; the next method may rely on finding the form colour.
        m_canvas.setForeColor(m_form);
    }

    void drawQuarterUnits()
    {
        m_canvas.setForeColor(draw::Black);
        // One font serves both units, so it is set once outside the loop, unlike in drawCaptions.
        front_page::setFont(m_canvas, QString::fromLatin1(Courier), 8.25, m_fs);
        for (const Unit& u : QuarterUnits)
            printAt(QString::fromLatin1(u.text), u.fx, u.fy);
        m_canvas.setForeColor(m_form);
    }

    // "Tressel" with its registered mark raised to a quarter of a title line below the top.
    void drawTitle()
    {
        m_canvas.setForeColor(m_form);
        front_page::setFont(m_canvas, QString::fromLatin1(Times), 31, m_fs, true, true);
        m_canvas.setCurrentX(x(TitleX));
        m_canvas.setCurrentY(y(TitleY));
        // Measured while the 31 point font is still set. Taken after the change to the smaller
        // size, the mark would sit too high.
        const double lineHeight = m_canvas.textHeight(QStringLiteral("Tressel"));
        m_canvas.printInline(QStringLiteral("Tressel"));
        // Only the vertical position changes; the horizontal one stays at the end of the word. A
        // line height of 480 puts the mark 120 units below the title's top.
        m_canvas.setCurrentY(y(TitleY) + lineHeight / 4);
        // setFontSize takes the final size, so the scaling that setFont does by itself is done
        // here by hand. The typeface, bold and italic carry over from the word.
        m_canvas.setFontSize(front_page::scaledSize(16, m_fs));
        m_canvas.print(QString(Registered));
        // Bold and italic would otherwise remain on the canvas for whatever is printed next.
        m_canvas.setFontBold(false);
        m_canvas.setFontItalic(false);
    }

    draw::Canvas& m_canvas;
    draw::Colour m_form;
    double m_T, m_L, m_H, m_W;
    float m_fs;
};

} // namespace

// Call it once the chart grid is drawn, because it whitens the quarterly box, and before any
// figures that belong in that box. The painter lives only for this call, so nothing is kept
// between drawings.
void DrawTRSFrontTemplate(draw::Canvas& canvas, double T, double L, double H, double W, float fs)
{
    FormPainter(canvas, T, L, H, W, fs).draw();
}
