/*
 * Lets the user choose what three comparison lines show and how heavily each row counts. The
 * caller sets parms first; load, called directly or by showEvent, copies the choices from it and
 * the weights from the settings. Changing a list rewrites the caption of its weight row, and
 * switching weighting on or off resizes the dialog. On OK the choices go back to the collector and
 * the weights to the settings, whereas Cancel only records a False "result". The collector is
 * released in the destructor, so the caller needs its own reference to read the answer.
 */
#include "frmComparisonOptions.h"

#include "comparison/PVXSettings.h"
#include "comparison/PVXWindowRules.h"

#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace {

constexpr int DialogWidth = 520;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int LineHeight = 26;
constexpr int ViewPortHeight = 240;
// The scroll bar counts steps, not pixels: scrollWeights spreads these 29 steps over the hidden
// height.
constexpr int BarMaximum = 29;
constexpr int BarLargeChange = 10;

const QString ListStyle = QStringLiteral("QComboBox { background-color: #80FFFF; font-family: Arial; }");

const std::array<const char*, 3> Line23Options = {"Combined Estimated Yield", "Total Return",
                                                  "Projected Average Return"};
const std::array<const char*, 7> Line27Options = {"None",
                                                  "Debt/Capital Ratio",
                                                  "Earnings Stability (R-squared)",
                                                  "Relative Value",
                                                  "Total Sales",
                                                  "Projected Relative Value",
                                                  "P/E: Projected Growth Rate (PEG)"};

// The index is the row's place in the weights text, not the printed line number: index 6 is line
// (8) and index 13 is line (20). The three captions ending in a dash are completed by listChosen.
const std::array<const char*, frmComparisonOptions::WeightLines> LineLabels = {
    "(1) Historical % of Sales Growth",
    "(2) Projected % of Sales Growth",
    "(3) Historical % of Earnings Per Share Growth",
    "(4) Projected % of Earnings Per Share Growth",
    "(5) % Profit Margin Before Taxes",
    "(6) % Earned on Equity",
    "(8) Estimated Total Earnings Per Share",
    "(11) 5 Yr PE Highest",
    "(12) 5 Yr PE Average High",
    "(13) 5 Yr PE Average",
    "(14) 5 Yr PE Average Low",
    "(15) 5 Yr PE Lowest",
    "(16) Current Price Earnings Ratio",
    "(20) Present Price Range",
    "(21) Upside Downside Ratio",
    "(22) Current Yield",
    "(23) -",
    "(25) Potential Dilution from Debentures, Warrants, Options",
    "(26) Percent Payout",
    "(27) -",
    "(28) -",
};

// The weight line that names each list's choice.
constexpr std::array<int, 3> OptionLines = {16, 19, 20};
const std::array<const char*, 3> CollectorKeys = {"line23", "Line27", "Line28"};

QFont pointFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A value outside 0..highest falls back to the first entry instead of being clamped: with highest
// 6, a 7 gives 0. A value that cannot be converted gives 0 as well.
int optionOf(const clsCollector& parms, const char* key, int highest)
{
    try {
        const int value = rt::CInt(parms.item(QString::fromLatin1(key)));
        return value >= 0 && value <= highest ? value : 0;
    } catch (const rt::Error&) {
        return 0;
    }
}

} // namespace

frmComparisonOptions::frmComparisonOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmComparisonOptions"));
    setWindowTitle(QStringLiteral("Specify Optional Criteria"));
    // The background and its panels are painted at the largest size the dialog takes.
    setFixedSize(DialogWidth, 800);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    // Both panels and the button panel must exist before setWeighting, which measures the first
    // two and moves the third. Starting with weighting off shrinks the dialog from 800 to its
    // short form.
    createTopPanel();
    createWeightsPanel();
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmComparisonOptions::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmComparisonOptions::cancelClick);
    StyleLabels(*this);
    setWeighting(false);
}

frmComparisonOptions::~frmComparisonOptions()
{
    closeSteps();
}

