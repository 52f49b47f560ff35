// The data entry window's parts as it builds them: the tab picture, the three panels,
// the fiscal-year naming, the button bar and the OK panel.

#include "frmData.h"
#include "frmDataLayout.h"

#include "ui/ResToPicture.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsDataGrid.h"
#include "ui/clsFFGrid.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/clsGraphicRegionManager.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/EntryWidgets.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/RegionPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/forms/PictureBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

using namespace frmDataLayout;

namespace {

// The panel runs from 12 to 567 pixels across, which leaves the same 12 pixels free at the right
// of the 579 pixel window.
constexpr int PanelLeft = 12;  // 180 twips
constexpr int PanelTop = 54;   // 810 twips
constexpr int PanelWidth = 555;
constexpr int PanelHeight = 307;
// The size of the tab picture, which the window takes.
constexpr int WindowWidth = 579;
constexpr int WindowHeight = 440;
// The tab captions on the picture, in pixels.
constexpr int TabLeft = 12;
// The captions end at 22 + 33 = 55, one pixel below the panels' top edge at 54.
constexpr int TabTop = 22;
constexpr int TabWidth = 183;
constexpr int TabHeight = 33;
// 183 pixels of caption and a gap of 3, so the captions start at 12, 198 and 384 and the last ends
// at 567, flush with the panels' right edge.
constexpr int TabStep = 186;
// The Lock, Internet and Prices bar: 3135 by 390 twips at 75, 5865.
constexpr int BarLeft = 5;
constexpr int BarTop = 391;
// The bar ends at 5 + 209 = 214 pixels, well short of the button panel, which starts at 270.
constexpr int BarWidth = 209;
constexpr int BarHeight = 26;
constexpr int ButtonPanelLeft = 270;
constexpr int ButtonPanelTop = 381;

// The order matters: the entry at index i names region i of the image map and belongs to tab
// number i + 1, as tabClicked and showTab count them.
const char* const TabTags[] = {"Basic", "Annual", "Quarterly"};

// Converts twips to whole pixels and drops the fraction: 315 gives 21, while 5800 (386.67) gives
// 386.
int px(double twips)
{
    return static_cast<int>(twips / TwipsPerPixel);
}

// Makes one bold column heading whose place comes from the same ColumnDef as the table's column,
// so a changed width or position moves both together. The label belongs to the panel, not to the
// table picture below it.
QLabel* header(QWidget& panel, const ColumnDef& c, int top)
{
    auto* label = new QLabel(QString::fromLatin1(c.header), &panel);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() - 1);
    label->setFont(font);
    // Narrow columns take their heading on two lines; a heading whose longest word is
    // wider than its column starts at the column and reaches into the gap after it,
    // where the next heading, right-aligned, leaves room.
    label->setWordWrap(true);
    const QFontMetrics metrics(font);
    int widest = 0;
    // Since the label wraps at blanks, only its longest single word can force it wider than the
    // column. The two extra pixels keep that word from being measured too tightly.
    for (const QString& word : label->text().split(QLatin1Char(' ')))
        widest = std::max(widest, metrics.horizontalAdvance(word) + 2);
    const int column = px(c.width);
    const int width = std::max(column, widest);
    // The 12 added here is the left edge of the table pictures inside their panels; a column at
    // 510 twips therefore has its heading at 34 + 12 = 46 pixels.
    const int columnLeft = px(c.left) + 12;
    const bool overhangs = width > column;
    const Qt::Alignment across = overhangs || c.align != 1 ? Qt::AlignLeft : Qt::AlignRight;
    label->setAlignment(across | Qt::AlignBottom);
    // For the callers' top of 34 the label covers 26 to 56 and its text sits at the bottom, just
    // above the tables that start at 58.
    label->setGeometry(overhangs ? columnLeft + 1 : columnLeft, top - 8, width, 30);
    return label;
}

} // namespace

// The order counts. The tab picture comes first so that the panels, made later, are stacked above
// it. The quarterly panel places the shared entry box in the annual table's picture, and the
// button panel needs the year and quarter lists, so both follow the panels that create these. The
// tracker must exist before this runs.
void frmData::buildWindow()
{
    setFixedSize(WindowWidth, WindowHeight);
    buildTabs();
    buildBasicPanel();
    buildAnnualPanel();
    buildQuarterPanel();
    buildButtonBar();
    buildButtonPanel();
}

