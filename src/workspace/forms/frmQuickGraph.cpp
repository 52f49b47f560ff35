/*
 * Shows one study's chart with a coloured key and a Close button under it, and redraws it whenever
 * the study or the window size changes. The constructor subscribes to the application event,
 * builds the controls and only then restores the stored size. A notification carrying a study goes
 * to setTrs, which keeps it and calls Reset; a resize ends in Reset too, so layout and drawing
 * have one path. Sizes and positions are stored in twips, while the widgets work in pixels.
 */
#include "frmQuickGraph.h"

#include "workspace/QuickGraphStudies.h"

#include "frame/HeldEvent.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "study/LogChart.h"
#include "study/clsTRS.h"
#include "ui/forms/FormStyle.h"

#include "platform/forms/PictureBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

const QString Section = QStringLiteral("DefaultOpen");
constexpr int TwipsPerPixel = 15;
constexpr int SideMargin = 4;     // 60 twips each side
constexpr int FootHeight = 40;    // 600 twips under the chart
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 22;
constexpr int LabelHeight = 16;

// A stored side larger than the screen is none this window wrote.
int storedPixels(const QString& key, int largestPixels)
{
    // The upper limit is converted to twips like the stored value: 1920 pixels allow up to 28800.
    const auto value = StoredNumber(Section, key, 0, static_cast<double>(largestPixels) * TwipsPerPixel);
    // Zero tells the constructor to fall back on the minimum side.
    if (!value)
        return 0;
    // Fractions of a pixel are cut off: 4100 twips give 273 pixels.
    return static_cast<int>(*value) / TwipsPerPixel;
}

void storePixels(const QString& key, int pixels)
{
    PutIniSetting(Section, key, QString::number(pixels * TwipsPerPixel));
}

QLabel* seriesLabel(QWidget* parent, const char* name, const QString& text, int series)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    const QColor colour = draw::ToQColor(seriesColor(series).value_or(draw::Black));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    label->setProperty(OwnCaptionColourProperty, true); // the key to its line
    // layOutLabels places the labels by their widths, so each must fit its text from here on.
    label->adjustSize();
    return label;
}

} // namespace

frmQuickGraph::frmQuickGraph(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQuickGraph"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(MinimumWidth / TwipsPerPixel, MinimumHeight / TwipsPerPixel);
    RegisterFormLoad(*this);
    subscribe();
    createControls();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The limit is the whole virtual desktop, so a window stretched over several monitors keeps
    // its size. With no screen the minimum size serves as the limit.
    const QSize room = screen ? screen->availableVirtualSize() : QSize(MinimumWidth, MinimumHeight) / TwipsPerPixel;
    const int width = storedPixels(QStringLiteral("QuickGraphWidth"), room.width());
    const int height = storedPixels(QStringLiteral("QuickGraphHeight"), room.height());
    resize(width > 0 ? width : minimumWidth(), height > 0 ? height : minimumHeight());
    // Until this is set resizeEvent neither lays out nor stores, so a resize during construction
    // cannot touch controls that do not exist yet or overwrite the stored size.
    m_loaded = true;
}

frmQuickGraph::~frmQuickGraph()
{
    // The handler captures this window, so the subscription is given up before the event it was
    // made on and before the study.
    m_quickGraphReports = {};
    m_quickGraphEvent.reset();
    m_trs.reset();
    DecrementOpenWindowCount();
}