// The rounded panel is drawn on the background where a marker stands (and hides the
// marker); the panel's controls stay on the holder above it.
void frmComparisonOptions::roundedPanelUnder(QWidget& holder)
{
    // The marker copies the holder's geometry, so the holder must be placed before this is called.
    auto* marker = new QWidget(this);
    marker->setGeometry(holder.geometry());
    DrawRoundedPanel(*this, *marker);
    holder.raise();
}

void frmComparisonOptions::createTopPanel()
{
    m_topPanel = new QFrame(this);
    m_topPanel->setObjectName(QStringLiteral("picTop"));
    m_topPanel->setGeometry(8, 8, DialogWidth - 16, 250);
    roundedPanelUnder(*m_topPanel);
    auto* title = new QLabel(QStringLiteral("Alternative Data"), m_topPanel);
    title->setFont(pointFont(18, true));
    title->setGeometry(16, 6, 300, 34);
    // The captions and object names use 23 for the first list and 26 + list for the others, which
    // gives 27 and 28.
    for (int list = 0; list < 3; ++list) {
        const int top = 48 + list * 60;
        auto* label = new QLabel(QStringLiteral("Select Option to Appear on Line %1:").arg(list == 0 ? 23 : 26 + list),
                                 m_topPanel);
        label->setGeometry(16, top, 400, 20);
        auto* box = new QComboBox(m_topPanel);
        box->setObjectName(QStringLiteral("cboLine%1").arg(list == 0 ? 23 : 26 + list));
        box->setFont(pointFont(12, false));
        box->setStyleSheet(ListStyle);
        box->setGeometry(16, top + 22, 420, 28);
        if (list == 0) {
            for (const char* text : Line23Options)
                box->addItem(QString::fromLatin1(text));
        } else {
            for (const char* text : Line27Options)
                box->addItem(QString::fromLatin1(text));
        }
        // Connected only after the items are in: adding the first item changes the index from -1
        // to 0, and listChosen would then use m_lists and m_weightLabels entries that are still
        // null.
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, list] { listChosen(list); });
        m_lists[static_cast<std::size_t>(list)] = box;
    }
    m_useWeighting = new DrawnControl(DrawnControl::Kind::CheckBox, QStringLiteral("chkUseWeights"),
                                      QStringLiteral("Use Weighting"), m_topPanel, 1);
    m_useWeighting->setGeometry(16, 222, 200, 22);
    connect(m_useWeighting, &DrawnControl::toggled, this, &frmComparisonOptions::setWeighting);
}

