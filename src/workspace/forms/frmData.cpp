#include "frmData.h"

#include "frmCompany.h"

#include "workspace/CompanySheetHost.h"

#include "study/clsTRS.h"

#include "frame/HeldEvent.h"
#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "library/DrawGridField.h"
#include "library/forms/LibraryCombos.h"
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
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>

namespace {

constexpr double TwipsPerPixel = 15;
constexpr int PanelLeft = 12;  // 180 twips
constexpr int PanelTop = 54;   // 810 twips
constexpr int PanelWidth = 555;
constexpr int PanelHeight = 307;
constexpr int FieldHeight = 315;
constexpr int PriceDateField = 13;
// The size of the tab picture, which the window takes.
constexpr int WindowWidth = 579;
constexpr int WindowHeight = 440;
// The tab captions on the picture, in pixels.
constexpr int TabLeft = 12;
constexpr int TabTop = 22;
constexpr int TabWidth = 183;
constexpr int TabHeight = 33;
constexpr int TabStep = 186;
// The Lock, Internet and Prices bar: 3135 by 390 twips at 75, 5865.
constexpr int BarLeft = 5;
constexpr int BarTop = 391;
constexpr int BarWidth = 209;
constexpr int BarHeight = 26;
constexpr int ButtonPanelLeft = 270;
constexpr int ButtonPanelTop = 381;
// The panels' face, the body of the tab picture.
constexpr draw::Colour PanelFace = draw::Rgb(240, 238, 224);

const char* const TabTags[] = {"Basic", "Annual", "Quarterly"};

int px(double twips)
{
    return static_cast<int>(twips / TwipsPerPixel);
}

// The research menu belongs to the company window; another host has none.
QMenu* researchMenuOf(CompanySheetHost* host)
{
    const auto* company = dynamic_cast<frmCompany*>(host);
    return company ? company->internetMenu() : nullptr;
}

struct ColumnDef {
    const char* header;
    std::int16_t width;
    const char* format;
    std::int16_t left;
    int key;
    std::int16_t align;
};

const ColumnDef AnnualColumns[] = {
    {"Year", 465, "####", 0, 13, 0},          {"High", 855, "##,##0.000", 510, 4, 1},
    {"Low", 855, "##,##0.000", 1410, 3, 1},   {"EPS", 825, "##,##0.00", 2310, 1, 1},
    {"Div'd", 825, "#,##0.000", 3180, 5, 1},  {"Bk Val", 825, "##,##0.00", 4050, 6, 1},
    {"Sales", 825, "###,##0.0", 4910, 0, 1},  {"Net Profit", 825, "###,##0.0", 5790, 8, 1},
    {"Tax Rate%", 495, "##0.0", 6660, 9, 1},  {"Shs Outst'g", 825, "##,##0.00", 7200, 7, 1},
};

const ColumnDef QuarterColumns[] = {
    {"Quarter", 1320, "", 0, 18, 0},         {"Sales", 825, "###,##0.0", 2280, 0, 1},
    {"EPS", 825, "##,##0.00", 3150, 1, 1},   {"PTP", 825, "##,##0.00", 4020, 2, 1},
    {"TAX $", 825, "##,##0.00", 4890, 3, 1},
};

constexpr int GridTop = 390; // twips below the headers
// The "Basic" fields stand this far right of their design places, so that the widest
// caption, "Analysts' EPS Growth Est.(%):", ends left of its field in the fonts here.
constexpr std::int16_t BasicLeftOffset = 150;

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
    for (const QString& word : label->text().split(QLatin1Char(' ')))
        widest = std::max(widest, metrics.horizontalAdvance(word) + 2);
    const int column = px(c.width);
    const int width = std::max(column, widest);
    const int columnLeft = px(c.left) + 12;
    const bool overhangs = width > column;
    const Qt::Alignment across = overhangs || c.align != 1 ? Qt::AlignLeft : Qt::AlignRight;
    label->setAlignment(across | Qt::AlignBottom);
    label->setGeometry(overhangs ? columnLeft + 1 : columnLeft, top - 8, width, 30);
    return label;
}

