/*
 * Asks for the shares, price, tax rate and fee of a challenge and hands them back through a shared
 * collector. The constructor only builds the controls. setParms then fills them in three passes,
 * from the settings, the holding and the collector, and a later pass overrides an earlier one.
 * Each edit runs updateOk, which decides whether OK can be pressed. okClick writes the texts to
 * the settings and the numbers to the collector, and the "result" entry is how the caller learns
 * the outcome.
 */
#include "frmChallengeParms.h"

#include "comparison/ChallengeComputation.h"
#include "comparison/ChallengeParameters.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/clsCompanies.h"

#include "platform/runtime/Convert.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Twips are divided by 15 to get pixels: 6090 / 15 = 406 and 4065 / 15 = 271.
constexpr int WindowWidth = 406;  // 6090 twips
constexpr int WindowHeight = 271; // 4065 twips
constexpr int PanelHeight = 79;
const QString Section = QStringLiteral("ChallengeParameters");

// IniEmpty is the answer that stands for "nothing stored", so it is compared before the value is
// used and the fallback takes its place.
QString settingOr(const QString& key, const QString& fallback)
{
    const QString stored = GetIniSetting(Section, key);
    return stored == IniEmpty ? fallback : stored;
}

// Null and empty variants both become an empty text here, so toString is reached only with a real
// value.
QString textOf(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// Labels on the light panel keep dark text.
void darkText(QLabel& label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}

// Text that ReadChallengeNumber cannot read counts as 0, so the collector receives a number for
// every box.
double numberOf(const QLineEdit& box)
{
    return ReadChallengeNumber(box.text()).value_or(0);
}

} // namespace