// The tab picture lies under the whole window and is its background; the panels lie
// on its frame, and its three tab captions are the regions of an image map.
void frmData::buildTabs()
{
    const QImage normal = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("Data"));
    SetWindowBackground(*this, normal);
    m_picCanvas = new RegionPicture(this);
    m_picCanvas->setObjectName(QStringLiteral("picCanvas"));
    m_picCanvas->setGeometry(0, 0, WindowWidth, WindowHeight);
    m_picCanvas->setPicture(normal);
    m_tabMap = std::make_unique<clsGraphicRegionManager>(*m_tracker);
    m_tabMap->registerCanvas(m_picCanvas);
    // The canvas gets a plain pointer, and m_tabMap stays the owner of the map.
    m_picCanvas->setMap(m_tabMap.get());
    m_tabMap->loadPicture(QStringLiteral("GIF"), QStringLiteral("Data"), clsGraphicRegionManager::NormalPicture);
    m_tabMap->loadPicture(QStringLiteral("GIF"), QStringLiteral("Data_Over"), clsGraphicRegionManager::OverPicture);
    // Pressed and disabled share one picture because showTab disables the region of the tab on
    // show, which therefore keeps its pressed look.
    for (const std::int32_t state : {clsGraphicRegionManager::PressedPicture, clsGraphicRegionManager::DisabledPicture})
        m_tabMap->loadPicture(QStringLiteral("GIF"), QStringLiteral("Data_Down"), state);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(m_picCanvas);
        label->setObjectName(QStringLiteral("lblTabs"));
        // The index is the region's number in the map as well, since the labels are registered in
        // this order; showTab switches regions by that number.
        label->setProperty("Index", i);
        label->setProperty("Tag", QString::fromLatin1(TabTags[i]));
        label->setGeometry(TabLeft + i * TabStep, TabTop, TabWidth, TabHeight);
        m_tabMap->registerManagedReqionByLabel(WidgetRegionLabel(*label, *m_picCanvas));
    }
    // Comes after the pictures and all three regions are in the map.
    m_tabMap->refresh();
    connect(m_picCanvas, &OwnerDrawnPicture::clicked, this, &frmData::tabClicked);
}

// Finds the clicked region's tag among TabTags and shows the tab of that place. A click on the tab
// already on show does nothing, so its table is not laid out again.
void frmData::tabClicked()
{
    const QString tag = m_tabMap->tag();
    for (int i = 0; i < 3; ++i)
        if (tag.compare(QString::fromLatin1(TabTags[i]), Qt::CaseInsensitive) == 0 && i + 1 != m_tab)
            showTab(i + 1);
}

void frmData::buildBasicPanel()
{
    m_basicPanel = new forms::PictureBox(this);
    m_basicPanel->setObjectName(QStringLiteral("picTab1"));
    m_basicPanel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    // The window filters the events of this picture and of the entry controls on it. Mouse
    // tracking is needed for move events that arrive with no button held down.
    m_basicPanel->installEventFilter(this);
    m_basicPanel->setMouseTracking(true);
    m_txtEntryR = new QLineEdit(m_basicPanel);
    m_txtEntryR->setObjectName(QStringLiteral("txtEntryR"));
    m_txtEntryR->setAlignment(Qt::AlignRight);
    m_txtEntryL = new QLineEdit(m_basicPanel);
    m_txtEntryL->setObjectName(QStringLiteral("txtEntryL"));
    // Frameless and 21 - 4 = 17 pixels high, the boxes fit inside a drawn field of 21. They stay
    // hidden until a field is being edited.
    for (QLineEdit* box : {m_txtEntryR, m_txtEntryL}) {
        box->setFrame(false);
        box->setFixedHeight(px(FieldHeight) - 4);
        box->hide();
        box->installEventFilter(this);
    }
    // Every change is filtered, the grid's own fills included, so that the filter knows the
    // text to go back to.
    connect(m_txtEntryR, &QLineEdit::textChanged, this, [this] {
        // The grid may not exist yet when a text changes, hence the test. When TextChange returns
        // true the cursor goes to the end of the text, where typing continues.
        if (m_ffGrid && m_ffGrid->TextChange())
            m_txtEntryR->setCursorPosition(static_cast<int>(m_txtEntryR->text().size()));
    });
    // Wrappers through which the grid works with the two boxes; layoutBasic passes them to
    // RegisterGrid, so they have to exist before the first tab is shown.
    m_entryR = std::make_unique<LineEditEntry>(*m_txtEntryR);
    m_entryL = std::make_unique<LineEditEntry>(*m_txtEntryL);
    m_cboExchange = new QComboBox(m_basicPanel);
    m_cboExchange->setObjectName(QStringLiteral("cboExchange"));
    m_cboSource = new QComboBox(m_basicPanel);
    m_cboSource->setObjectName(QStringLiteral("cboSource"));
    m_cboYearEndMonth = new QComboBox(m_basicPanel);
    m_cboYearEndMonth->setObjectName(QStringLiteral("cboYearEndMonth"));
    // The month names are English whatever the user's locale. January is item 0, so an item's
    // index is the month number less one.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        m_cboYearEndMonth->addItem(english.standaloneMonthName(month));
    // These numbers are the ids of the fields in BasicFields. layoutBasic tests for 4 and 5 and
    // gives the month list to any other field with a list, so the two places must agree.
    const std::pair<QComboBox*, std::int16_t> combos[] = {{m_cboExchange, 4}, {m_cboSource, 5}, {m_cboYearEndMonth, 10}};
    for (const auto& [combo, field] : combos) {
        combo->setFixedHeight(px(FieldHeight) + 2);
        combo->installEventFilter(this);
        combo->setProperty("fieldId", field);
    }
    m_exchangeEntry = std::make_unique<ComboEntry>(*m_cboExchange);
    m_sourceEntry = std::make_unique<ComboEntry>(*m_cboSource);
    m_monthEntry = std::make_unique<ComboEntry>(*m_cboYearEndMonth);
}