std::vector<std::int32_t> itemIds(const QComboBox& combo)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < combo.count(); ++i)
        ids.push_back(combo.itemData(i).toInt());
    return ids;
}

} // namespace

frmData::frmData(QWidget* parent)
    : QDialog(parent), m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? m_ownTracker.get() : MouseTracker())
{
    setObjectName(QStringLiteral("frmData"));
    buildWindow();
}

frmData::~frmData()
{
    // The dialog is hidden only in QDialog's destructor, where a box losing the focus
    // would still call the slots of this window, already gone by then.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    m_panel->terminate();
    m_picCanvas->setMap(nullptr);
    m_tabMap->terminate();
    m_picInet->setMenu(nullptr);
    m_inet->terminate();
    for (std::size_t i = 0; i < m_fiscalEnd.size(); ++i) {
        m_picFiscalEnd[i]->setPainter(nullptr);
        m_fiscalEnd[i]->terminate();
    }
    if (m_registered)
        DecrementOpenWindowCount();
}

bool frmData::fiscalEndChosen(int i) const
{
    return m_fiscalEnd.at(static_cast<std::size_t>(i))->Value();
}

ButtonPicture& frmData::cancelButton() const
{
    return m_panel->picCancel();
}

QWidget& frmData::buttonBar() const
{
    return *m_picInet;
}