void frmQuickGraph::createControls()
{
    m_canvas = new forms::PictureBox(this);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_cmdClose = new QPushButton(QStringLiteral("Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setDefault(true);
    connect(m_cmdClose, &QPushButton::clicked, this, &frmQuickGraph::closeWindow);
    m_lblSales = seriesLabel(this, "lblSales", QStringLiteral("Sales"), AnnualIndex::Sales);
    m_lblEarnings = seriesLabel(this, "lblEarnings", QStringLiteral("Earnings"), AnnualIndex::EPS);
    m_lblPTP = seriesLabel(this, "lblPTP", QStringLiteral("Pre-tax Profit"), AnnualIndex::PreTaxProfit);
}

void frmQuickGraph::subscribe()
{
    if (!EventMgr())
        return;
    try {
        m_quickGraphEvent = std::make_unique<HeldEvent>(QStringLiteral("QuickGraph"));
        m_quickGraphReports = m_quickGraphEvent->event().notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) { quickGraphEvent_notification(tag, parameter); });
    } catch (const rt::Error&) {
        // The window then works without notifications; setTrs can still be called directly.
        m_quickGraphEvent.reset();
    }
}

void frmQuickGraph::quickGraphEvent_notification(const QString&, const rt::Variant& parameter)
{
    // A parameter that is no bag, or a bag without a study, leaves the present chart as it is.
    const auto bag = parameter.objectAs<clsCollector>();
    if (!bag)
        return;
    if (auto study = bag->item(QStringLiteral("trs")).objectAs<clsTRS>())
        setTrs(std::move(study));
}

void frmQuickGraph::setTrs(std::shared_ptr<clsTRS> study)
{
    m_trs = std::move(study);
    Reset();
}

void frmQuickGraph::Reset()
{
    m_canvas->setGeometry(SideMargin, 0, std::max(1, width() - 2 * SideMargin), std::max(1, height() - FootHeight));
    // The foot of 40 pixels holds the 16 of the labels, the 22 of the button and 2 below it.
    m_cmdClose->setGeometry((width() - ButtonWidth) / 2, height() - ButtonHeight - 2, ButtonWidth, ButtonHeight);
    if (!m_trs)
        return;
    layOutLabels();
    // A drawing error ends only the drawing; the titles are still set and the canvas is still
    // repainted.
    try {
        DrawQuickGraph(*m_trs, m_canvas->canvas());
    } catch (const rt::Error&) {
    }
    setWindowTitle(m_trs->Name);
    if (QMdiSubWindow* frame = DocumentFrame(*this); frame && frame->widget() == this)
        frame->setWindowTitle(m_trs->Name);
    m_canvas->update();
}

void frmQuickGraph::layOutLabels()
{
    // QRect's bottom is the last row inside, so one more is the first free row: a canvas 318 high
    // at 0 puts the labels at 318.
    const int top = m_canvas->geometry().bottom() + 1;
    m_lblSales->move(SideMargin, top);
    m_lblPTP->move(width() - SideMargin - m_lblPTP->width(), top);
    const int between = m_lblSales->geometry().right() + 1;
    // Centred in the gap between its neighbours: with a gap from 45 to 200 and a label 55 wide it
    // starts at 45 + 100 / 2 = 95.
    m_lblEarnings->move(between + (m_lblPTP->x() - between - m_lblEarnings->width()) / 2, top);
    for (QLabel* label : {m_lblSales, m_lblEarnings, m_lblPTP})
        label->resize(label->width(), LabelHeight);
}

void frmQuickGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_loaded)
        return;
    Reset();
    storePixels(QStringLiteral("QuickGraphWidth"), width());
    storePixels(QStringLiteral("QuickGraphHeight"), height());
}

void frmQuickGraph::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmQuickGraph::closeWindow()
{
    // Inside a frame it is the frame that must close, or it would be left behind empty.
    QWidget* frame = DocumentFrame(*this);
    (frame ? frame : static_cast<QWidget*>(this))->close();
}

void frmQuickGraph::closeEvent(QCloseEvent* event)
{
    QWidget* frame = DocumentFrame(*this);
    // In a frame this widget's own position is relative to that frame, so the frame's position is
    // stored instead.
    const QWidget& placed = frame ? *frame : *this;
    storePixels(QStringLiteral("QuickGraphLeft"), placed.x());
    storePixels(QStringLiteral("QuickGraphtop"), placed.y());
    QWidget::closeEvent(event);
}
