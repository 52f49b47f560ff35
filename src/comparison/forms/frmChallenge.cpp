/*
 * Builds the window that sets a holding beside its challenger and fills it from a shared collector
 * of inputs. The constructor creates the widgets, counts the window as open and joins the main
 * window; parameters() then loads both sides into m_challenge, computes the switch, writes the
 * labels and has m_sheets draw the table and the graph. Since the drawing reads m_challenge and
 * the explanation label, both must be filled first. Unloading cuts the ties to toolbar, collector
 * and main window while the widgets still exist.
 */
#include "frmChallenge.h"

#include "ChallengeMenus.h"

#include "shell/forms/ShellPictures.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "ui/ResToPicture.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/LightMenuPicture.h"
#include "ui/forms/gelButtonPanel.h"
#include "ui/forms/WindowListMenu.h"

#include "platform/db/Database.h"
#include "platform/draw/Fonts.h"
#include "platform/db/Snapshot.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMenuBar>

#include <cmath>

namespace {

// Places in twips, as the window was designed.
constexpr double WindowWidth = 11100;
// Table and side panel stand next to each other: 6675 + 4215 = 10890 twips of the 11100 in
// WindowWidth, so widening one sheet by more than 210 means widening the window too.
constexpr double TableWidth = 6675;
constexpr double SideWidth = 4215;
constexpr double SheetHeight = 6135;
constexpr double GraphWidth = 4095;
constexpr double GraphHeight = 3255;
constexpr double ExplainHeight = 1635;
constexpr double PanelHeight = 1185;
constexpr double HeightAllowance = 60;
constexpr int NameCharacters = 12;

const QColor SheetBackground(240, 238, 224);
const QColor ChallengerBlue(0, 0, 255);

// The key is what a click hands to toolbarCtrl_click, which compares it letter by letter; the
// caption is display text and may differ, as "List" and "Company List" do.
struct ToolButton {
    const char* key;
    const char* caption;
    const char* tip;
};

constexpr std::array<ToolButton, 4> ToolButtons = {{
    {"Parameters", "Parameters", "Adjust challenge parameters"},
    {"List", "Company List", "Reselect challenger"},
    {"Print", "Print", "Print the challenge"},
    {"Help", "Help", "Access the help system for help on the Challenger"},
}};

// Rounds to the nearest pixel. At 15 twips per pixel, 11100 gives 740 and 6135 gives 409.
int px(double twips)
{
    return static_cast<int>(std::lround(twips / ScreenTwipsPerPixel()));
}

// The parent owns the label. Vertical centring is added to whatever alignment is passed, so a
// label that should start at the top has to set its alignment again afterwards, as lblExplain
// does.
QLabel* newLabel(QWidget* parent, const QString& name, const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void paintSheetBackground(forms::PictureBox& picture)
{
    picture.canvas().setBackColor(draw::Rgb(SheetBackground.red(), SheetBackground.green(), SheetBackground.blue()));
}

} // namespace

// m_ownTracker is filled just when there is no shared tracker. It is declared before m_toolbarCtrl
// in the class, so it exists when the toolbar menu takes its reference and is destroyed after that
// menu; swapping the two members would break both.
frmChallenge::frmChallenge(QWidget* parent)
    : DocumentWindow(parent), m_ownTracker(MouseTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_toolbarCtrl(std::make_unique<clsLightMenu>(m_ownTracker ? *m_ownTracker : *MouseTracker()))
{
    setObjectName(QStringLiteral("frmChallenge"));
    setProperty(gelButtonPanel::HelpContextProperty, HelpContextID);
    buildWindow();
    m_loaded = true;
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    // Remembers that this window was counted, so that unloadSteps takes it off the count again.
    m_counted = true;
    joinMainWindow();
    // Key preview: Enter in any control moves on as Tab does.
    qApp->installEventFilter(this);
}

// The unload has to happen here and not be left to a base destructor: by then the override of
// unloadSteps could no longer be reached and the members it uses would be gone. The filter and the
// menu connection go first, so no event or menu signal arrives during the teardown.
// CheckOpenWindows comes last because it should see the count after unloadSteps has lowered it.
frmChallenge::~frmChallenge()
{
    qApp->removeEventFilter(this);
    m_menus->disconnect(this);
    unloadIfLoaded();
    if (m_counted)
        CheckOpenWindows();
}

// The order matters: layOut reads the heights of menu bar and toolbar and the sizes of the sheets,
// and clearSideLabels needs the labels made by buildSidePanel.
void frmChallenge::buildWindow()
{
    m_menus = new ChallengeMenus(*this);
    connect(m_menus, &ChallengeMenus::triggered, this, &frmChallenge::menuItemClicked);
    buildToolBar();
    for (int i = 0; i < 2; ++i) {
        auto* sheet = new forms::PictureBox(this);
        sheet->setObjectName(QStringLiteral("Sheet_%1").arg(i));
        sheet->resize(px(i == 0 ? TableWidth : SideWidth), px(SheetHeight));
        paintSheetBackground(*sheet);
        m_sheet[static_cast<std::size_t>(i)] = sheet;
    }
    buildSidePanel();
    buildButtonPanel();
    layOut();
    for (int side = 0; side < 2; ++side)
        clearSideLabels(side);
}

void frmChallenge::buildToolBar()
{
    m_toolbar = new LightMenuPicture(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    RegisterShellPictures();
    // At least one pixel high, so a background picture without height does not lead to an empty
    // strip.
    const int stripHeight = std::max(1, ResDataToPicture(QStringLiteral("GIF"), QStringLiteral("MenuBackground")).height());
    m_toolbar->resize(px(WindowWidth), stripHeight);
    m_toolbar->setPicture(MenuBackgroundPicture(m_toolbar->size()));
    m_toolbarCtrl->Register(m_toolbar);
    m_toolbar->setMenu(m_toolbarCtrl.get());
    for (const ToolButton& button : ToolButtons) {
        const QString key = QString::fromLatin1(button.key);
        m_toolbarCtrl->add(key, QString::fromLatin1(button.caption));
        m_toolbarCtrl->setToolTipText(key, QString::fromLatin1(button.tip));
    }
    connect(m_toolbarCtrl.get(), &clsLightMenu::clicked, this, &frmChallenge::toolbarCtrl_click);
}

void frmChallenge::buildSidePanel()
{
    forms::PictureBox* panel = m_sheet[1];
    QFont plain(draw::ResolveFontFamily(QStringLiteral("MS Sans Serif")));
    plain.setPointSizeF(8.25);
    panel->setFont(plain);
    const std::array<const char*, 4> captions{"Ticker:", "Company:", "Start Invest.:", "Total Return:"};
    // These numbers go into the object names and nothing else; m_lblData is filled by line, so
    // "Ticker:" is lblData_10 but sits at position 0.
    const std::array<int, 4> indices{10, 11, 8, 9};
    QFont bold(draw::ResolveFontFamily(QStringLiteral("Arial")));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    constexpr int lineTop = 6;
    // Lines start at 6, 24, 42 and 60 pixels, each 17 high with one pixel free below it.
    constexpr int lineStep = 18;
    constexpr int lineHeight = 17;
    for (std::size_t line = 0; line < captions.size(); ++line) {
        QLabel* label = newLabel(panel, QStringLiteral("lblData_%1").arg(indices[line]), Qt::black, Qt::AlignRight);
        label->setText(QString::fromLatin1(captions[line]));
        label->setFont(bold);
        label->setGeometry(2, lineTop + static_cast<int>(line) * lineStep, 84, lineHeight);
        m_lblData[line] = label;
    }
    for (int side = 0; side < 2; ++side) {
        const auto s = static_cast<std::size_t>(side);
        const QColor colour = side == 0 ? QColor(Qt::black) : ChallengerBlue;
        // The columns start at 92 and 186; with labels 90 wide, four pixels stay free between
        // holding and challenger.
        const int x = 92 + side * 94;
        const auto place = [&](QWidget* widget, int line, int width) {
            widget->setGeometry(x, lineTop + line * lineStep, width, lineHeight);
        };
        m_lblTicker[s] = newLabel(panel, QStringLiteral("lblTicker_%1").arg(side), colour);
        place(m_lblTicker[s], 0, 90);
        m_lblName[s] = newLabel(panel, QStringLiteral("lblName_%1").arg(side), colour);
        place(m_lblName[s], 1, 90);
        m_lblStartInvest[s] = newLabel(panel, QStringLiteral("lblStartInvest_%1").arg(side), colour);
        place(m_lblStartInvest[s], 2, 90);
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("txtTotRet_%1").arg(side));
        box->setFrame(false);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, colour);
        palette.setColor(QPalette::Base, SheetBackground);
        box->setPalette(palette);
        place(box, 3, 50);
        // Lets eventFilter notice when the focus enters or leaves the box, which is how an edited
        // return gets into the computation.
        box->installEventFilter(this);
        m_txtTotRet[s] = box;
        m_lblPerc[s] = newLabel(panel, QStringLiteral("lblPerc_%1").arg(side), colour);
        m_lblPerc[s]->setText(QStringLiteral("%"));
        m_lblPerc[s]->setGeometry(x + 52, lineTop + 3 * lineStep, 14, lineHeight);
    }
    m_picGraph = new forms::PictureBox(panel);
    m_picGraph->setObjectName(QStringLiteral("picGraph"));
    // Just under the four text lines: 6 + 4 * 18 + 4 = 82 pixels from the top of the panel.
    m_picGraph->setGeometry(4, lineTop + 4 * lineStep + 4, px(GraphWidth), px(GraphHeight));
    paintSheetBackground(*m_picGraph);
    m_lblExplain = newLabel(panel, QStringLiteral("lblExplain"), Qt::black);
    m_lblExplain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblExplain->setWordWrap(true);
    m_lblExplain->setGeometry(4, m_picGraph->geometry().bottom() + 4, px(GraphWidth), px(ExplainHeight));
}

void frmChallenge::buildButtonPanel()
{
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setCancelText(QStringLiteral("Close"));
    connect(m_panel, &gelButtonPanel::CancelClicked, this, [this] { unload(); });
    // The panel would ask the main window for its topic: this window names its own.
    connect(m_panel, &gelButtonPanel::HelpClicked, this, [](bool& cancel) {
        cancel = true;
        ShowHelpContext(HelpContextID);
    });
}

// The menu bar, the tool bar, both sheets side by side under it, the button panel.
void frmChallenge::layOut()
{
    const int width = px(WindowWidth);
    const int menuHeight = menuBar()->sizeHint().height();
    menuBar()->setGeometry(0, 0, width, menuHeight);
    m_toolbar->setGeometry(0, menuHeight, width, m_toolbar->height());
    const int top = menuHeight + m_toolbar->height();
    m_sheet[0]->move(0, top);
    m_sheet[1]->move(m_sheet[0]->width(), top);
    m_panel->setGeometry(0, top + m_sheet[0]->height(), width, px(PanelHeight));
    // bottom() of a Qt rectangle is its last row inside, hence the + 1 to get a height.
    setFixedSize(width, m_panel->geometry().bottom() + 1 + px(HeightAllowance));
    m_toolbarCtrl->refresh();
}

void frmChallenge::joinMainWindow()
{
    QMdiSubWindow* frame = JoinMainWindow(*this);
    // Held in a QPointer, so it turns null by itself if the main window deletes the frame; show()
    // tests it for that reason.
    m_frame = frame;
    if (!frame)
        return;
    // A fixed border: no minimise, maximise or resizing.
    frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    frame->adjustSize();
    CenterForm(*this);
    // The document area maximises a window it activates after a maximised one; this
    // window's form has one size only and would stand in a corner of the maximised frame.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [frame](Qt::WindowStates, Qt::WindowStates now) {
        if (now & Qt::WindowMaximized)
            QTimer::singleShot(0, frame, [frame] { frame->showNormal(); });
    });
}

