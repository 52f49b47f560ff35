/*
 * Runs a modal editor in which one text box travels over a painted grid of quarterly cells. A
 * derived editor calls bind, which maps the rows, lays out the window and draws the sheet, in that
 * order because each step uses sizes or data from the one before. After that, eventFilter passes
 * keys and mouse events to the sheet and its grid, and FixScrolls keeps the entry box in sight.
 * The event handlers test m_sheet first, because Qt can deliver events before a sheet is bound.
 */
#include "QuarterEditorWindow.h"

#include "frame/MainWindowService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "library/DrawGridField.h"
#include "ui/forms/EntryWidgets.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/WorksheetPage.h"

#include "platform/draw/Fonts.h"
#include "platform/forms/PictureBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace {
constexpr int PanelHeight = 79; // the button panel's design height
constexpr int Tpp = draw::TwipsPerPixel;

int px(double twips)
{
    return static_cast<int>(std::lround(twips / Tpp));
}

QFont entryFont(const QString& fontname, float size)
{
    draw::FontSpec spec;
    spec.name = fontname;
    spec.size = size;
    return draw::MakeFont(spec);
}

// Gives the index of the first break or -1 for none; "12", a newline and "34" give 2, which is
// also the length of the text to keep.
qsizetype firstLineBreak(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            return i;
    }
    return -1;
}

// Borderless, right-aligned, without scroll bars: the box looks like the cell's text.
void styleEntry(QPlainTextEdit& entry)
{
    entry.setFrameShape(QFrame::NoFrame);
    entry.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    entry.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    entry.document()->setDocumentMargin(0);
    QTextOption option = entry.document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    entry.document()->setDefaultTextOption(option);
}
} // namespace

QuarterEditorWindow::QuarterEditorWindow(const QString& caption, int widthTwips, int heightTwips, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setFixedSize(px(widthTwips), px(heightTwips));
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    m_picCover = new forms::PictureBox(this);
    m_picCover->setObjectName(QStringLiteral("picCover"));
    m_gbp = new gelButtonPanel(this);
    m_gbp->setObjectName(QStringLiteral("gbp"));
    m_gbp->setOkText(QStringLiteral("Close"));
    m_gbp->setCancelvisible(false);
    connect(m_gbp, &gelButtonPanel::OkClicked, this, &QuarterEditorWindow::CloseEditor);
    m_picHeader = new forms::PictureBox(this);
    m_picHeader->setObjectName(QStringLiteral("picHeader"));
    // Acts as a viewport: the cell picture is its child and may be taller, so scrolling moves the
    // picture and this widget clips it.
    m_cellView = new QWidget(this);
    m_picData = new forms::PictureBox(m_cellView);
    m_picData->setObjectName(QStringLiteral("PicData"));
    m_picData->installEventFilter(this);
    m_vs1 = new QScrollBar(Qt::Vertical, this);
    m_vs1->setObjectName(QStringLiteral("Vs1"));
    connect(m_vs1, &QScrollBar::valueChanged, this, &QuarterEditorWindow::scrollTo);
    m_txtentry = new QPlainTextEdit(m_picData);
    m_txtentry->setObjectName(QStringLiteral("txtentry"));
    styleEntry(*m_txtentry);
    m_txtentry->installEventFilter(this);
    connect(m_txtentry, &QPlainTextEdit::textChanged, this, &QuarterEditorWindow::entryChanged);
    m_entry = std::make_unique<PlainTextEntry>(*m_txtentry);
    CenterForm(*this);
}

QuarterEditorWindow::~QuarterEditorWindow()
{
    if (m_gbp)
        m_gbp->terminate();
    DecrementOpenWindowCount();
}

// The measuring callback leaves the canvas at the last size tried, not necessarily the one
// returned, so a caller has to set the size itself before drawing.
float QuarterEditorWindow::PickBestFontSizebyWidth(draw::Canvas& canvas, const QString& fontname, double area,
                                                   const QString& TestText)
{
    canvas.setFontName(fontname);
    return quarter_editor::PickBestFontSize(
        [&canvas, &TestText](float size) {
            canvas.setFontSize(size);
            return canvas.textWidth(TestText);
        },
        area);
}

float QuarterEditorWindow::PickBestFontSizebyHeight(QPlainTextEdit& entry, const QString& fontname, double area)
{
    return quarter_editor::PickBestFontSize(
        [&entry, &fontname](float size) { return EntryHeight(entry, entryFont(fontname, size)); }, area);
}