QWidget& frmData::tabPicture() const
{
    return *m_picCanvas;
}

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
    m_picCanvas->setMap(m_tabMap.get());
    m_tabMap->loadPicture(QStringLiteral("GIF"), QStringLiteral("Data"), clsGraphicRegionManager::NormalPicture);
    m_tabMap->loadPicture(QStringLiteral("GIF"), QStringLiteral("Data_Over"), clsGraphicRegionManager::OverPicture);
    for (const std::int32_t state : {clsGraphicRegionManager::PressedPicture, clsGraphicRegionManager::DisabledPicture})
        m_tabMap->loadPicture(QStringLiteral("GIF"), QStringLiteral("Data_Down"), state);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(m_picCanvas);
        label->setObjectName(QStringLiteral("lblTabs"));
        label->setProperty("Index", i);
        label->setProperty("Tag", QString::fromLatin1(TabTags[i]));
        label->setGeometry(TabLeft + i * TabStep, TabTop, TabWidth, TabHeight);
        m_tabMap->registerManagedReqionByLabel(WidgetRegionLabel(*label, *m_picCanvas));
    }
    m_tabMap->refresh();
    connect(m_picCanvas, &OwnerDrawnPicture::clicked, this, &frmData::tabClicked);
}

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
    m_basicPanel->installEventFilter(this);
    m_basicPanel->setMouseTracking(true);
    m_txtEntryR = new QLineEdit(m_basicPanel);
    m_txtEntryR->setObjectName(QStringLiteral("txtEntryR"));
    m_txtEntryR->setAlignment(Qt::AlignRight);
    m_txtEntryL = new QLineEdit(m_basicPanel);
    m_txtEntryL->setObjectName(QStringLiteral("txtEntryL"));
    for (QLineEdit* box : {m_txtEntryR, m_txtEntryL}) {
        box->setFrame(false);
        box->setFixedHeight(px(FieldHeight) - 4);
        box->hide();
        box->installEventFilter(this);
    }
    // Every change is filtered, the grid's own fills included, so that the filter knows the
    // text to go back to.
    connect(m_txtEntryR, &QLineEdit::textChanged, this, [this] {
        if (m_ffGrid && m_ffGrid->TextChange())
            m_txtEntryR->setCursorPosition(static_cast<int>(m_txtEntryR->text().size()));
    });
    m_entryR = std::make_unique<LineEditEntry>(*m_txtEntryR);
    m_entryL = std::make_unique<LineEditEntry>(*m_txtEntryL);
    m_cboExchange = new QComboBox(m_basicPanel);
    m_cboExchange->setObjectName(QStringLiteral("cboExchange"));
    m_cboSource = new QComboBox(m_basicPanel);
    m_cboSource->setObjectName(QStringLiteral("cboSource"));
    m_cboYearEndMonth = new QComboBox(m_basicPanel);
    m_cboYearEndMonth->setObjectName(QStringLiteral("cboYearEndMonth"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        m_cboYearEndMonth->addItem(english.standaloneMonthName(month));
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

void frmData::buildAnnualPanel()
{
    m_annualPanel = new QWidget(this);
    m_annualPanel->setObjectName(QStringLiteral("picTab2"));
    m_annualPanel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    m_annualPanel->setAutoFillBackground(true);
    m_annualPanel->setPalette(QPalette(draw::ToQColor(PanelFace)));
    auto* caption = new QLabel(QStringLiteral("Last Full Fiscal Year:"), m_annualPanel);
    caption->setGeometry(12, 6, 140, 22);
    m_cboLFYE = new QComboBox(m_annualPanel);
    m_cboLFYE->setObjectName(QStringLiteral("cboLFYE"));
    m_cboLFYE->setGeometry(156, 4, 80, 24);
    connect(m_cboLFYE, qOverload<int>(&QComboBox::activated), this, &frmData::fiscalYearChosen);
    for (const ColumnDef& c : AnnualColumns)
        header(*m_annualPanel, c, 34);
    m_picAnnual = new forms::PictureBox(m_annualPanel);
    m_picAnnual->setObjectName(QStringLiteral("picAnnual"));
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
    for (const ColumnDef& c : QuarterColumns)
        m_quarterHeaders << header(*m_quarterPanel, c, 34);
    buildFiscalNaming();
    m_picQuarter = new forms::PictureBox(m_quarterPanel);
    m_picQuarter->setObjectName(QStringLiteral("picQuarter"));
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
    constexpr int Width = PanelWidth - Left - 4;
    m_lblFYEND = new QLabel(m_quarterPanel);
    m_lblFYEND->setObjectName(QStringLiteral("lblFYEND"));
    m_lblFYEND->setGeometry(Left, 6, Width, 20);
    for (int i = 0; i < 2; ++i) {
        auto* picture = new ButtonPicture(m_quarterPanel);
        picture->setObjectName(QStringLiteral("picFiscalEnd"));
        picture->setProperty("Index", i);
        picture->setGeometry(Left, 28 + 24 * i, Width, 22);
        auto* caption = new QLabel(picture);
        caption->setObjectName(QStringLiteral("lblFiscalEnd"));
        caption->setGeometry(0, 0, Width, 22);
        auto radio = std::make_unique<clsGrapicCtrls>();
        radio->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
        radio->setCanvas(picture);
        picture->setPainter(radio.get());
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
    m_picInet->setPicture(bar.copy(1, 0, 1, bar.height()).scaled(BarWidth, BarHeight));
    m_inet = std::make_unique<clsLightMenu>(*m_tracker);
    m_inet->Register(m_picInet);
    m_picInet->setMenu(m_inet.get());
    m_inet->add(QStringLiteral("Lock"), QStringLiteral("Lock Data"));
    m_inet->add(QStringLiteral("Web"), QStringLiteral("Internet"));
    m_inet->add(QStringLiteral("Prices"), QStringLiteral("Prices"));
    m_inet->refresh();
    connect(m_inet.get(), &clsLightMenu::clicked, this, &frmData::iNetCtrl_click);
}

void frmData::buildButtonPanel()
{
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(ButtonPanelLeft, ButtonPanelTop, WindowWidth - ButtonPanelLeft, WindowHeight - ButtonPanelTop);
    m_panel->setOkEnabled(true);
    // Enter in the two year and quarter lists never closes the window.
    gelButtonPanel::keepEnter(*m_cboLFYE);
    gelButtonPanel::keepEnter(*m_cboLastQuarter);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmData::okClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmData::cancelClicked);
}

void frmData::iNetCtrl_click(const QString& key)
{
    if (key.compare(QStringLiteral("Lock"), Qt::CaseInsensitive) == 0)
        lockClicked();
    else if (key.compare(QStringLiteral("Web"), Qt::CaseInsensitive) == 0)
        webClicked();
    else if (key.compare(QStringLiteral("Prices"), Qt::CaseInsensitive) == 0)
        pricesClicked();
}

void frmData::parmameters(clsCollector& bag)
{
    m_bag = &bag;
    m_trs = std::dynamic_pointer_cast<clsTRS>(bag.item(QStringLiteral("trs")).object());
    if (!m_trs)
        throw rt::Error(5, QStringLiteral("Invalid procedure call or argument"));
    if (!bag.keyIsMissing(QStringLiteral("Parentform"))) {
        if (auto ref = std::dynamic_pointer_cast<CompanyWindowRef>(bag.item(QStringLiteral("Parentform")).object()))
            m_parentForm = ref->window;
    }
    m_panel->setCancelvisible(!m_parentForm);
    m_picInet->setVisible(m_parentForm != nullptr);
    m_inet->setEnabled(QStringLiteral("Web"), researchMenuOf(m_parentForm) != nullptr);
    m_quarterColumns = RovaEntryCount == 5 ? 5 : 3;
    m_model = std::make_unique<DataEntryModel>(*m_trs);
    m_model->nameChanged = [this](const QString& name) { setWindowTitle(name); };
    m_model->redrawField = [this](std::int16_t id) {
        if (m_ffGrid && m_built[0]) {
            m_ffGrid->DrawDataField(m_ffGrid->GetFieldNumFromId(id));
            m_basicPanel->update();
        }
    };
    RegisterFormLoad(*this);
    m_registered = true;
    subscribeUrlUpdates();
    CenterForm(*this);
    setWindowTitle(QStringLiteral("Data for: ") + m_trs->Name);
    createGrids();
    applyLockDisplay();
}

void frmData::subscribeUrlUpdates()
{
    if (!EventMgr())
        return;
    try {
        m_urlEvent = std::make_unique<HeldEvent>(QStringLiteral("URLUpdateEvent"));
        m_urlReports = m_urlEvent->event().notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) { urlUpdateEvent_notification(tag, parameter); });
    } catch (const rt::Error&) {
        m_urlEvent.reset();
    }
}