// May run repeatedly on the same window: the toolbar dialogs change the collector and pass it in
// again. A null collector or an unloaded window leaves everything as it is. Inputs come first,
// then both sides, then the switch, because the explanation and the starting values are read from
// the result.
void frmChallenge::parameters(const std::shared_ptr<clsCollector>& challenge)
{
    if (!challenge || isUnloaded())
        return;
    m_parms = challenge;
    const auto idOf = [&challenge](const char* key) {
        const rt::Variant id = challenge->item(QString::fromLatin1(key));
        // A missing or non-numeric id becomes 0, and the side is then loaded for company 0 instead
        // of raising a conversion error.
        return rt::IsNumeric(id) ? rt::CLng(id) : std::int32_t{0};
    };
    m_challenge.takeInputs(*challenge);
    loadSide(ChallengeComputation::Holding, idOf("companyID"));
    loadSide(ChallengeComputation::Challenger, idOf("ChallengeId"));
    m_challenge.computeSwitch();
    m_lblExplain->setText(m_challenge.explanation());
    for (int side = 0; side < ChallengeComputation::Sides; ++side) {
        const rt::Variant& start = m_challenge.cell(side, ChallengeComputation::StartingValue);
        // Without a starting value the label is blank; 10000 shows as "10,000.00".
        m_lblStartInvest[static_cast<std::size_t>(side)]->setText(
            start.isNull() || start.isEmpty() ? QString() : rt::Format(start, QStringLiteral("##,##0.00")));
    }
    m_sheets.bindScreen(m_sheet[0]->canvas(), m_picGraph->canvas());
    drawChallenge();
    // The title also serves as the print document's name and the page caption. The company is
    // taken from the cell because the label holds a shortened name.
    setWindowTitle(QStringLiteral("Challenge for: ") + m_lblTicker[0]->text() + QStringLiteral(" - ") +
                   m_challenge.cell(ChallengeComputation::Holding, ChallengeComputation::Company).toString());
}

