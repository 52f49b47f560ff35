/*
 * Shows growth rates as a graph on the left, with a text table and a fixed explanation stacked on
 * the right. plotdata computes the plot, fills the table box and calls layOut, which redraws the
 * graph from the stored m_plot on every resize. The controls are created before the first layOut,
 * which uses them all.
 */
#include "frmGrowth.h"

#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsGrid.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/draw/Fonts.h"
#include "platform/forms/PictureBox.h"

#include <QPlainTextEdit>

namespace {

constexpr int WindowWidth = 760;
constexpr int WindowHeight = 540;
constexpr int PanelHeight = 79;
constexpr int Margin = 8;
constexpr int TableWidth = 230;
constexpr int TableHeight = 200;
constexpr int Gap = 4; // 60 twips

const QString Explanation =
    QStringLiteral("This graph displays the change in historical growth rates for Sales and Earnings per Share.  ") +
    QStringLiteral("\r\n\r\n") + QStringLiteral("With 10 years ") +
    QStringLiteral("of historical data, we calculate 9 years of growth.  By eliminating the oldest year, we then see "
                   "8 years of growth. ") +
    QStringLiteral("This is repeated until we are comparing the most current year with the prior year for one year "
                   "of growth. ") +
    QStringLiteral("\r\n\r\n") +
    QStringLiteral("Note: Years eliminated as outliers in the Visual Analysis will not be used in growth "
                   "calculations.");

// The parent owns the box through Qt, so callers keep a plain pointer and do not delete it. The
// family name goes through ResolveFontFamily, so the font in use may differ from the one asked
// for.
QPlainTextEdit* textBox(QWidget* parent, const char* name, const QString& family, int points)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    QFont font(draw::ResolveFontFamily(family));
    font.setPointSize(points);
    box->setFont(font);
    return box;
}

} // namespace

frmGrowth::frmGrowth(QWidget* parent) : QDialog(parent), m_grid(std::make_unique<clsGrid>())
{
    setObjectName(QStringLiteral("frmGrowth"));
    setWindowTitle(QStringLiteral("Historical Growth Rate Change Graph"));
    resize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    CenterForm(*this);
    layOut();
}

frmGrowth::~frmGrowth()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmGrowth::createControls()
{
    m_canvas = new forms::PictureBox(this);
    m_canvas->setObjectName(QStringLiteral("Canvas"));
    m_text2 = textBox(this, "Text2", QStringLiteral("Courier New"), 9);
    // The table relies on its fixed-pitch font and unbroken lines to keep its columns under each
    // other; wrapping would break the rows.
    m_text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1 = textBox(this, "Text1", QStringLiteral("Arial"), 9);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setPlainText(QString(Explanation).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setCancelvisible(false);
    m_panel->setHelpVisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
}

void frmGrowth::plotdata(clsTRS& trs)
{
    m_plot = PlotGrowthRates(trs);
    // The plot's table keeps its carriage returns; only the copy given to the box has bare line
    // feeds.
    m_text2->setPlainText(QString(m_plot.table).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    layOut();
}

void frmGrowth::layOut()
{
    const int bottom = height() - PanelHeight;
    m_text2->setGeometry(width() - Gap - TableWidth, Margin, TableWidth, TableHeight);
    // QRect's bottom is the last row inside the box, hence the extra 1. With the table at top 8
    // and height 200, bottom is 207 and the explanation starts at 212.
    const int textTop = m_text2->geometry().bottom() + 1 + Gap;
    m_text1->setGeometry(m_text2->x(), textTop, TableWidth, std::max(0, bottom - Gap - textTop));
    // At the starting 760 by 540 the table's left edge is 526, so the canvas is 502 wide, from 8
    // to 510, and leaves two margins before the table. Its height is 461 - 16 = 445.
    m_canvas->setGeometry(Margin, Margin, std::max(1, m_text2->x() - 3 * Margin), std::max(1, bottom - 2 * Margin));
    m_panel->setGeometry(0, bottom, width(), PanelHeight);
    DrawGrowthRateGraph(m_canvas->canvas(), *m_grid, m_plot);
    m_canvas->update();
    m_panel->refresh();
}

void frmGrowth::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PaintFormBackground(*this);
    layOut();
}