void frmComparisonOptions::createWeightsPanel()
{
    m_weightsFrame = new QFrame(this);
    m_weightsFrame->setObjectName(QStringLiteral("picWeights"));
    m_weightsFrame->setGeometry(8, 266, DialogWidth - 16, ViewPortHeight + 84);
    roundedPanelUnder(*m_weightsFrame);
    auto* title = new QLabel(QStringLiteral("Weighting"), m_weightsFrame);
    title->setFont(pointFont(18, true));
    title->setGeometry(16, 4, 300, 34);
    // The viewport is a 240 pixel window onto a panel of 21 * 26 = 546 pixels. As its child, the
    // panel is clipped to it, and scrolling just moves the panel upwards.
    m_viewPort = new QWidget(m_weightsFrame);
    m_viewPort->setGeometry(8, 40, DialogWidth - 56, ViewPortHeight);
    m_weightsPanel = new QWidget(m_viewPort);
    m_weightsPanel->setObjectName(QStringLiteral("picWeightLines"));
    m_weightsPanel->setGeometry(0, 0, m_viewPort->width(), WeightLines * LineHeight);
    for (int line = 0; line < WeightLines; ++line) {
        // Alternating bands, counting from 0: odd lines the lighter blue. The caption
        // stands on its band, so that its colour is chosen to read on the band's blue.
        auto* band = new QWidget(m_weightsPanel);
        band->setGeometry(0, line * LineHeight, m_weightsPanel->width(), LineHeight);
        band->setAutoFillBackground(true);
        QPalette bandColour = band->palette();
        bandColour.setColor(QPalette::Window, line % 2 == 1 ? QColor(0x66, 0x99, 0xCC) : QColor(0x33, 0x66, 0x99));
        band->setPalette(bandColour);
        auto* label = new QLabel(QString::fromLatin1(LineLabels[static_cast<std::size_t>(line)]), band);
        label->setObjectName(QStringLiteral("lblWeight"));
        label->setStyleSheet(QStringLiteral("color: white;"));
        label->setGeometry(6, 0, m_weightsPanel->width() - 80, LineHeight);
        auto* box = new QComboBox(m_weightsPanel);
        box->setObjectName(QStringLiteral("cboWeight"));
        box->setFont(pointFont(12, false));
        box->setStyleSheet(ListStyle);
        // Each item's index equals its digit, so load can use a digit as an index, and okClick
        // gets exactly one character per row.
        for (int digit = 0; digit <= 5; ++digit)
            box->addItem(QString::number(digit));
        box->setGeometry(m_weightsPanel->width() - 66, line * LineHeight + 1, 60, LineHeight - 2);
        m_weightLabels[static_cast<std::size_t>(line)] = label;
        m_weightBoxes[static_cast<std::size_t>(line)] = box;
    }
    m_weightsBar = new QScrollBar(Qt::Vertical, m_weightsFrame);
    m_weightsBar->setObjectName(QStringLiteral("VScroll1"));
    m_weightsBar->setRange(0, BarMaximum);
    m_weightsBar->setPageStep(BarLargeChange);
    m_weightsBar->setGeometry(DialogWidth - 46, 40, 18, ViewPortHeight);
    connect(m_weightsBar, &QScrollBar::valueChanged, this, &frmComparisonOptions::scrollWeights);
    m_reset = new DrawnControl(DrawnControl::Kind::RoundButton, QStringLiteral("cmdReset"), QStringLiteral("Reset"),
                               m_weightsFrame);
    m_reset->setGeometry(16, ViewPortHeight + 46, 90, 32);
    connect(m_reset, &ButtonPicture::clicked, this, &frmComparisonOptions::resetClick);
}

// Runs once. Without a collector it leaves m_loaded false, so a later call or show can still fill
// the dialog.
void frmComparisonOptions::load()
{
    if (m_loaded || !parms)
        return;
    m_lists[0]->setCurrentIndex(optionOf(*parms, CollectorKeys[0], 2));
    m_lists[1]->setCurrentIndex(optionOf(*parms, CollectorKeys[1], 6));
    m_lists[2]->setCurrentIndex(optionOf(*parms, CollectorKeys[2], 6));
    // Called directly because setting an index that is already current sends no signal: a list
    // left at entry 0 would keep its caption ending in the bare dash.
    for (int list = 0; list < 3; ++list)
        listChosen(list);
    const QString weights = ReadWeights();
    // A row for which the stored text gives no digit gets weight 0.
    for (int line = 0; line < WeightLines; ++line)
        m_weightBoxes[static_cast<std::size_t>(line)]->setCurrentIndex(WeightDigit(weights, line).value_or(0));
    RestoreWindowPlacement(*this);
    bool weighting = false;
    // Any number other than 0 means on, and a value that cannot be converted means off.
    try {
        weighting = rt::CInt(parms->item(QStringLiteral("useWeights"))) != 0;
    } catch (const rt::Error&) {
        weighting = false;
    }
    m_useWeighting->setChecked(weighting);
    // Set here as well, so that the layout does not depend on whether setChecked reported a
    // change. It follows the restored placement and so has the last word on the size.
    setWeighting(weighting);
    m_loaded = true;
}

void frmComparisonOptions::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event, so the values are in place when the dialog
    // appears.
    load();
    QDialog::showEvent(event);
}