void frmData::urlUpdateEvent_notification(const QString&, const rt::Variant&)
{
    if (!m_ffGrid || !m_built[0])
        return;
    m_ffGrid->DrawDataField(m_ffGrid->GetFieldNumFromId(27));
    m_ffGrid->RestoreOriginalValue();
    m_basicPanel->update();
}

void frmData::createGrids()
{
    m_ffGrid = std::make_unique<clsFFGrid>();
    m_annualGrid = std::make_unique<clsDataGrid>();
    m_quarterGrid = std::make_unique<clsDataGrid>();
    const bool locked = m_model->locked();
    m_ffGrid->setInActive(locked);
    m_annualGrid->setInActive(locked);
    m_quarterGrid->setInActive(locked);
    m_built = {};
}

void frmData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_tab == 0 && m_model)
        showTab(Basic);
}

void frmData::showTab(int tab)
{
    if (!m_model)
        return;
    Accepttext();
    const bool locked = m_model->locked();
    m_basicPanel->hide();
    m_annualPanel->hide();
    m_quarterPanel->hide();
    if (tab == Basic) {
        if (!m_built[0])
            layoutBasic();
        m_basicPanel->show();
        m_basicPanel->raise();
        m_tab = tab;
        m_ffGrid->setdataEntry();
    } else if (tab == Quarterly) {
        fillLastQuarters();
        m_cboLastQuarter->setEnabled(!locked);
        m_txtEntry->setParent(m_picQuarter);
        layoutQuarterly();
        m_quarterPanel->show();
        m_quarterPanel->raise();
        m_tab = tab;
        m_quarterGrid->setdataEntry();
    } else {
        fillFiscalYears();
        m_cboLFYE->setEnabled(!locked);
        m_txtEntry->setParent(m_picAnnual);
        layoutAnnual();
        m_annualPanel->show();
        m_annualPanel->raise();
        m_tab = Annual;
        m_annualGrid->setdataEntry();
    }
    for (int i = 0; i < 3; ++i)
        m_tabMap->setRegionEnable(i, i + 1 != m_tab);
    const std::int32_t helpContexts[] = {1004, 1003, 1005};
    setProperty(gelButtonPanel::HelpContextProperty, helpContexts[m_tab - 1]);
    applyLockDisplay();
    repaintPanels();
}

