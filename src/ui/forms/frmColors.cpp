/*
 * Lets the user choose the colours of the three graph lines and see them on samples. m_colours is
 * the dialog's working copy: a click on a line or Reset changes it, Drawlines shows it, and OK
 * hands it to SaveGraphColours. The arrays of heights, names, labels and colours share one index
 * order: sales, earnings, pre-tax profit.
 */
#include "frmColors.h"

#include "FormStyle.h"
#include "gelButtonPanel.h"

#include "frame/DialogProcedures.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int WindowWidth = 341;  // 5115 twips
constexpr int WindowHeight = 202; // 3030 twips
constexpr int PanelHeight = 79;
constexpr int TwipsPerPixel = 15;
// In pixels the lines run from x = 1605 / 15 = 107 to 3285 / 15 = 219, at heights 27, 51 and 75.
constexpr int LineStart = 1605 / TwipsPerPixel;
constexpr int LineEnd = 3285 / TwipsPerPixel;
constexpr std::array<int, frmColors::LineCount> LineHeights{405 / TwipsPerPixel, 765 / TwipsPerPixel,
                                                            1125 / TwipsPerPixel};
constexpr std::array<const char*, frmColors::LineCount> LineNames{"Sales", "Earnings", "Pre Tax Profit"};
constexpr int HelpTopic = 25;

// The white box with the three sample lines; a click over a line picks its colour.
class SampleLines : public QWidget {
public:
    // Keeps a reference to the dialog's colours, not a copy, so a repaint shows their current
    // values; the array must live as long as this widget.
    SampleLines(frmColors& owner, const std::array<std::int32_t, frmColors::LineCount>& colours)
        : QWidget(&owner), m_owner(owner), m_colours(colours)
    {
        setObjectName(QStringLiteral("picColors"));
        // A plain child widget does not paint its own background by default; this makes Qt fill it
        // with the white set below.
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (std::size_t i = 0; i < frmColors::LineCount; ++i) {
            painter.setPen(QPen(draw::ToQColor(m_colours[i]), 2));
            painter.drawLine(LineStart, LineHeights[i], LineEnd, LineHeights[i]);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const int y = static_cast<int>(event->position().y());
        const int x = static_cast<int>(event->position().x());
        if (x < LineStart || x > LineEnd)
            return;
        for (int i = 0; i < frmColors::LineCount; ++i)
            if (std::abs(y - LineHeights[static_cast<std::size_t>(i)]) <= 8)
                m_owner.GetAndSetColor(i);
    }

private:
    frmColors& m_owner;
    const std::array<std::int32_t, frmColors::LineCount>& m_colours;
};

} // namespace

// The customised window flags ask for a title bar without the usual close button.
frmColors::frmColors(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmColors"));
    setWindowTitle(QStringLiteral("System Colors"));
    setProperty(gelButtonPanel::HelpContextProperty, HelpTopic);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    const GraphColours current = CurrentGraphColours();
    // Loaded before the first Drawlines, which copies these colours to the labels that
    // createControls makes.
    m_colours = {current.sales, current.eps, current.ptp};
    createControls();
    Drawlines();
    CenterForm(*this);
}

// The body runs before QWidget deletes the children, so the panel still exists when terminate is
// called.
frmColors::~frmColors()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmColors::createControls()
{
    // A label shows "&" as it is: the caption reads "Tressel & Rova Graphs".
    auto* caption = new QLabel(QStringLiteral("Tressel & Rova Graphs"), this);
    caption->setGeometry(12, 4, 300, 18);
    m_drawing = new SampleLines(*this, m_colours);
    // The box is 202 - 79 - 28 = 95 pixels high and ends at y = 119, 4 pixels above the button
    // panel.
    m_drawing->setGeometry(12, 24, WindowWidth - 24, WindowHeight - PanelHeight - 28);
    for (std::size_t i = 0; i < LineCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(LineNames[i]), m_drawing);
        // Centred on its line, and ends at x = 8 + 95 = 103, just before the line starts at 107.
        label->setGeometry(8, LineHeights[i] - 9, LineStart - 12, 18);
        label->setProperty(OwnCaptionColourProperty, true); // in its line's colour
        m_labels[i] = label;
    }
    auto* reset = new QPushButton(QStringLiteral("&Reset"), m_drawing);
    reset->setObjectName(QStringLiteral("cmdReset"));
    // Starts at x = 317 - 64 = 253, to the right of the lines' end, so it does not cover their
    // click bands.
    reset->setGeometry(m_drawing->width() - 64, m_drawing->height() - 28, 56, 24);
    connect(reset, &QPushButton::clicked, this, &frmColors::resetClicked);
    // The hidden "&?" button: its key still opens the help topic.
    auto* helpButton = new QPushButton(QStringLiteral("&?"), this);
    // Placed outside the form instead of being hidden, because Qt does not fire the shortcut of a
    // hidden button.
    helpButton->setGeometry(-100, -100, 10, 10);
    connect(helpButton, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpTopic); });

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_panel->setOkEnabled(true);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmColors::okClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmColors::reject);
}

GraphColours frmColors::shownColours() const
{
    // The fields are filled by position, so the order of m_colours has to match that of
    // GraphColours.
    return {m_colours[0], m_colours[1], m_colours[2]};
}

// The index goes straight into the array, so it must be from 0 to LineCount - 1. The choice
// affects the working copy; saving is left to okClicked.
void frmColors::GetAndSetColor(int index)
{
    std::int32_t colour = m_colours[static_cast<std::size_t>(index)];
    ChooseColor(colour);
    m_colours[static_cast<std::size_t>(index)] = colour;
    Drawlines();
}

void frmColors::resetClicked()
{
    const GraphColours reset = ResetGraphColours();
    m_colours = {reset.sales, reset.eps, reset.ptp};
    Drawlines();
}

void frmColors::Drawlines()
{
    for (std::size_t i = 0; i < LineCount; ++i) {
        // Starts from the label's present palette, so only the text colour changes.
        QPalette palette = m_labels[i]->palette();
        palette.setColor(QPalette::WindowText, draw::ToQColor(m_colours[i]));
        m_labels[i]->setPalette(palette);
    }
    // Only schedules the repaint of the sample lines; paintEvent then reads the colours.
    m_drawing->update();
}

void frmColors::okClicked()
{
    // Saved before accept, so the new colours are in place when the dialog reports its result.
    SaveGraphColours(shownColours());
    accept();
}