// Builds the annual page: the year list, ten headings, the table picture and the tax rate box. The
// grid is attached to the picture later, by layoutAnnual.
void frmData::buildAnnualPanel()
{
    m_annualPanel = new QWidget(this);
    m_annualPanel->setObjectName(QStringLiteral("picTab2"));
    m_annualPanel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    // A plain widget paints no background of its own, and without this the tab picture would show
    // through the panel.
    m_annualPanel->setAutoFillBackground(true);
    m_annualPanel->setPalette(QPalette(draw::ToQColor(PanelFace)));
    auto* caption = new QLabel(QStringLiteral("Last Full Fiscal Year:"), m_annualPanel);
    caption->setGeometry(12, 6, 140, 22);
    m_cboLFYE = new QComboBox(m_annualPanel);
    m_cboLFYE->setObjectName(QStringLiteral("cboLFYE"));
    m_cboLFYE->setGeometry(156, 4, 80, 24);
    // Qt sends activated only for a choice by the user, so setting the index from code does not
    // start a change of year.
    connect(m_cboLFYE, qOverload<int>(&QComboBox::activated), this, &frmData::fiscalYearChosen);
    for (const ColumnDef& c : AnnualColumns)
        header(*m_annualPanel, c, 34);
    m_picAnnual = new forms::PictureBox(m_annualPanel);
    m_picAnnual->setObjectName(QStringLiteral("picAnnual"));
    // 540 by 220 pixels, which is ten rows of 22. The last column ends at 7200 + 825 = 8025 twips,
    // inside the 8100 given here.
    m_picAnnual->setGeometry(12, 58, px(8100), px(10 * 330));
    m_picAnnual->installEventFilter(this);
    m_picAnnual->setMouseTracking(true);
    auto* taxCaption = new QLabel(QStringLiteral("Estimated Tax Rate:"), m_annualPanel);
    taxCaption->setGeometry(330, 282, 130, 22);
    m_txtEstTax = new QLineEdit(m_annualPanel);
    m_txtEstTax->setObjectName(QStringLiteral("txtEstTax"));
    m_txtEstTax->setAlignment(Qt::AlignRight);
    m_txtEstTax->setGeometry(462, 280, 60, 22);
    m_txtEstTax->installEventFilter(this);
    // Fires on Enter and when the box loses the focus, not at each key, so a half-typed rate is
    // not taken.
    connect(m_txtEstTax, &QLineEdit::editingFinished, this, &frmData::estTaxLeft);
}

void frmData::buildQuarterPanel()
{
    m_quarterPanel = new QWidget(this);
    m_quarterPanel->setObjectName(QStringLiteral("picTab3"));
    m_quarterPanel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    m_quarterPanel->setAutoFillBackground(true);
    m_quarterPanel->setPalette(QPalette(draw::ToQColor(PanelFace)));
    auto* caption = new QLabel(QStringLiteral("Last Quarter of Data:"), m_quarterPanel);
    caption->setGeometry(12, 6, 140, 22);
    m_cboLastQuarter = new QComboBox(m_quarterPanel);
    m_cboLastQuarter->setObjectName(QStringLiteral("cboLastQuarterofData"));
    m_cboLastQuarter->setGeometry(156, 4, 160, 24);
    connect(m_cboLastQuarter, qOverload<int>(&QComboBox::activated), this, &frmData::lastQuarterChosen);
    // Unlike the annual headings these are kept, in column order, because layoutQuarterly shows or
    // hides the last two with their columns.
    for (const ColumnDef& c : QuarterColumns)
        m_quarterHeaders << header(*m_quarterPanel, c, 34);
    buildFiscalNaming();
    m_picQuarter = new forms::PictureBox(m_quarterPanel);
    m_picQuarter->setObjectName(QStringLiteral("picQuarter"));
    // 386 by 110 pixels, five rows of 22. The picture ends at 12 + 386 = 398, just left of the
    // fiscal naming at 402, so widening it would cover the radio buttons.
    m_picQuarter->setGeometry(12, 58, px(5800), px(5 * 330));
    m_picQuarter->installEventFilter(this);
    m_picQuarter->setMouseTracking(true);
    // One entry box serves both tables; the current tab's table takes it.
    m_txtEntry = new QLineEdit(m_picAnnual);
    m_txtEntry->setObjectName(QStringLiteral("txtEntry"));
    m_txtEntry->setAlignment(Qt::AlignRight);
    m_txtEntry->setFrame(false);
    m_txtEntry->setFixedHeight(px(285) - 4);
    m_txtEntry->hide();
    m_txtEntry->installEventFilter(this);
    m_entry = std::make_unique<LineEditEntry>(*m_txtEntry);
    connect(m_txtEntry, &QLineEdit::textChanged, this, [this] {
        // The table is picked at each change from m_tab. On the basic tab, or before the grid
        // exists, there is no table and the change passes unfiltered.
        clsDataGrid* table = m_tab == Annual ? m_annualGrid.get() : m_tab == Quarterly ? m_quarterGrid.get() : nullptr;
        if (table && table->TextChange())
            m_txtEntry->setCursorPosition(static_cast<int>(m_txtEntry->text().size()));
    });
}