void frmData::layoutBasic()
{
    draw::Canvas& canvas = m_basicPanel->canvas();
    canvas.setBackColor(PanelFace);
    canvas.cls();
    try {
        m_cboExchange->clear();
        FillExchangeCombo(*m_cboExchange);
        m_cboSource->clear();
        FillDataSourceCombo(*m_cboSource);
    } catch (const rt::Error&) {
        // Without a library the lists stay empty.
    }
    m_model->setExchangeIds(itemIds(*m_cboExchange));
    m_model->setSourceIds(itemIds(*m_cboSource));
    const bool locked = m_model->locked();
    for (QComboBox* combo : {m_cboExchange, m_cboSource, m_cboYearEndMonth})
        combo->setEnabled(!locked);
    m_ffGrid->RegisterGrid(*m_model, canvas, static_cast<std::int16_t>(BasicFields().size()), *m_entryR, *m_entryL,
                           DrawGridField);
    for (const BasicField& f : BasicFields()) {
        EntryCombo* combo = nullptr;
        if (f.combo)
            combo = f.id == 4 ? static_cast<EntryCombo*>(m_exchangeEntry.get())
                              : f.id == 5 ? static_cast<EntryCombo*>(m_sourceEntry.get()) : m_monthEntry.get();
        const std::int16_t status = f.status == EntryStatus::DisplayOnly ? f.status
                                    : locked                            ? EntryStatus::Locked
                                                                        : f.status;
        m_ffGrid->RegisterFields(f.id, QString::fromLatin1(f.caption), status, f.top,
                                 static_cast<std::int16_t>(f.left + BasicLeftOffset), f.width, FieldHeight,
                                 QString::fromLatin1(f.format), f.justify, f.combo ? 1 : 0, combo);
    }
    m_ffGrid->DrawAllFields();
    m_txtEstTax->setText(rt::Format(rt::Variant(m_trs->EstTaxRate), QStringLiteral("##,##0.0")));
    m_built[0] = true;
}

void frmData::layoutAnnual()
{
    draw::Canvas& canvas = m_picAnnual->canvas();
    canvas.setBackColor(PanelFace);
    canvas.cls();
    if (!m_built[1]) {
        m_annualGrid->RegisterGrid(DataEntryModel::AnnualGrid, *m_model, canvas, *m_entry, 10, 10, DrawGridField);
        std::int16_t col = 1;
        for (const ColumnDef& c : AnnualColumns) {
            const bool label = col == 1;
            m_annualGrid->SetFldDef(col, c.width, QString::fromLatin1(c.format), c.left, rt::Variant(c.key),
                                    label ? 0 : 1, label ? 0 : 10, c.align);
            if (!label) {
                m_annualGrid->SetStatus(col, 6, 10, EntryStatus::Required);
                if (m_model->locked())
                    m_annualGrid->SetStatus(col, 1, 10, EntryStatus::Locked);
            }
            ++col;
        }
        m_built[1] = true;
    }
    m_annualGrid->DrawAllFields();
}

void frmData::layoutQuarterly()
{
    draw::Canvas& canvas = m_picQuarter->canvas();
    canvas.setBackColor(PanelFace);
    canvas.cls();
    if (!m_built[2]) {
        m_quarterGrid->RegisterGrid(DataEntryModel::QuarterlyGrid, *m_model, canvas, *m_entry,
                                    static_cast<std::int16_t>(m_quarterColumns), 5, DrawGridField);
        for (std::int16_t col = 1; col <= m_quarterColumns; ++col) {
            const ColumnDef& c = QuarterColumns[col - 1];
            const bool label = col == 1;
            m_quarterGrid->SetFldDef(col, c.width, QString::fromLatin1(c.format), c.left, rt::Variant(c.key),
                                     label ? 0 : 1, label ? 0 : 5, c.align);
        }
        m_quarterGrid->SetStatus(2, 1, 1, EntryStatus::Required);
        m_quarterGrid->SetStatus(2, 5, 5, EntryStatus::Required);
        m_quarterGrid->SetStatus(3, 1, 5, EntryStatus::Required);
        if (m_model->locked())
            for (std::int16_t col = 2; col <= m_quarterColumns; ++col)
                m_quarterGrid->SetStatus(col, 1, 5, EntryStatus::Locked);
        for (int i = 3; i < m_quarterHeaders.size(); ++i)
            m_quarterHeaders[i]->setVisible(m_quarterColumns == 5);
        m_built[2] = true;
    }
    m_quarterGrid->DrawAllFields();
}