// No open library, a database error and an unknown company all end the same way, with the labels
// of this side cleared; the other side is not touched. Once found is true the library pointer is
// known to be set, which the second query relies on.
void frmChallenge::loadSide(int side, std::int32_t companyID)
{
    db::Database* library = CurrentLibrary();
    bool found = false;
    try {
        found = library && m_challenge.loadChallengeSide(*library, side, companyID);
    } catch (const rt::Error&) {
        found = false;
    }
    const auto s = static_cast<std::size_t>(side);
    if (!found) {
        // Nothing of an earlier company may stay beside the cleared cells.
        clearSideLabels(side);
        return;
    }
    m_lblTicker[s]->setText(m_challenge.cell(side, ChallengeComputation::Ticker).toString());
    // Cut to 12 characters to suit the narrow column: "Consolidated Widgets" shows as
    // "Consolidated".
    m_lblName[s]->setText(m_challenge.cell(side, ChallengeComputation::Company).toString().left(NameCharacters));
    // The library's own total return: "NMF" when it has none (the table counts 0).
    rt::Variant stored;
    try {
        db::Snapshot rs = library->openQuery(QStringLiteral("SELECT TotalReturn FROM Company WHERE CompanyID = ?"),
                                             {rt::Variant(companyID)});
        if (!rs.eof())
            stored = rs.field(0);
    } catch (const rt::Error&) {
        // A failed query counts as no stored return, so ticker and name stay and the box reads
        // "NMF".
        stored = rt::Variant();
    }
    m_txtTotRet[s]->setText(stored.isNull() || stored.isEmpty() ? QStringLiteral("NMF")
                                                                : rt::Format(stored, QStringLiteral("##0.0")));
}

