/*
 * Takes two typed numbers, shows their quotient and hands a confirmed ratio back through the
 * shared record istr_pass. A change in either box runs entryChanged, which parses both again and
 * sets the label and the OK button. okClick works the ratio out afresh, asks for a confirmation,
 * writes the result and accepts. Accepting and rejecting both end in done, which lets go of the
 * record, so results have to be written before the base class is asked to close.
 */
#include "frmSplit.h"

#include "study/StockSplit.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int WindowWidth = 320;
constexpr int WindowHeight = 210;
constexpr int PanelHeight = 79; // the dialog button panel's design height
const QRect ShapeArea(16, 12, 288, 110);

// The number a box holds, when its text is one.
std::optional<double> numberIn(const QLineEdit& box)
{
    const QString text = box.text();
    if (!rt::IsNumeric(text))
        return std::nullopt;
    // Text that passes IsNumeric may still fail to convert, so a conversion error also counts as
    // no number.
    try {
        return rt::CDbl(rt::Variant(text));
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

QLineEdit* numberBox(QWidget& parent, const char* name, QRect place)
{
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(place);
    return box;
}

} // namespace

frmSplit::frmSplit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplit"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    CenterForm(*this);
}

frmSplit::~frmSplit()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmSplit::createControls()
{
    auto* shape = new QWidget(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(ShapeArea);
    DrawRoundedPanel(*this, *shape);

    auto* caption = new QLabel(QStringLiteral("Enter Stock Split Ratio:"), this);
    caption->setObjectName(QStringLiteral("lblEnterRatio"));
    caption->setGeometry(36, 24, 248, 22);

    m_txtFrom = numberBox(*this, "txtFrom", QRect(56, 54, 80, 24));
    auto* to = new QLabel(QStringLiteral("To"), this);
    to->setObjectName(QStringLiteral("lblTo"));
    to->setAlignment(Qt::AlignCenter);
    to->setGeometry(136, 54, 48, 24);
    m_txtTo = numberBox(*this, "txtTo", QRect(184, 54, 80, 24));

    m_lblRatio = new QLabel(this);
    m_lblRatio->setObjectName(QStringLiteral("lblRatio"));
    m_lblRatio->setAlignment(Qt::AlignCenter);
    m_lblRatio->setGeometry(36, 88, 248, 22);

    // entryChanged uses the label and the button panel, and the panel is made only further down,
    // so no text may be put into the boxes before that.
    connect(m_txtFrom, &QLineEdit::textChanged, this, &frmSplit::entryChanged);
    connect(m_txtTo, &QLineEdit::textChanged, this, &frmSplit::entryChanged);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmSplit::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmSplit::cancelClick);
}

void frmSplit::showEvent(QShowEvent* event)
{
    // Read here and not in the constructor, because the caller fills the record only once the
    // dialog exists.
    if (istr_pass)
        setWindowTitle(istr_pass->strTitle);
    QDialog::showEvent(event);
}

std::optional<float> frmSplit::typedRatio() const
{
    const std::optional<double> from = numberIn(*m_txtFrom);
    const std::optional<double> to = numberIn(*m_txtTo);
    if (!from || !to)
        return std::nullopt;
    return SplitRatio(*from, *to);
}

void frmSplit::entryChanged()
{
    const std::optional<double> from = numberIn(*m_txtFrom);
    const std::optional<double> to = numberIn(*m_txtTo);
    if (!from || !to) {
        m_panel->setOkEnabled(false);
        return;
    }
    // A divisor of 0 has no quotient, and with 1 it is just the first number, so both clear the
    // label. 3 to 2 shows "Ratio: 1.5" and 2 to 3 shows "Ratio: 0.666667".
    if (*to != 0 && *to != 1)
        m_lblRatio->setText(QStringLiteral("Ratio: ") +
                            rt::Format(rt::Variant(*from / *to), QStringLiteral("##0.0#####")));
    else
        m_lblRatio->clear();
    m_panel->setOkEnabled(typedRatio().has_value());
}

void frmSplit::okClick()
{
    const std::optional<float> ratio = typedRatio();
    if (!ratio)
        return;
    m_panel->setOkEnabled(false);
    m_panel->setCancelEnabled(false);
    const MessageAnswer answer =
        ShowMessage(QStringLiteral("Are you sure you want to split the stock?  To reverse a split, enter the split "
                                   "numbers in reverse order."),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Stock Split"));
    if (answer != MessageAnswer::Yes) {
        m_panel->setOkEnabled(true);
        m_panel->setCancelEnabled(true);
        return;
    }
    if (istr_pass) {
        istr_pass->sngResult = *ratio;
        istr_pass->blnResult = true;
    }
    accept();
}

void frmSplit::cancelClick()
{
    reject();
}

void frmSplit::reject()
{
    // Escape and the window's close button come here as well as Cancel. blnResult is cleared
    // first, since QDialog::reject calls done, after which the record is out of reach.
    if (istr_pass)
        istr_pass->blnResult = false;
    QDialog::reject();
}

void frmSplit::done(int code)
{
    // To show the dialog again the caller has to set a new record; without one showEvent leaves
    // the title alone and okClick stores nothing.
    istr_pass.reset();
    QDialog::done(code);
}