void frmData::fillFiscalYears()
{
    const QSignalBlocker quiet(m_cboLFYE);
    m_cboLFYE->clear();
    for (std::int16_t year : m_model->fiscalYearChoices())
        m_cboLFYE->addItem(QString::number(year), year);
    m_cboLFYE->setCurrentIndex(1);
}

void frmData::fiscalYearChosen(int index)
{
    const auto chosen = static_cast<std::int16_t>(m_cboLFYE->itemData(index).toInt());
    if (chosen == m_trs->LastFiscalYearofData())
        return;
    if (m_model->fiscalYearChangeNeedsQuestion() &&
        ShowMessage(m_model->fiscalYearQuestion(chosen), MessageButtons::YesNo, MessageIcon::None,
                    QStringLiteral("Make Sure!")) != MessageAnswer::Yes) {
        m_cboLFYE->setCurrentIndex(1);
        return;
    }
    m_model->changeLastFiscalYear(chosen);
    fillFiscalYears();
    layoutAnnual();
    m_annualGrid->SetActiveCell(2, 10);
    repaintPanels();
}

void frmData::fillLastQuarters()
{
    const QSignalBlocker quiet(m_cboLastQuarter);
    m_cboLastQuarter->clear();
    for (const DataEntryModel::QuarterChoice& choice : m_model->quarterChoices())
        m_cboLastQuarter->addItem(choice.caption, choice.itemData);
    m_cboLastQuarter->setCurrentIndex(m_cboLastQuarter->count() > 2 ? 2 : -1);
    showFiscalNaming();
}

void frmData::showFiscalNaming()
{
    const DataEntryModel::FiscalNaming naming = m_model->fiscalNaming();
    m_lblFYEND->setVisible(naming.shown);
    m_lblFYEND->setText(naming.caption);
    const QString captions[] = {naming.choice0, naming.choice1};
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<std::size_t>(i);
        clsGrapicCtrls& radio = *m_fiscalEnd[at];
        m_picFiscalEnd[at]->setVisible(naming.shown);
        m_picFiscalEnd[at]->setEnabled(!m_model->locked());
        radio.setCaption(captions[i]);
        radio.setValue(naming.selected == i);
        radio.setEnabled(!m_model->locked());
        radio.show();
    }
}

void frmData::fiscalNamingChosen(int choice)
{
    if (m_model->chooseFiscalNaming(choice)) {
        fillLastQuarters();
        layoutQuarterly();
        repaintPanels();
    }
    showFiscalNaming();
}

void frmData::lastQuarterChosen(int index)
{
    if (index == 2 || index < 0)
        return;
    m_model->changeLastQuarter(m_cboLastQuarter->itemData(index).toInt());
    fillLastQuarters();
    layoutQuarterly();
    m_quarterGrid->SetActiveCell(2, 5);
    repaintPanels();
}

void frmData::estTaxLeft()
{
    if (!m_model || m_model->locked())
        return;
    const QString text = m_txtEstTax->text();
    if (m_model->setEstTax(text))
        m_txtEstTax->setText(rt::Format(rt::Variant(m_trs->EstTaxRate), QStringLiteral("##,##0.0")));
}

void frmData::Accepttext()
{
    if (!m_model)
        return;
    if (m_tab == Basic && m_ffGrid)
        m_ffGrid->Accepttext();
    else if (m_tab == Annual && m_annualGrid)
        m_annualGrid->Accepttext();
    else if (m_tab == Quarterly && m_quarterGrid)
        m_quarterGrid->Accepttext();
    repaintPanels();
}