// Margins and frame count twice, for top and bottom. With both at 0, as styleEntry sets them, a
// font height of 13.2 pixels gives 14 pixels, returned in twips.
double QuarterEditorWindow::EntryHeight(const QPlainTextEdit& entry, const QFont& font)
{
    const double margins = 2 * (entry.document()->documentMargin() + entry.frameWidth());
    return (std::ceil(QFontMetricsF(font, &entry).height()) + margins) * Tpp;
}

// On a later call the sheet passed in is discarded with the parameter; the first one stays, with
// its grid and drawing set up as before.
void QuarterEditorWindow::bind(std::unique_ptr<QuarterEditorSheet> sheet)
{
    if (m_sheet) {
        mapRows();
        return;
    }
    m_sheet = std::move(sheet);
    mapRows();
    layoutWindow();
    BuildSheet();
}

void QuarterEditorWindow::layoutWindow()
{
    const int w = width();
    const int panelTop = height() - PanelHeight;
    m_gbp->setGeometry(0, panelTop, w, PanelHeight);
    m_picCover->setGeometry(0, panelTop, w, PanelHeight);
    const int barWidth = m_vs1->sizeHint().width();
    // The heading height and the font area below are worked out from the Front values, which start
    // at 0, so the page has to be scaled before them.
    scalePage(static_cast<double>(w) * Tpp, static_cast<double>(w) * Tpp);
    m_headingHeight = px(std::floor(bodyTopFraction() * FrontPrintHeight + FrontCanvasTop) + Tpp);
    m_picHeader->setGeometry(0, 0, w - barWidth, m_headingHeight);
    // At least one pixel is kept, so a tall heading cannot give the bar and the viewport a zero or
    // negative height.
    const int barHeight = std::max(1, panelTop - px(gapAbovePanel()) - m_headingHeight);
    m_vs1->setGeometry(w - barWidth, m_headingHeight, barWidth, barHeight);
    m_cellView->setGeometry(0, m_headingHeight, w - barWidth, barHeight);
    m_picData->setGeometry(0, 0, w - barWidth, static_cast<int>(dataHeightFactor() * barHeight));
    // 16 rows, four fiscal years, show at a time.
    m_vs1->setRange(0, years() - 4);
    m_vs1->setPageStep(2);
    draw::Canvas& canvas = m_picData->canvas();
    worksheet_page::useTwipsScale(canvas);
    const QString courier = QStringLiteral("Courier New");
    m_cellFontSize = PickBestFontSizebyWidth(canvas, courier, FrontPrintwidth / fontAreaDivisor(), fontTestText());
    const QFont font = entryFont(courier, m_cellFontSize);
    m_txtentry->setFont(font);
    // The height follows from the font just chosen, so the two must change together.
    m_txtentry->setFixedHeight(px(EntryHeight(*m_txtentry, font)));
    placeCover();
}

void QuarterEditorWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeCover();
}

// The cover hides the part of the cell picture below the scroll bar with the window's
// own background.
void QuarterEditorWindow::placeCover()
{
    const int top = height() - PanelHeight - px(gapAbovePanel());
    m_picCover->setGeometry(0, top, width(), height() - top);
    CopyBackgroundToPicture(*m_picCover, *this);
}

void QuarterEditorWindow::BuildSheet()
{
    draw::Canvas& heading = m_picHeader->canvas();
    worksheet_page::useTwipsScale(heading);
    heading.cls();
    drawHeading(heading);
    m_picHeader->update();

    draw::Canvas& cells = m_picData->canvas();
    worksheet_page::useTwipsScale(cells);
    cells.setBackColor(draw::White);
    cells.cls();
    // Rounding down to whole twips keeps the rows together within the picture: 12030 twips over 80
    // rows is 150.375, used as 150.
    const double pitch = std::floor(static_cast<double>(m_picData->height()) * Tpp / m_sheet->rowCount());
    m_rowPitch = pitch;
    ruleCells(cells, pitch);
    clsDataGrid& grid = m_sheet->grid;
    m_sheet->attach(cells, *m_entry, DrawGridField);
    defineColumns(grid);
    grid.DisabledStatus = EntryStatus::OptionalNoEdge;
    grid.FldMARGIN = Tpp;
    // One pixel less than the pitch, so a field does not fill its whole row and the ruling between
    // rows stays clear.
    grid.fldheight = static_cast<std::int16_t>(pitch - Tpp);
    grid.SetTopOfGrid(Tpp);
    // Measuring in layoutWindow left another size on this canvas, so font and size are set again
    // before the fields are drawn.
    cells.setFontName(QStringLiteral("Courier New"));
    cells.setFontBold(true);
    cells.setFontSize(m_cellFontSize);
    firstFill();
    m_picData->update();
}

