/*
 * Lets the user edit one company's target return and hands the number back through a collector.
 * setParms connects the form to that collector and loads the fields, so it has to run before OK
 * can do anything. OK passes the text box check, writes the answer, stores the window position and
 * accepts; Cancel only writes its answer and rejects. The collector is kept as a plain pointer and
 * must stay alive until the form has closed.
 */
#include "frmTargetReward.h"

#include "DialogTextBox.h"

#include "frame/clsCollector.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int WindowWidth = 340;
constexpr int WindowHeight = 180;
constexpr int PanelHeight = 79;
constexpr int Margin = 12;

// Null and Empty become an empty string here and do not reach CStr, so a missing name or target
// shows as a blank field.
QString textOf(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

} // namespace

frmTargetReward::frmTargetReward(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTargetReward"));
    setWindowTitle(QStringLiteral("Adjust Company Target Return"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    // Styling follows createControls so that the labels and the text box are already children of
    // the form.
    StyleLabels(*this);
    StyleTextBoxes(*this);
}

frmTargetReward::~frmTargetReward()
{
    m_panel->terminate();
}

void frmTargetReward::createControls()
{
    m_lblName = new QLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setTextFormat(Qt::PlainText);
    m_lblName->setAlignment(Qt::AlignCenter);
    QFont bold = m_lblName->font();
    bold.setBold(true);
    m_lblName->setFont(bold);
    m_lblName->setGeometry(Margin, 10, WindowWidth - 2 * Margin, 26);

    auto* label = new QLabel(QStringLiteral("Target Return:"), this);
    label->setObjectName(QStringLiteral("lblReturn"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(Margin, 52, 150, 22);
    m_txtReturn = new QLineEdit(this);
    // The label spans 12 to 162 and the box starts at 12 + 156 = 168, which leaves a gap of 6. The
    // row ends at 74, above the panel at 180 - 79 = 101.
    m_txtReturn->setObjectName(QStringLiteral("txtReturn"));
    m_txtReturn->setGeometry(Margin + 156, 52, 80, 22);
    m_return = new DialogTextBox(*m_txtReturn, DialogTextBox::Kind::Double);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmTargetReward::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmTargetReward::cancelClick);
}

void frmTargetReward::setParms(clsCollector& parms)
{
    m_parms = &parms;
    m_lblName->setText(textOf(parms.item(QStringLiteral("Name"))));
    m_txtReturn->setText(textOf(parms.item(QStringLiteral("TargetReturn"))));
    RestoreWindowPlacement(*this);
    m_placed = true;
}

void frmTargetReward::okClick()
{
    // Without a collector, or when confirm() turns the entry down, the form stays open and nothing
    // is written.
    if (!m_parms || !m_return->confirm())
        return;
    m_parms->item(QStringLiteral("result"), true);
    // If the box yields no number, 0 is handed back.
    m_parms->item(QStringLiteral("Return"), m_return->number().value_or(0));
    // The position is stored on OK only; Cancel leaves the stored one as it was.
    if (m_placed)
        SaveWindowPlacement(*this);
    accept();
}

void frmTargetReward::cancelClick()
{
    // Cancel still closes a form that never received a collector.
    if (m_parms)
        m_parms->item(QStringLiteral("result"), false);
    reject();
}

void frmTargetReward::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    m_txtReturn->setFocus();
}

