/*
 * Asks for the data source of a new study and returns the answer through the caller's
 * clsCollector. The constructor builds four painted source buttons, a tick box and a Cancel panel;
 * setParms then attaches the bag and takes the caption, help topic and tick from it. Clicks write
 * to the bag before the dialog closes, so the caller reads the answer there once exec returns. The
 * handlers also work with no bag attached and then just change or close the window.
 */
#include "frmNewCompany.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"

#include <QLabel>

namespace {

constexpr int WindowWidth = 417;  // 6255 twips
constexpr int WindowHeight = 392; // 5880 twips
constexpr int ButtonLeft = 28;
constexpr int ButtonWidth = WindowWidth - 2 * ButtonLeft;
constexpr int ButtonHeight = 44;
constexpr int ButtonTop = 64;
constexpr int ButtonSpacing = 54;
constexpr int PanelHeight = 79;

struct SourceButton {
    int index;
    const char* caption;
};

// Top to bottom; the index is the choice.
const SourceButton Sources[] = {
    {frmNewCompany::LibraryCompany, "Open a company that was previously saved in Veldrin"},
    {frmNewCompany::ManualEntry, "Manual Data Entry from a data source such as Value Line or S&&P Stock Reports"},
    {frmNewCompany::Subscription, "Use Subscribed Data Files"},
    {frmNewCompany::LocalFile, "Import a data file located on a floppy disk or in a folder on my computer"},
};

} // namespace

frmNewCompany::frmNewCompany(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewCompany"));
    setFixedSize(WindowWidth, WindowHeight);
    RegisterFormLoad(*this);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
}

frmNewCompany::~frmNewCompany()
{
    for (auto& painter : m_painters)
        painter.terminate();
    // m_tick is a member and is destroyed before Qt deletes the child pictures, so the picture
    // must let go of it here.
    m_picCK->setPainter(nullptr);
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmNewCompany::createControls()
{
    auto* instructions =
        new QLabel(QStringLiteral("Select one of the following to indicate the data source for your stock study"), this);
    instructions->setObjectName(QStringLiteral("lblInstructions"));
    instructions->setWordWrap(true);
    instructions->setGeometry(ButtonLeft, 12, ButtonWidth, 44);
    int row = 0;
    for (const SourceButton& source : Sources) {
        auto* picture = new ButtonPicture(this);
        picture->setObjectName(QStringLiteral("picButton%1").arg(source.index));
        // Rows start at 64, 118, 172 and 226. The row is counted apart from the index because the
        // two differ.
        picture->setGeometry(ButtonLeft, ButtonTop + row * ButtonSpacing, ButtonWidth, ButtonHeight);
        // A label shows "&&" as it is: the doubled ampersand is the caption's own escape.
        QString caption = QString::fromLatin1(source.caption);
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        auto* label = new QLabel(caption, picture);
        label->setObjectName(QStringLiteral("lblButton%1").arg(source.index));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setGeometry(8, 0, ButtonWidth - 16, ButtonHeight);
        // Lets a click on the caption through to the picture below, whose clicked signal makes the
        // choice.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto& painter = m_painters[static_cast<std::size_t>(source.index)];
        picture->setPainter(&painter);
        // Copied into the lambda, so that each button keeps its own index after the loop has moved
        // on.
        const int index = source.index;
        connect(picture, &ButtonPicture::clicked, this, [this, index] { sourceClicked(index); });
        m_buttons[static_cast<std::size_t>(index)] = picture;
        ++row;
    }
    // Runs after the loop above has filled every slot of m_buttons, because it goes by index and
    // not by row.
    for (std::size_t i = 0; i < m_painters.size(); ++i) {
        m_painters[i].setCanvas(m_buttons[i]);
        m_painters[i].show();
    }

    m_picCK = new ButtonPicture(this);
    m_picCK->setObjectName(QStringLiteral("picCK"));
    // Placed below the four rows: 64 + 4 x 54 + 4 = 284, ending at 304, clear of the panel that
    // starts at 313.
    m_picCK->setGeometry(ButtonLeft, ButtonTop + 4 * ButtonSpacing + 4, 200, 20);
    auto* tickLabel = new QLabel(QStringLiteral("Open as Quennet"), m_picCK);
    tickLabel->setObjectName(QStringLiteral("lblCK"));
    tickLabel->setGeometry(22, 0, 178, 20);
    connect(m_picCK, &ButtonPicture::clicked, this, &frmNewCompany::tickBoxClicked);
    m_tick = std::make_unique<clsGrapicCtrls>();
    m_tick->InitializeTypeAndScheme(clsCtrlBitmaps::CheckBox, 1);
    m_tick->setCanvas(m_picCK);
    m_picCK->setPainter(m_tick.get());
    m_tick->show();

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmNewCompany::cancelClicked);
}

void frmNewCompany::setParms(clsCollector& parms)
{
    // Just the address is kept, so the bag must live as long as the dialog can still be clicked.
    m_parms = &parms;
    setWindowTitle(rt::CStr(parms.item(QStringLiteral("Caption"))));
    const rt::Variant topic = parms.item(QStringLiteral("HelpTopic"));
    // A help topic that is not a number is passed over, and no help context is set.
    if (rt::IsNumeric(topic))
        setProperty(gelButtonPanel::HelpContextProperty, rt::CLng(topic));
    // Ticked when the value compares equal to True; any other value leaves the box clear.
    m_tick->setValue(parms.item(QStringLiteral("useQNT")) == rt::Variant(true));
    m_tick->show();
}

void frmNewCompany::sourceClicked(int index)
{
    if (m_parms) {
        m_parms->item(QStringLiteral("result"), rt::Variant(true));
        // The stored number is the source's index, not its row: the top button gives 3.
        m_parms->item(QStringLiteral("selection"), rt::Variant(static_cast<std::int16_t>(index)));
    }
    accept();
}

void frmNewCompany::cancelClicked()
{
    if (m_parms)
        m_parms->item(QStringLiteral("result"), rt::Variant(false));
    reject();
}

void frmNewCompany::tickBoxClicked()
{
    m_tick->click();
    m_tick->show();
    // Written at every click, so the bag follows the box without waiting for a source to be
    // chosen.
    if (m_parms)
        m_parms->item(QStringLiteral("useQNT"), rt::Variant(m_tick->Value()));
}

void frmNewCompany::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterForm(*this);
    m_panel->refresh();
    m_tick->show();
}

void ShowNewCompanyWindow(clsCollector& parms)
{
    frmNewCompany window;
    window.setParms(parms);
    // The return code is not used, because the answer is already in the bag.
    window.exec();
}