void frmChallenge::clearSideLabels(int side)
{
    const auto s = static_cast<std::size_t>(side);
    m_lblTicker[s]->clear();
    m_lblName[s]->clear();
    m_lblStartInvest[s]->clear();
    m_txtTotRet[s]->clear();
}

// Also runs after a total return is edited. The explanation is then passed on as the label has it,
// since parameters() is what rewrites that text.
void frmChallenge::drawChallenge()
{
    try {
        m_sheets.draw(m_challenge, m_lblExplain->text());
    } catch (const rt::Error&) {
        // The pictures show what could be drawn.
    }
    m_sheet[0]->update();
    m_picGraph->update();
}

// The frame is shown first because a child of a hidden parent stays invisible.
void frmChallenge::show()
{
    if (m_frame)
        m_frame->show();
    QWidget::show();
}

bool frmChallenge::event(QEvent* event)
{
    // Two signs of activation are accepted, Qt's own and the application's document event. Neither
    // is consumed; both go on to QWidget.
    if (event->type() == QEvent::WindowActivate || event->type() == DocumentActivatedEventType())
        setmenus();
    return QWidget::event(event);
}

void frmChallenge::unloadSteps()
{
    m_panel->terminate();
    // The strip must let go of the menu here: m_toolbarCtrl is destroyed with this class's
    // members, while the strip is a child widget that QWidget deletes later and would keep a
    // dangling pointer.
    m_toolbar->setMenu(nullptr);
    m_toolbarCtrl->terminate();
    // Gives up this window's share of the collector; a dialog still running holds its own.
    m_parms.reset();
    if (MainWindowService* main = mainWindowService())
        main->CloseChallenge(m_tag);
    if (m_counted)
        DecrementOpenWindowCount();
}

void frmChallenge::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PaintFormBackground(*this);
}

QMenuBar* frmChallenge::menuBar() const
{
    return m_menus->bar();
}

QImage frmChallenge::shownImage()
{
    return grab().toImage();
}
