/*
 * Lays out a small fixed-size window by hand and keeps its bar and count line in step with one
 * stored position. Increment goes through ItemNum, which stores the position, widens the blue
 * strip inside the frame and rewrites the text. The Cancel button only raises a flag, which the
 * running operation learns of at its next Increment or by asking UserCanceled. Nothing here runs
 * the event loop, so a press is noticed only if the caller lets events through.
 */
#include "frmProgress.h"

#include "FormStyle.h"
#include "gelButtonPanel.h"

#include "frame/forms/FormLoad.h"
#include "platform/draw/Colour.h"
#include "platform/draw/Fonts.h"
#include "platform/runtime/Format.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <limits>

namespace {

constexpr int Twips = draw::TwipsPerPixel;
// Integer division: at 15 twips to a pixel, 5070 by 1425 becomes 338 by 95 pixels.
constexpr QSize WindowSize(5070 / Twips, 1425 / Twips);
constexpr int CancelHeight = 2625 / Twips;
constexpr QRect BarFrame(240 / Twips, 480 / Twips, 4635 / Twips, 405 / Twips);
constexpr int ProgressTop = 930 / Twips;
constexpr int PanelHeight = 1185 / Twips;

QLabel* makeLine(QWidget& window, const char* name, float points, int top)
{
    auto* line = new QLabel(&window);
    line->setObjectName(QString::fromLatin1(name));
    line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    line->setFont(draw::MakeFont({QStringLiteral("Arial"), points, true}));
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, window.palette().color(QPalette::HighlightedText));
    line->setPalette(palette);
    line->setGeometry(0, top, WindowSize.width(), line->fontMetrics().height() + 2);
    return line;
}

} // namespace

// CustomizeWindowHint with only the title hint asks for a title bar without a close box, so the
// window goes away when its owner drops it.
frmProgress::frmProgress(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(WindowSize);

    m_details = makeLine(*this, "lblDetails", 9.75F, 4);
    m_progress = makeLine(*this, "lblProgress", 9.0F, ProgressTop);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("picFrame"));
    m_frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_frame->setLineWidth(2);
    m_frame->setGeometry(BarFrame);
    QPalette framePalette = m_frame->palette();
    framePalette.setColor(QPalette::Window, draw::ToQColor(draw::ButtonFace));
    m_frame->setPalette(framePalette);
    m_frame->setAutoFillBackground(true);
    m_done = new QWidget(m_frame);
    m_done->setObjectName(QStringLiteral("shpDone"));
    // Fill &HC00000 and border &HFF0000: dark blue inside a blue edge.
    m_done->setStyleSheet(QStringLiteral("background: #0000c0; border: 1px solid #0000ff;"));
    // Read after the frame style, line width and geometry are set, because all three decide the
    // inner rectangle. The strip starts there with width 0, and later only its width changes.
    const QRect inside = m_frame->contentsRect();
    m_done->setGeometry(inside.left(), inside.top(), 0, inside.height());

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    // With OK hidden the panel centres Cancel. The panel starts answering the window's keys when
    // it is first shown, so Esc does not cancel before AllowCancel.
    m_panel->setOkVisible(false);
    m_panel->setHelpVisible(false);
    m_panel->hide();
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmProgress::cancelClicked);

    PaintFormBackground(*this);
    CenterForm(*this);
}

void frmProgress::Progress(const QString& text)
{
    m_progress->setText(text);
}

void frmProgress::details(const QString& text)
{
    m_details->setText(text);
}

void frmProgress::ItemNum(std::int32_t position)
{
    // The position is stored even without a maximum, so Counter stays right while bar and text
    // stand still.
    m_counter = position;
    if (position <= 0)
        m_done->resize(0, m_done->height());
    else if (m_maximum > 0)
        m_done->resize(qRound(double(barWidth()) * position / m_maximum), m_done->height());
    if (m_maximum <= 0)
        return;
    // The item words and the percentage go in through one arg call, so a percent sign inside
    // either is not taken for a placeholder. With maximum 200, position 50 gives "50 of 200 Files
    // to Update (25%)" and a bar a quarter full.
    const QString percent = rt::Format(rt::Variant(double(position) / m_maximum), QStringLiteral("###%"));
    m_progress->setText(QStringLiteral("%1 of %2 %3 (%4)").arg(position).arg(m_maximum).arg(m_itemWord, percent));
}

void frmProgress::Increment(bool* cancel)
{
    // Held at the largest position rather than wrapping round to a negative one.
    ItemNum(m_counter < std::numeric_limits<std::int32_t>::max() ? m_counter + 1 : m_counter);
    // The caller's flag is only ever raised, never cleared, so it must start out false.
    if (cancel && m_userCanceled)
        *cancel = true;
}

void frmProgress::AllowCancel()
{
    // The new height comes first, since the background is painted for it. At 15 twips to a pixel
    // the window grows from 95 to 175, and the 79-pixel panel starts at 96, just below the old
    // bottom edge.
    setFixedSize(WindowSize.width(), CancelHeight);
    PaintFormBackground(*this);
    m_panel->setGeometry(0, CancelHeight - PanelHeight, WindowSize.width(), PanelHeight);
    m_panel->show();
    m_panel->refresh();
}

QString frmProgress::progressText() const
{
    return m_progress->text();
}

QString frmProgress::detailsText() const
{
    return m_details->text();
}

int frmProgress::doneWidth() const
{
    return m_done->width();
}

int frmProgress::barWidth() const
{
    return m_frame->contentsRect().width();
}

void frmProgress::cancelClicked()
{
    m_userCanceled = true;
}

std::unique_ptr<frmProgress> NewProgressWindow(const QString& caption, std::int32_t maximum,
                                               const QString& itemWord)
{
    auto window = std::make_unique<frmProgress>();
    window->setWindowTitle(caption);
    window->setMaximum(maximum);
    window->setItemWord(itemWord);
    // Comes last because ItemNum writes the count line at once from the maximum and the item
    // words.
    window->ItemNum(0);
    return window;
}
