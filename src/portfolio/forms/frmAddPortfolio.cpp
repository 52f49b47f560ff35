/*
 * Lets the user enter or edit a portfolio's name, tax rate and broker terms, exchanging the values
 * with the caller through a collector. The constructor builds the controls, and setParameters must
 * fill them before the dialog runs. OK writes the fields back with "result" true; Cancel, Escape
 * and the close button end in reject(), which sets it to false. The chosen broker lives in
 * m_brokerType, from which showBrokers sets the radios and the fee box.
 */
#include "frmAddPortfolio.h"

#include "DialogTextBox.h"

#include "portfolio/PortfolioSupport.h"

#include "frame/MessageService.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int WindowWidth = 372;
constexpr int WindowHeight = 262;
constexpr int PanelHeight = 79;
constexpr int NameLength = 30;
constexpr int BrokerLeft = 136;
constexpr int BrokerTop = 86;
constexpr int BrokerStep = 26;
constexpr int BrokerWidth = 112;
constexpr int BrokerHeight = 22;

// The index is the broker type written to the collector, so a change of order would change the
// meaning of stored values.
const std::array<QString, 3> BrokerCaptions{QStringLiteral("Full Service"), QStringLiteral("Discount"),
                                            QStringLiteral("Flat Fee")};
const QString DefaultAmount = QStringLiteral("20");
const QString BothQuotes =
    QStringLiteral("Portfolio name may contain either single OR double quotes but not both.");

bool present(const rt::Variant& value)
{
    return !value.isNull() && !value.isEmpty();
}

// Only a null or empty entry takes the fallback; any other stored value is shown as its text.
QString textOr(const rt::Variant& value, const QString& fallback)
{
    return present(value) ? rt::CStr(value) : fallback;
}

} // namespace

frmAddPortfolio::frmAddPortfolio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddPortfolio"));
    setWindowTitle(QStringLiteral("Add New Portfolio"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    SetFormIcon(*this);
    // The panel behind the radios is made here, so this must precede DrawRoundedPanel. The radios
    // follow after the styling calls, which therefore do not reach their caption labels.
    createControls();
    DrawRoundedPanel(*this, *m_shape);
    StyleLabels(*this);
    StyleTextBoxes(*this);
    createBrokerChoices();
}

// The pictures are child widgets and are deleted only after the members, the broker painters among
// them, are gone. Taking the painter from each picture first keeps it from calling a destroyed
// object.
frmAddPortfolio::~frmAddPortfolio()
{
    for (std::size_t i = 0; i < m_brokers.size(); ++i) {
        m_brokers[i]->terminate();
        m_pictures[i]->setPainter(nullptr);
    }
    m_panel->terminate();
}

QLabel* frmAddPortfolio::addLabel(const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* frmAddPortfolio::addTextBox(const char* name, const QRect& geometry)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

void frmAddPortfolio::createControls()
{
    addLabel("lblName", QStringLiteral("Name:"), QRect(12, 16, 118, 22));
    m_txtName = addTextBox("txtName", QRect(136, 16, 222, 22));
    m_txtName->setMaxLength(NameLength);
    // No pointer is kept: the watcher is a child of the box and goes with it.
    new DialogTextBox(*m_txtName, DialogTextBox::Kind::Text);
    connect(m_txtName, &QLineEdit::textChanged, this, &frmAddPortfolio::nameChanged);

    addLabel("lblTaxRate", QStringLiteral("Proceeds taxed at:"), QRect(12, 48, 118, 22));
    m_txtTaxRate = addTextBox("txtTaxRate", QRect(136, 48, 60, 22));
    m_taxRate = new DialogTextBox(*m_txtTaxRate, DialogTextBox::Kind::Single);
    addLabel("lblPercent", QStringLiteral("%"), QRect(198, 48, 14, 22))->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    addLabel("lblBrokerType", QStringLiteral("Broker Type:"), QRect(12, BrokerTop, 110, BrokerHeight));
    m_shape = new QWidget(this);
    // Leaves 8 pixels around the radios: they span 86 to 86 + 2 * 26 + 22 = 160, and the panel
    // spans 78 to 78 + 90 = 168. It is created before the fee box and the radios so that they
    // stack above it.
    m_shape->setGeometry(BrokerLeft - 8, BrokerTop - 8, 230, 3 * BrokerStep + 12);
    m_txtFlatFee = addTextBox("txtFlatFee", QRect(BrokerLeft + BrokerWidth + 4, BrokerTop + 2 * BrokerStep, 60, 22));
    m_flatFee = new DialogTextBox(*m_txtFlatFee, DialogTextBox::Kind::Single);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    // OK starts switched off; nameChanged turns it on once the name is long enough.
    m_panel->setOkEnabledInitialState(false);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmAddPortfolio::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmAddPortfolio::reject);
}

// Owner-drawn radios: their painters hear the mouse over them for the hover and pressed looks.
void frmAddPortfolio::createBrokerChoices()
{
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        auto* picture = new ButtonPicture(this);
        picture->setObjectName(QStringLiteral("picBroker") + QString::number(i));
        picture->setGeometry(BrokerLeft, BrokerTop + static_cast<int>(i) * BrokerStep, BrokerWidth, BrokerHeight);
        auto* caption = new QLabel(BrokerCaptions[i], picture);
        caption->setGeometry(0, 0, BrokerWidth, BrokerHeight);
        caption->hide();
        auto broker = std::make_unique<clsGrapicCtrls>();
        broker->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
        broker->setCanvas(picture);
        // The picture holds a plain pointer, while m_brokers keeps the ownership. Moving the
        // unique_ptr below does not change the address.
        picture->setPainter(broker.get());
        const auto type = static_cast<std::int16_t>(i);
        connect(picture, &ButtonPicture::clicked, this, [this, type] { chooseBroker(type); });
        m_pictures[i] = picture;
        m_brokers[i] = std::move(broker);
    }
}