// The fiscal-year naming: a caption and two graphic radio buttons, right of the
// quarterly table so that the table never covers them.
void frmData::buildFiscalNaming()
{
    constexpr int Left = 402;
    // 555 - 402 - 4 = 149 pixels, which leaves a margin of 4 at the panel's right edge.
    constexpr int Width = PanelWidth - Left - 4;
    m_lblFYEND = new QLabel(m_quarterPanel);
    m_lblFYEND->setObjectName(QStringLiteral("lblFYEND"));
    m_lblFYEND->setGeometry(Left, 6, Width, 20);
    for (int i = 0; i < 2; ++i) {
        auto* picture = new ButtonPicture(m_quarterPanel);
        picture->setObjectName(QStringLiteral("picFiscalEnd"));
        picture->setProperty("Index", i);
        // The two buttons lie at 28 and 52, each 22 high with a gap of 2.
        picture->setGeometry(Left, 28 + 24 * i, Width, 22);
        auto* caption = new QLabel(picture);
        caption->setObjectName(QStringLiteral("lblFiscalEnd"));
        caption->setGeometry(0, 0, Width, 22);
        auto radio = std::make_unique<clsGrapicCtrls>();
        radio->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
        radio->setCanvas(picture);
        // The picture keeps a plain pointer to the radio. Moving the unique_ptr into m_fiscalEnd
        // below does not move the object itself, so that pointer stays valid.
        picture->setPainter(radio.get());
        // The index is captured by value because the loop variable is gone when the click comes.
        connect(picture, &ButtonPicture::clicked, this, [this, i] { fiscalNamingChosen(i); });
        m_picFiscalEnd[static_cast<std::size_t>(i)] = picture;
        m_fiscalEnd[static_cast<std::size_t>(i)] = std::move(radio);
    }
}

// A light menu on the company window's bar picture, stretched over the bar.
void frmData::buildButtonBar()
{
    m_picInet = new LightMenuPicture(this);
    m_picInet->setObjectName(QStringLiteral("picInet"));
    m_picInet->setGeometry(BarLeft, BarTop, BarWidth, BarHeight);
    const QImage bar = ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("TRSMENU_REGULAR"));
    // Takes the single pixel column at x = 1 and stretches it to 209 by 26, so each row of the bar
    // has one even colour and only the vertical shading remains.
    m_picInet->setPicture(bar.copy(1, 0, 1, bar.height()).scaled(BarWidth, BarHeight));
    m_inet = std::make_unique<clsLightMenu>(*m_tracker);
    m_inet->Register(m_picInet);
    m_picInet->setMenu(m_inet.get());
    m_inet->add(QStringLiteral("Lock"), QStringLiteral("Lock Data"));
    m_inet->add(QStringLiteral("Web"), QStringLiteral("Internet"));
    m_inet->add(QStringLiteral("Prices"), QStringLiteral("Prices"));
    // Follows the three entries, so that the bar is drawn with all of them.
    m_inet->refresh();
    connect(m_inet.get(), &clsLightMenu::clicked, this, &frmData::iNetCtrl_click);
}

void frmData::buildButtonPanel()
{
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    // Fills the window's lower right corner: 579 - 270 = 309 pixels wide and 440 - 381 = 59 high.
    m_panel->setGeometry(ButtonPanelLeft, ButtonPanelTop, WindowWidth - ButtonPanelLeft, WindowHeight - ButtonPanelTop);
    m_panel->setOkEnabled(true);
    // Enter in the two year and quarter lists never closes the window.
    gelButtonPanel::keepEnter(*m_cboLFYE);
    gelButtonPanel::keepEnter(*m_cboLastQuarter);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmData::okClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmData::cancelClicked);
}