bool QuarterEditorWindow::event(QEvent* event)
{
    // Runs on each activation, not just the first, so the caption follows the current company name
    // and the entry box is brought back into view.
    if (event->type() == QEvent::WindowActivate && m_sheet) {
        m_sheet->grid.setdataEntry(true);
        if (MainWindowService* main = mainWindowService())
            main->setMousePointerBusy(false);
        setWindowTitle(m_companyName + captionSuffix());
        activated();
        FixScrolls();
    }
    return QDialog::event(event);
}

bool QuarterEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_sheet)
        return QDialog::eventFilter(watched, event);
    if (watched == m_txtentry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        clsDataGrid::Cell landed;
        // A column of 0 in landed means that the key moved to no cell, and tabbedTo is then
        // skipped. The result decides whether the entry box still sees the key: true keeps it from
        // being typed or handled twice.
        const bool consumed = m_sheet->keyDown(key, &landed);
        if (landed.col != 0)
            tabbedTo(landed);
        m_picData->update();
        FixScrolls();
        return consumed;
    }
    if (watched == m_txtentry && event->type() == QEvent::KeyRelease) {
        m_sheet->keyUp(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
    if (watched == m_txtentry && event->type() == QEvent::FocusIn)
        entryFocused();
    if (watched == m_picData && mouseOnCells(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Mouse positions come in pixels while the grid works in twips, hence the factor. A release is
// passed on as mouseup followed by click, and the picture is repainted after that; other event
// types are left to the base class.
bool QuarterEditorWindow::mouseOnCells(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const QPointF at = static_cast<QMouseEvent*>(event)->position() * Tpp;
    clsDataGrid& grid = m_sheet->grid;
    if (type == QEvent::MouseButtonPress) {
        grid.mousedown(at.x(), at.y());
    } else {
        grid.mouseup(at.x(), at.y());
        grid.click();
        m_picData->update();
    }
    return true;
}

// Setting the shortened text fires textChanged again, and m_cutting makes that nested call return
// at once. The flag stays up through Accepttext too, so changes to the box during the commit are
// ignored as well.
void QuarterEditorWindow::entryChanged()
{
    if (!m_sheet || m_cutting || !cutsPastedLineBreak())
        return;
    const QString text = m_txtentry->toPlainText();
    const qsizetype cut = firstLineBreak(text);
    if (cut < 0)
        return;
    m_cutting = true;
    m_txtentry->setPlainText(text.left(cut));
    m_sheet->grid.Accepttext();
    m_cutting = false;
    m_picData->update();
}

// One scroll step is one year. With a picture 1200 pixels high and 10 years, value 3 moves it to y
// = -360; multiplying before dividing avoids losing the remainder of the height per year.
void QuarterEditorWindow::scrollTo(int value)
{
    m_picData->move(0, -value * m_picData->height() / years());
}

// Here t is the top of the entry box within the viewport. With 120 pixels a year, a viewport of
// 480 and a box 20 high at t = 500, the overshoot is 40, and 40 / 120 + 1 cuts to one step down.
// At t = -130 the same sum gives two steps up. The scroll bar holds the value within its range,
// and its signal moves the picture through scrollTo.
void QuarterEditorWindow::FixScrolls()
{
    const double step = static_cast<double>(m_picData->height()) / years();
    const int t = m_txtentry->y() + m_picData->y();
    const int visible = m_vs1->height();
    if (t + m_txtentry->height() > visible)
        m_vs1->setValue(m_vs1->value() + static_cast<int>((t + m_txtentry->height() - visible) / step + 1));
    else if (t < 0)
        m_vs1->setValue(m_vs1->value() - static_cast<int>(-t / step + 1));
}

// The change mark is cleared before the dialog opens, so that changed() afterwards tells of this
// session alone.
void QuarterEditorWindow::showModal()
{
    if (!m_sheet)
        return;
    m_sheet->clearChanged();
    exec();
}

// Text still in the entry box is committed before the window goes, and done ends the exec call in
// showModal.
void QuarterEditorWindow::CloseEditor()
{
    if (m_sheet)
        m_sheet->grid.Accepttext();
    hide();
    done(QDialog::Accepted);
}

void QuarterEditorWindow::closeEvent(QCloseEvent* event)
{
    if (m_sheet)
        m_sheet->grid.Accepttext();
    // Ignoring the event keeps the window for another showModal, and done still ends the modal
    // loop. On the other path m_unloaded tells the owner that this window was closed for good.
    if (staysLoadedOnCloseBox()) {
        event->ignore();
        hide();
        done(QDialog::Accepted);
        return;
    }
    m_unloaded = true;
    QDialog::closeEvent(event);
}
