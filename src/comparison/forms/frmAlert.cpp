/*
 * Shows a fixed warning with an OK button and a check box that stops it from appearing again. The
 * static wanted tells a caller whether to show it; the dialog itself opens regardless of the
 * setting. The constructor places and styles the controls, then attaches the drawn check box to
 * m_picCk. A click on the box writes the setting at once, so the choice holds however the dialog
 * is closed.
 */
#include "frmAlert.h"

#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/draw/Colour.h"
#include "platform/draw/Fonts.h"

#include <QLabel>

namespace {

// A pixel is 15 twips here: 6075 / 15 = 405 and 3465 / 15 = 231.
constexpr int WindowWidth = 405;  // 6075 twips
constexpr int WindowHeight = 231; // 3465 twips
constexpr int PanelHeight = 62; // the buttons without the design's bottom margin
const QString Section = QStringLiteral("Challenge");
const QString Key = QStringLiteral("Showwarning");
const QString True = QStringLiteral("True");

const QString Message = QStringLiteral(
    "Because a company with declining fundamentals usually also declines in price, the measurements for return "
    "and risk are deceptively favorable.  Use the challenger only for companies whose fundaments continue to "
    "meet expectations and whose stock is overvalued.  Do not use the challenge to replace stocks which fail to "
    "meet your quality expectations.");

// Labels on the light panel keep dark text.
void SetLabelTextColour(QLabel& label, draw::Colour colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, draw::ToQColor(colour));
    label.setPalette(palette);
}

bool suppressed()
{
    // The comparison is case-sensitive: only "True" as checkBoxClick writes it suppresses the
    // alert, and a missing entry shows it.
    return GetIniSetting(Section, Key) == True;
}

} // namespace

frmAlert::frmAlert(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAlert"));
    setWindowTitle(QStringLiteral("Challenge Alert"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    DrawRoundedPanel(*this, *m_shape);
    StyleLabels(*this);
    // Comes after StyleLabels, which works on the whole form and could otherwise replace this
    // colour.
    SetLabelTextColour(*m_message, draw::Black);
    createCheckBox();
    CenterForm(*this);
}

frmAlert::~frmAlert()
{
    // The members are destroyed before QDialog deletes the child widgets, so the picture must let
    // go of its painter here or it would point to a deleted object.
    m_checkBox->terminate();
    m_picCk->setPainter(nullptr);
    m_panel->terminate();
    DecrementOpenWindowCount();
}

bool frmAlert::wanted()
{
    return !suppressed();
}

void frmAlert::createControls()
{
    m_shape = new QWidget(this);
    m_shape->setGeometry(6, 4, WindowWidth - 12, 140);
    // Created after m_shape, so that it is stacked above it.
    m_message = new QLabel(Message, this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setWordWrap(true);
    m_message->setGeometry(12, 6, WindowWidth - 24, 136);
    QFont font(draw::ResolveFontFamily(QStringLiteral("Microsoft Sans Serif")));
    font.setPointSize(12);
    m_message->setFont(font);

    m_picCk = new ButtonPicture(this);
    m_picCk->setObjectName(QStringLiteral("picCk"));
    m_picCk->setGeometry(110, 147, 200, 20);
    connect(m_picCk, &ButtonPicture::clicked, this, &frmAlert::checkBoxClick);
    // The label covers the whole picture. A plain QLabel leaves mouse presses to its parent, so
    // clicking the text works like clicking the box.
    m_ckLabel = new QLabel(QStringLiteral("Don't show this alert again"), m_picCk);
    m_ckLabel->setObjectName(QStringLiteral("lblCk"));
    m_ckLabel->setGeometry(0, 0, m_picCk->width(), m_picCk->height());

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setCancelvisible(false);
    m_panel->setHelpVisible(false);
    // The panel's top is 231 - 62 = 169, just below the check box, which ends at 147 + 20 = 167.
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
}

void frmAlert::createCheckBox()
{
    m_checkBox = std::make_unique<clsGrapicCtrls>();
    m_checkBox->InitializeTypeAndScheme(clsCtrlBitmaps::CheckBox, 1);
    m_checkBox->setCanvas(m_picCk);
    m_picCk->setPainter(m_checkBox.get());
    // Starts from the stored setting, so a dialog opened while the alert is suppressed shows the
    // box ticked.
    m_checkBox->setValue(suppressed());
    m_checkBox->show();
}

void frmAlert::checkBoxClick()
{
    m_checkBox->click();
    m_checkBox->show();
    // The value is read after the click has been handled, so the new state is the one stored.
    PutIniSetting(Section, Key, m_checkBox->Value() ? True : QStringLiteral("False"));
}

void frmAlert::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    m_checkBox->show();
}