// The caption is rebuilt from the fixed label, not from the text on screen, so earlier choices do
// not pile up. Choosing entry 3 in the second list gives row 19 "(27) -Relative Value".
void frmComparisonOptions::listChosen(int list)
{
    const int line = OptionLines[static_cast<std::size_t>(list)];
    m_weightLabels[static_cast<std::size_t>(line)]->setText(
        QString::fromLatin1(LineLabels[static_cast<std::size_t>(line)]) +
        m_lists[static_cast<std::size_t>(list)]->currentText());
}

// The dialog ends below the weights panel while weighting is on, below the top panel
// while it is off.
void frmComparisonOptions::setWeighting(bool on)
{
    m_panel->hide();
    m_weightsFrame->setVisible(on);
    // bottom() is the last row inside a rectangle, hence the + 1. With weighting on that is 589 +
    // 1 + 79 + 4 = 673 pixels, and with it off 257 + 1 + 79 + 4 = 341. Both fit within the 800 the
    // background was painted for.
    const int bottom = on ? m_weightsFrame->geometry().bottom() : m_topPanel->geometry().bottom();
    const int dialogHeight = bottom + 1 + PanelHeight + 4;
    setFixedSize(DialogWidth, dialogHeight);
    m_panel->setGeometry(0, dialogHeight - PanelHeight, DialogWidth, PanelHeight);
    m_panel->refresh();
    m_panel->show();
}

void frmComparisonOptions::scrollWeights(int value)
{
    // The range is a double so that the step keeps its fraction: (546 - 240) / 29 is about 10.55.
    // Value 10 moves the panel to -105 and value 29 to -306, its end. Whole-number division would
    // stop at -290 and leave the last row partly hidden.
    const double range = m_weightsBar->maximum() - m_weightsBar->minimum();
    const double top = -((m_weightsPanel->height() - m_viewPort->height()) / range) * value;
    m_weightsPanel->move(0, static_cast<int>(top));
}

// Puts the middle weight 3 in all rows. Nothing is stored until OK.
void frmComparisonOptions::resetClick()
{
    for (QComboBox* box : m_weightBoxes)
        box->setCurrentIndex(3);
}

// The weights are saved even when there is no collector or weighting is off, so they are there
// when it is switched on again.
void frmComparisonOptions::okClick()
{
    if (parms) {
        parms->item(QStringLiteral("result"), rt::Variant(true));
        for (std::size_t list = 0; list < m_lists.size(); ++list)
            parms->item(QString::fromLatin1(CollectorKeys[list]),
                        rt::Variant(static_cast<std::int16_t>(m_lists[list]->currentIndex())));
        parms->item(QStringLiteral("useWeights"), rt::Variant(m_useWeighting->isChecked()));
    }
    // One digit per row in the order of LineLabels, 21 characters in all. After a reset that is a
    // run of 21 threes.
    QString weights;
    for (const QComboBox* box : m_weightBoxes)
        weights += box->currentText();
    PutIniSetting(QStringLiteral("PVX"), QStringLiteral("Weights"), weights);
    accept();
}

void frmComparisonOptions::cancelClick()
{
    if (parms)
        parms->item(QStringLiteral("result"), rt::Variant(false));
    reject();
}

// Covers a window closed without its buttons. A "result" that is already there is left alone, so
// this cannot overturn an OK.
void frmComparisonOptions::closeEvent(QCloseEvent* event)
{
    if (parms && parms->keyIsMissing(QStringLiteral("result")))
        parms->item(QStringLiteral("result"), rt::Variant(false));
    QDialog::closeEvent(event);
}

// m_closed makes the steps run once, so the open-window count drops by one only.
void frmComparisonOptions::closeSteps()
{
    if (m_closed)
        return;
    m_closed = true;
    SaveWindowPlacement(*this);
    m_panel->terminate();
    parms.reset();
    DecrementOpenWindowCount();
}

// Defined here because the header only declares QFrame, and turning it into a QWidget reference
// needs the full class.
QWidget& frmComparisonOptions::weightsFrame() const
{
    return *m_weightsFrame;
}