// The order matters: createControls must come first because the rounded panel takes its place from
// m_shape and the styling works on labels and boxes that already exist. darkText runs after
// StyleLabels so that black is the last colour set on the two labels.
frmChallengeParms::frmChallengeParms(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChallengeParms"));
    setWindowTitle(QStringLiteral("Challenge Parameters"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    setProperty(gelButtonPanel::HelpContextProperty, HelpContext);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    DrawRoundedPanel(*this, *m_shape);
    StyleLabels(*this);
    StyleTextBoxes(*this);
    for (QLabel* onPanel : {m_lblName, m_lblQty})
        darkText(*onPanel);
    CenterForm(*this);
}

// The button panel is a child widget, deleted only later by the base class, so it can still be
// called here. The count is lowered before CheckOpenWindows runs, so that this window is no longer
// counted.
frmChallengeParms::~frmChallengeParms()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
    CheckOpenWindows();
}

// The label is a child of the dialog, which deletes it. Callers keep the pointer only when the
// text or style changes later.
QLabel* frmChallengeParms::addLabel(const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QLineEdit* frmChallengeParms::addTextBox(const char* name, const QRect& geometry)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

void frmChallengeParms::createControls()
{
    // The shape fills the space above the buttons: it starts at 6 and is 271 - 79 - 6 = 186 high,
    // so it ends at 192, where the button panel begins.
    m_shape = new QWidget(this);
    m_shape->setGeometry(8, 6, WindowWidth - 16, WindowHeight - PanelHeight - 6);

    m_lblName = addLabel("lblName", QString(), QRect(12, 10, WindowWidth - 24, 30));
    m_lblName->setAlignment(Qt::AlignCenter);
    // Plain text keeps a company name that contains markup characters from being rendered as rich
    // text.
    m_lblName->setTextFormat(Qt::PlainText);
    QFont bold = m_lblName->font();
    bold.setPointSizeF(15.75);
    bold.setBold(true);
    m_lblName->setFont(bold);

    // Right-aligned captions end at 228, just before the boxes at 232. The cost caption is shorter
    // and ends at 216, which leaves room for the "$" at 220.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    addLabel("Label2", QStringLiteral("Shares Owned this Portfolio:"), QRect(20, 44, 208, 20))->setAlignment(right);
    m_lblQty = addLabel("lblQty", QString(), QRect(232, 44, 120, 20));
    addLabel("Label4", QStringLiteral("Sell:"), QRect(232, 64, 80, 16));
    m_txtQty = addTextBox("txtQty", QRect(232, 80, 100, 22));
    addLabel("Label3", QStringLiteral("Average cost per share:"), QRect(20, 106, 196, 22))->setAlignment(right);
    addLabel("Label1", QStringLiteral("$"), QRect(220, 106, 10, 22));
    m_txtPrice = addTextBox("txtPrice", QRect(232, 106, 100, 22));
    addLabel("Label5", QStringLiteral("Proceeds taxed at:"), QRect(20, 132, 208, 22))->setAlignment(right);
    m_txtTaxRate = addTextBox("txtTaxRate", QRect(232, 132, 60, 22));
    addLabel("Label6", QStringLiteral("%"), QRect(296, 132, 20, 22));
    addLabel("Label7", QStringLiteral("Broker Type:"), QRect(20, 158, 110, 22))->setAlignment(right);
    m_label9 = addLabel("Label9", QString(), QRect(134, 158, 94, 22));
    m_txtFlatFee = addTextBox("txtFlatFee", QRect(232, 158, 60, 22));

    // Only the price box is filtered, for its focus changes. Edits in all four boxes lead to
    // updateOk.
    m_txtPrice->installEventFilter(this);
    connect(m_txtPrice, &QLineEdit::textChanged, this, &frmChallengeParms::updateOk);
    for (QLineEdit* box : {m_txtQty, m_txtTaxRate, m_txtFlatFee})
        connect(box, &QLineEdit::textChanged, this, &frmChallengeParms::updateOk);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    // OK starts disabled and stays so until updateOk finds the texts acceptable.
    m_panel->setOkEnabledInitialState(false);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmChallengeParms::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmChallengeParms::cancelClick);
}

// A null collector leaves the dialog unfilled and m_placed false, so done will not save a
// placement that was never restored. The closing updateOk is needed although setText already
// triggers it, because a change of m_brokerType sends no signal.
void frmChallengeParms::setParms(std::shared_ptr<clsCollector> parms)
{
    m_parms = std::move(parms);
    if (!m_parms)
        return;
    // A window closed without its buttons must not pass for an earlier OK.
    m_parms->item(QStringLiteral("result"), false);
    loadSettings();
    loadHolding();
    loadCollector();
    showBrokerType();
    updateOk();
    RestoreWindowPlacement(*this);
    m_placed = true;
}

// These are the starting values: 20 percent and a fee of 15 when nothing is stored. loadCollector
// may replace them, and the broker type too.
void frmChallengeParms::loadSettings()
{
    m_brokerType = BrokerTypes::FlatFee;
    m_txtTaxRate->setText(settingOr(QStringLiteral("TaxRate"), QStringLiteral("20")));
    m_txtFlatFee->setText(settingOr(QStringLiteral("FlatFee"), QStringLiteral("15")));
}

// The holding as the portfolio store has it; the collector's copy when the store does
// not know it.
void frmChallengeParms::loadHolding()
{
    PortfolioService* portfolios = portfolioService();
    const rt::Variant holdingID = m_parms->item(QStringLiteral("HoldingID"));
    // Declared outside the lookup because the reference below may point into this object, which
    // has to live until the end of the method.
    std::shared_ptr<clsCollector> stored;
    if (portfolios && rt::IsNumeric(holdingID))
        stored = portfolios->getHoldingInfo(rt::CLng(holdingID));
    const clsCollector& holding = stored ? *stored : *m_parms;

    const rt::Variant companyID = holding.item(QStringLiteral("companyID"));
    // Without a company list or a numeric id the name stays empty, and that empty name is also
    // what goes into the collector.
    const QString name = Companies() && rt::IsNumeric(companyID) ? Companies()->getCompanyNameFromId(companyID.toLong())
                                                                 : QString();
    m_parms->item(QStringLiteral("Name"), name);
    m_lblName->setText(ChallengeTitleName(name));
    m_parms->item(QStringLiteral("companyID"), companyID);

    // The label and the sell box start out equal. loadCollector may then change only the box: with
    // 100 shares held and 40 in the collector, the label shows 100 and the box 40.
    const rt::Variant shares = holding.item(QStringLiteral("Shares"));
    m_lblQty->setText(textOf(shares));
    m_txtQty->setText(textOf(shares));
    const rt::Variant portfolioID = holding.item(QStringLiteral("portfolioID"));
    // A portfolio id that is not numeric becomes 0, which okClick then passes on as "PortID".
    m_portfolioID = rt::IsNumeric(portfolioID) ? rt::CLng(portfolioID) : 0;
}

void frmChallengeParms::loadCollector()
{
    // A missing value yields no optional, so what the earlier passes put in the box stays. Only
    // values that are really there override it.
    auto present = [this](const char* key) {
        const rt::Variant value = m_parms->item(QString::fromLatin1(key));
        return value.isNull() || value.isEmpty() ? std::optional<rt::Variant>() : std::optional<rt::Variant>(value);
    };
    if (const auto type = present("BrokerType"); type && rt::IsNumeric(*type))
        m_brokerType = rt::CInt(*type);
    if (const auto rate = present("TaxRate"))
        m_txtTaxRate->setText(rate->toString());
    if (const auto fee = present("FlatFee"))
        m_txtFlatFee->setText(fee->toString());
    if (const auto shares = present("Shares"))
        m_txtQty->setText(shares->toString());
    if (const auto price = present("price"))
        m_txtPrice->setText(price->toString());
}

// The fee is only used by a flat-fee broker, so the line names the broker in use.
void frmChallengeParms::showBrokerType()
{
    m_label9->setText(BrokerTypeName(m_brokerType));
    // A disabled fee box keeps its text, and okClick still stores it with the rest.
    m_txtFlatFee->setEnabled(m_brokerType == BrokerTypes::FlatFee);
}

// The raw texts are judged together, along with whether the broker is a flat-fee one. It runs on
// each edit, when the price box loses focus and at the end of setParms, and it changes nothing but
// the OK button.
void frmChallengeParms::updateOk()
{
    const ChallengeParameterTexts texts{m_txtQty->text(), m_txtPrice->text(), m_txtTaxRate->text(),
                                        m_txtFlatFee->text()};
    m_panel->setOkEnabled(ChallengeParametersAcceptable(texts, m_brokerType == BrokerTypes::FlatFee));
}

void frmChallengeParms::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    // Giving the price box the focus also selects its text, through eventFilter.
    m_txtPrice->setFocus();
}

