/*
 * Asks for a number of shares, with title, message and starting value all taken from the
 * clsStrPass given to the constructor. The answer goes back through the same fields: blnResult
 * tells OK from Cancel, and sngResult holds the new number after OK. After Cancel sngResult keeps
 * the value it came with.
 */
#include "frmPortShares.h"

#include "DialogTextBox.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsStrPass.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int WindowWidth = 340;
constexpr int WindowHeight = 190;
constexpr int PanelHeight = 79;

} // namespace

frmPortShares::frmPortShares(clsStrPass& istr_pass, QWidget* parent) : QDialog(parent), m_pass(istr_pass)
{
    setObjectName(QStringLiteral("frmPortShares"));
    setWindowTitle(m_pass.strTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    // The title decides the help page: one starting with "Add", in that exact case, gets
    // AddHelpContext, and other titles get ChangeHelpContext.
    const bool adding = m_pass.strTitle.startsWith(QStringLiteral("Add"));
    setProperty(gelButtonPanel::HelpContextProperty, adding ? AddHelpContext : ChangeHelpContext);
    // Starts as a refusal, so a dialog that goes away without OK does not count as confirmed.
    m_pass.blnResult = false;
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    StyleTextBoxes(*this);
    CenterForm(*this);
}

frmPortShares::~frmPortShares()
{
    m_panel->terminate();
    CheckOpenWindows();
}

void frmPortShares::createControls()
{
    // strResult is read here as the message to show; plain text keeps any markup in it from being
    // interpreted.
    m_lblMessage = new QLabel(m_pass.strResult, this);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setTextFormat(Qt::PlainText);
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setAlignment(Qt::AlignCenter);
    m_lblMessage->setGeometry(12, 8, WindowWidth - 24, 56);

    auto* label = new QLabel(QStringLiteral("Number of Shares:"), this);
    label->setObjectName(QStringLiteral("lblShares"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(12, 72, 150, 22);
    m_txtShares = new QLineEdit(rt::NumberText(m_pass.sngResult), this);
    m_txtShares->setObjectName(QStringLiteral("txtShares"));
    m_txtShares->setGeometry(168, 72, 100, 22);
    m_shares = new DialogTextBox(*m_txtShares, DialogTextBox::Kind::Single);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmPortShares::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmPortShares::reject);
}

void frmPortShares::okClick()
{
    // Text that is not a number is refused, not taken for 0 shares.
    if (!m_shares->confirm())
        return;
    // Reached only after confirm has accepted the text. number() may hold no value, and 0 is
    // stored in that case.
    m_pass.sngResult = static_cast<float>(m_shares->number().value_or(0));
    m_pass.blnResult = true;
    accept();
}

// Cancel and the close box both end here, and an earlier True would be cleared.
void frmPortShares::reject()
{
    m_pass.blnResult = false;
    QDialog::reject();
}

void frmPortShares::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    // Puts the cursor in the share box on each show, so the number can be typed at once.
    m_txtShares->setFocus();
}