void frmData::applyLockDisplay()
{
    const bool locked = m_model && m_model->locked();
    m_inet->setCaption(QStringLiteral("Lock"), locked ? QStringLiteral("Unlock Data") : QStringLiteral("Lock Data"));
    m_inet->setVisible(QStringLiteral("Prices"), !locked);
    m_inet->refresh();
    if (locked) {
        m_txtEntry->hide();
        m_txtEntryL->hide();
        m_txtEntryR->hide();
    }
    m_txtEstTax->setEnabled(!locked);
}

void frmData::lockClicked()
{
    const bool lockNow = !m_model->locked();
    if (lockNow)
        Accepttext();
    m_model->SetFFGData(28, rt::Variant(lockNow));
    createGrids();
    applyLockDisplay();
    const int tab = m_tab;
    m_tab = 0;
    layoutBasic();
    showTab(tab == 0 ? Basic : tab);
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(rt::Variant(QStringLiteral("DataLocking")), QString::number(m_trs->companyID));
}

void frmData::pricesClicked()
{
    if (!m_trs->UpdatePrice())
        return;
    for (const int id : {14, 15, 12, 13})
        if (m_model->redrawField)
            m_model->redrawField(static_cast<std::int16_t>(id));
    if (m_ffGrid && m_built[0]) {
        const std::int16_t active = m_ffGrid->ActiveFieldId();
        if (active >= 12 && active <= 15)
            m_ffGrid->RestoreOriginalValue();
    }
    m_model->priceUpdated();
}

// The company window's own research menu, under the button; its items act in the
// company window.
void frmData::webClicked()
{
    if (QMenu* menu = researchMenuOf(m_parentForm)) {
        const LightMenuButton& web = m_inet->button(2);
        menu->popup(m_picInet->mapToGlobal(QPoint(web.left, m_picInet->height())));
    }
}

void frmData::runOkSteps()
{
    Accepttext();
    if (m_parentForm)
        m_model->applyTo(*m_parentForm);
    if (m_bag)
        m_bag->item(QStringLiteral("result"), rt::Variant(true));
}

void frmData::okClicked()
{
    runOkSteps();
    m_closing = true;
    accept();
}

void frmData::cancelClicked()
{
    if (m_bag)
        m_bag->item(QStringLiteral("result"), rt::Variant(false));
    m_closing = true;
    reject();
}

void frmData::closeEvent(QCloseEvent* event)
{
    if (m_closing || !m_model) {
        QDialog::closeEvent(event);
        return;
    }
    if (m_parentForm) {
        // The edits are in the study already: the company window must know of them.
        runOkSteps();
    } else {
        Accepttext();
        if (m_model->dirty() &&
            ShowMessage(QStringLiteral("Discard the data entered for this new company?"), MessageButtons::YesNo,
                        MessageIcon::Question, QStringLiteral("New Company")) != MessageAnswer::Yes) {
            event->ignore();
            return;
        }
        if (m_bag)
            m_bag->item(QStringLiteral("result"), rt::Variant(false));
    }
    m_closing = true;
    QDialog::closeEvent(event);
}

void frmData::repaintPanels()
{
    m_basicPanel->update();
    m_picAnnual->update();
    m_picQuarter->update();
}

bool frmData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && keyPressed(watched, static_cast<const QKeyEvent&>(*event)))
        return true;
    if (event->type() == QEvent::FocusIn && m_ffGrid && m_built[0]) {
        const QVariant field = watched->property("fieldId");
        if (field.isValid())
            m_ffGrid->GotFocusCombo(static_cast<std::int16_t>(field.toInt()));
    }
    if (mouseOnPanel(watched, event))
        return false;
    return QDialog::eventFilter(watched, event);
}

