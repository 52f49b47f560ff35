/*
 * Asks whether an existing file may be overwritten and writes a number code into the caller's
 * clsStrPass. Yes and No each have two codes, and the check box picks between the one for this
 * file and the one for all later conflicts. AskOverwrite wraps the whole exchange: it sets the
 * default, runs the dialog modally and returns the code.
 */
#include "frmOverwrite.h"

#include "exchange/CompanyExportRun.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsStrPass.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

namespace {

constexpr int DialogWidth = 460;
constexpr int DialogHeight = 250;
constexpr int PanelHeight = 79;

} // namespace

frmOverwrite::frmOverwrite(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOverwrite"));
    setWindowTitle(QStringLiteral("Overwrite Existing TRS Files?"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);

    auto* marker = new QFrame(this);
    marker->setGeometry(8, 8, DialogWidth - 16, DialogHeight - PanelHeight - 12);
    DrawRoundedPanel(*this, *marker);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbl"));
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: black;"));
    m_text->setGeometry(20, 16, DialogWidth - 40, 72);
    auto* question = new QLabel(QStringLiteral("Do you want to overwrite this file?"), this);
    question->setObjectName(QStringLiteral("Label1"));
    question->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    question->setGeometry(20, 92, DialogWidth - 40, 22);
    m_choice = new QCheckBox(QStringLiteral("Don't show this again."), this);
    m_choice->setObjectName(QStringLiteral("picChoice"));
    m_choice->setToolTip(QStringLiteral("Check this box and all subsequent conflicts will be resolved the same way"));
    m_choice->setGeometry(20, 122, DialogWidth - 40, 24);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Yes"));
    m_panel->setCancelText(QStringLiteral("No"));
    // Integer division puts the panel at 153 with a width of 306, so it ends at 459 of 460.
    m_panel->setGeometry(DialogWidth / 3, DialogHeight - PanelHeight, DialogWidth * 2 / 3, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmOverwrite::yesClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmOverwrite::noClicked);
    StyleLabels(*this);
    CenterForm(*this);
}

frmOverwrite::~frmOverwrite()
{
    closeSteps();
    CheckOpenWindows();
}

// The pointer is kept until an answer is given, so the object must outlive the dialog's use. With
// null the text is empty and an answer is stored nowhere.
void frmOverwrite::setIstrPass(clsStrPass* pass)
{
    m_pass = pass;
    m_text->setText(pass ? pass->strResult : QString());
}

void frmOverwrite::yesClicked()
{
    answer(OverwriteYes, OverwriteYesToAll);
}

void frmOverwrite::noClicked()
{
    answer(OverwriteNo, OverwriteNoToAll);
}

// With the box ticked, No stores OverwriteNoToAll; without it, OverwriteNo. Both buttons end in
// accept(), so the result of exec() does not tell them apart and only intResult does.
void frmOverwrite::answer(std::int16_t single, std::int16_t forAll)
{
    if (m_pass)
        m_pass->intResult = m_choice->isChecked() ? forAll : single;
    accept();
}

// The flag makes sure this window is taken off the open window count only once.
void frmOverwrite::closeSteps()
{
    if (m_closed)
        return;
    m_closed = true;
    m_panel->terminate();
    DecrementOpenWindowCount();
}

std::int16_t AskOverwrite(const QString& text)
{
    // Declared before the window, so it is destroyed after it and the window's pointer stays valid
    // throughout.
    clsStrPass pass;
    pass.strResult = text;
    // Closed without an answer keeps the file.
    pass.intResult = OverwriteNo;
    frmOverwrite window;
    window.setIstrPass(&pass);
    window.exec();
    return pass.intResult;
}