bool frmChallengeParms::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the event loop because a mouse press that gives the focus is handled
    // after FocusIn and would clear it again. With the box as the timer's context, the call is
    // dropped if the box is destroyed first.
    if (watched == m_txtPrice && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtPrice, [box = m_txtPrice] { box->selectAll(); });
    if (watched == m_txtPrice && event->type() == QEvent::FocusOut)
        updateOk();
    // The event is only observed, and the box still handles its own focus.
    return QDialog::eventFilter(watched, event);
}

// Without a collector there is nowhere to put the answer, so the dialog stays open. The settings
// keep the texts as typed, while the collector gets numbers.
void frmChallengeParms::okClick()
{
    if (!m_parms)
        return;
    PutIniSetting(Section, QStringLiteral("Type"), QString::number(m_brokerType));
    PutIniSetting(Section, QStringLiteral("TaxRate"), m_txtTaxRate->text());
    PutIniSetting(Section, QStringLiteral("FlatFee"), m_txtFlatFee->text());
    // Kept as a long: a 16-bit copy would wrap for a portfolio id past 32767.
    m_parms->item(QStringLiteral("PortID"), rt::Variant(m_portfolioID));
    m_parms->item(QStringLiteral("Shares"), numberOf(*m_txtQty));
    m_parms->item(QStringLiteral("TaxRate"), numberOf(*m_txtTaxRate));
    m_parms->item(QStringLiteral("BrokerType"), rt::Variant(m_brokerType));
    m_parms->item(QStringLiteral("FlatFee"), numberOf(*m_txtFlatFee));
    m_parms->item(QStringLiteral("price"), numberOf(*m_txtPrice));
    m_parms->item(QStringLiteral("result"), true);
    accept();
}

// Only "result" is written. The entries setParms placed in the collector, such as "Name" and
// "companyID", stay there.
void frmChallengeParms::cancelClick()
{
    if (m_parms)
        m_parms->item(QStringLiteral("result"), false);
    reject();
}

// accept and reject both end here, so the placement is saved whichever way the dialog closes.
// Clearing m_placed keeps a second call from saving again.
void frmChallengeParms::done(int code)
{
    if (m_placed)
        SaveWindowPlacement(*this);
    m_placed = false;
    QDialog::done(code);
}