bool frmData::mouseOnPanel(QObject* watched, QEvent* event)
{
    const bool basic = watched == m_basicPanel;
    clsDataGrid* table = watched == m_picAnnual ? m_annualGrid.get() : watched == m_picQuarter ? m_quarterGrid.get()
                                                                                                : nullptr;
    if (!basic && !table)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    const QPointF at = static_cast<QMouseEvent*>(event)->position() * TwipsPerPixel;
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::MouseButtonPress) {
        basic ? m_ffGrid->mousedown(at.x(), at.y()) : table->mousedown(at.x(), at.y());
    } else if (type == QEvent::MouseButtonRelease) {
        basic ? m_ffGrid->mouseup(at.x(), at.y()) : table->mouseup(at.x(), at.y());
        basic ? m_ffGrid->click() : table->click();
        repaintPanels();
    } else {
        const bool ibeam = basic ? m_ffGrid->mousemove(at.x(), at.y()) : table->mousemove(at.x(), at.y());
        widget->setCursor(ibeam ? Qt::IBeamCursor : Qt::ArrowCursor);
    }
    return true;
}

bool frmData::keyPressed(QObject* watched, const QKeyEvent& key)
{
    if (!m_model)
        return false;
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const int code = key.key();
    const bool tab = code == Qt::Key_Tab || code == Qt::Key_Backtab;
    const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
    if (watched == m_txtEstTax) {
        if (tab || enter) {
            estTaxLeft();
            m_txtEntry->setFocus();
            m_txtEntry->selectAll();
            if (enter && !shift)
                m_annualGrid->ReturnPressed(false);
            repaintPanels();
            return true;
        }
        return false;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, as a click on their captions does.
    if (tab && (key.modifiers() & Qt::ControlModifier)) {
        const int step = shift || code == Qt::Key_Backtab ? 2 : 1;
        showTab((m_tab - 1 + step) % 3 + 1);
        return true;
    }
    if (watched == m_txtEntryR && m_tab == Basic && m_ffGrid->ActiveFieldId() == PriceDateField && priceDateKey(key))
        return true;
    if (code == Qt::Key_Z && (key.modifiers() & Qt::ControlModifier)) {
        if (m_tab == Basic)
            m_ffGrid->RestoreOriginalValue();
        else
            (m_tab == Annual ? m_annualGrid : m_quarterGrid)->RestoreOriginalValue();
        repaintPanels();
        return true;
    }
    if (!tab && !enter)
        return false;
    if (m_tab == Basic) {
        m_ffGrid->TabPressed(shift || code == Qt::Key_Backtab);
    } else if (m_tab == Annual) {
        const clsDataGrid::Cell cell = m_annualGrid->activeCell();
        if (enter && !shift && cell.col == 9 && cell.row == 10) {
            m_annualGrid->Accepttext();
            m_txtEstTax->setFocus();
            m_txtEstTax->selectAll();
        } else if (tab) {
            m_annualGrid->TabPressed(shift || code == Qt::Key_Backtab);
        } else {
            m_annualGrid->ReturnPressed(shift);
        }
    } else {
        tab ? m_quarterGrid->TabPressed(shift || code == Qt::Key_Backtab) : m_quarterGrid->ReturnPressed(shift);
    }
    repaintPanels();
    return true;
}

bool frmData::priceDateKey(const QKeyEvent& key)
{
    const int code = key.key();
    if (code != Qt::Key_Up && code != Qt::Key_Down && code != Qt::Key_PageUp && code != Qt::Key_PageDown &&
        code != Qt::Key_Home)
        return false;
    QDate date;
    if (code == Qt::Key_Home) {
        date = QDate::currentDate();
    } else {
        date = QDate::fromString(m_txtEntryR->text(), QStringLiteral("MM/dd/yyyy"));
        if (!date.isValid())
            return true;
        if (code == Qt::Key_Up || code == Qt::Key_Down)
            date = date.addDays(code == Qt::Key_Up ? 1 : -1);
        else
            date = date.addMonths(code == Qt::Key_PageUp ? 1 : -1);
    }
    m_txtEntryR->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
    return true;
}

void ShowDataEntryWindow(clsCollector& bag)
{
    frmData window;
    try {
        window.parmameters(bag);
    } catch (const rt::Error&) {
        // A bag without a study: nothing to enter, and no "result" is a cancel.
        return;
    }
    window.exec();
}