ButtonPicture& frmAddPortfolio::picBroker(std::int16_t brokerType) const
{
    // at() throws for a type without a radio; a negative type becomes a huge index and throws too.
    return *m_pictures.at(static_cast<std::size_t>(brokerType));
}

// Call this before exec(). Only the address of the collector is kept, so it must outlive the
// dialog.
void frmAddPortfolio::setParameters(clsCollector& parameters)
{
    m_parameters = &parameters;
    loadFields();
    RestoreWindowPlacement(*this);
    // Lets okClick save the placement, which it does only for a window that has been placed here.
    m_placed = true;
}

void frmAddPortfolio::loadFields()
{
    const clsCollector& bag = *m_parameters;
    if (present(bag.item(QStringLiteral("PortId"))))
        setWindowTitle(QStringLiteral("Edit Portfolio Details"));
    m_txtName->setText(textOr(bag.item(QStringLiteral("Name")), QString()));
    m_txtTaxRate->setText(textOr(bag.item(QStringLiteral("TaxRate")), DefaultAmount));
    m_txtFlatFee->setText(textOr(bag.item(QStringLiteral("FlatFee")), DefaultAmount));
    // Stands unless the collector holds a usable type: a stored 1 selects Discount, a 7 fails the
    // range test, and 70000 makes CInt throw because it exceeds 16 bits. The last two leave Flat
    // Fee chosen.
    m_brokerType = FlatFee;
    const rt::Variant type = bag.item(QStringLiteral("BrokerType"));
    if (present(type) && rt::IsNumeric(type)) {
        try {
            const std::int16_t stored = rt::CInt(type);
            if (stored >= FullService && stored <= FlatFee)
                m_brokerType = stored;
        } catch (const rt::Error&) {
            // Out of range: the default choice stays.
        }
    }
    showBrokers();
    // Called directly because setText emits no textChanged when the text stays the same, as with
    // an empty name in a new dialog.
    nameChanged();
}

// A refused change leaves both m_brokerType and the radios as they were. With "abc" as the fee, a
// click on Discount beeps, puts the focus back on the fee box and keeps Flat Fee chosen.
void frmAddPortfolio::chooseBroker(std::int16_t brokerType)
{
    // Turning the fee box off is leaving it: not while it holds no number.
    if (brokerType != FlatFee && m_txtFlatFee->isEnabled() && !m_flatFee->confirm())
        return;
    m_brokerType = brokerType;
    showBrokers();
}

void frmAddPortfolio::showBrokers()
{
    for (std::size_t i = 0; i < m_brokers.size(); ++i) {
        m_brokers[i]->setValue(static_cast<std::int16_t>(i) == m_brokerType);
        m_brokers[i]->show();
    }
    // The fee keeps its text while disabled, so it is there again when the user returns to Flat
    // Fee, and okClick can still read it.
    m_txtFlatFee->setEnabled(m_brokerType == FlatFee);
}

void frmAddPortfolio::nameChanged()
{
    m_panel->setOkEnabled(PortfolioNameLongEnough(m_txtName->text()));
}

bool frmAddPortfolio::boxesConfirmed()
{
    // Stops at the first box that fails, so there is one beep and one box asking for the focus. A
    // disabled fee box is skipped.
    return m_taxRate->confirm() && (!m_txtFlatFee->isEnabled() || m_flatFee->confirm());
}

void frmAddPortfolio::okClick()
{
    // The boxes are tested again here because the focus rule acts only when a box is left, and OK
    // may come without that.
    if (!m_parameters || !boxesConfirmed())
        return;
    const QString name = m_txtName->text();
    // One kind of quote is accepted: My "best" passes, while Bob's "best" is refused and the
    // dialog stays open with nothing written.
    if (name.contains(QLatin1Char('\'')) && name.contains(QLatin1Char('"'))) {
        ShowMessage(BothQuotes);
        return;
    }
    clsCollector& bag = *m_parameters;
    bag.item(QStringLiteral("Name"), name);
    bag.item(QStringLiteral("BrokerType"), rt::Variant(m_brokerType));
    // A fee box is only switched off while it holds a number.
    bag.item(QStringLiteral("FlatFee"), rt::Variant(static_cast<float>(m_flatFee->number().value_or(0))));
    // The test above has just found a number here, so the 0 is not reached. The value already went
    // through the single range, so the cast to float loses nothing.
    bag.item(QStringLiteral("TaxRate"), rt::Variant(static_cast<float>(m_taxRate->number().value_or(0))));
    bag.item(QStringLiteral("result"), true);
    if (m_placed)
        SaveWindowPlacement(*this);
    accept();
}

void frmAddPortfolio::reject()
{
    // Only "result" is written, so the caller's other entries keep the values they came with.
    if (m_parameters)
        m_parameters->item(QStringLiteral("result"), false);
    QDialog::reject();
}

void frmAddPortfolio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    for (const auto& broker : m_brokers)
        broker->show();
    // Focus on the name box also selects its text through the watcher, so typing replaces a name
    // that was loaded.
    m_txtName->setFocus();
}

