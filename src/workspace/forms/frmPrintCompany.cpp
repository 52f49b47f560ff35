/*
 * Lets the user pick which company forms to print, in how many copies and whether in black, and
 * passes the answer back in the caller's clsCollector. The constructor creates the controls and
 * then loadChoices fills them from the bag and the settings. m_selections mirrors the page check
 * boxes: choiceClick updates it, refreshOk enables OK from it and okClick writes it out. The black
 * choice shares the check box arrays but is no page, so it does not count for OK.
 */
#include "frmPrintCompany.h"

#include "workspace/CompanyPrinting.h"
#include "workspace/CompanyViews.h"

#include "frame/DialogProcedures.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "ui/cButtonRoundRect.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int WindowWidth = 360;
constexpr int WindowHeight = 390;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int ChoiceLeft = 40;
constexpr int ChoiceTop = 40;
constexpr int ChoiceWidth = 170;
constexpr int ChoiceHeight = 22;
constexpr int ChoiceStep = 26;
constexpr int ButtonLeft = 222;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 30;
constexpr int MostCopies = 10;

const QString Section = QStringLiteral("Printing");
const QString Key = QStringLiteral("Black");

} // namespace

frmPrintCompany::frmPrintCompany(clsCollector& parms, QWidget* parent) : QDialog(parent), m_parms(parms)
{
    setObjectName(QStringLiteral("frmPrintCompany"));
    setWindowTitle(QStringLiteral("Print Company Forms"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    RegisterFormLoad(*this);
    StyleLabels(*this);
    loadChoices();
    CenterForm(*this);
}

frmPrintCompany::~frmPrintCompany()
{
    // The painters are shut down and every picture is detached from its painter here, because the
    // owning members are destroyed before Qt deletes the child pictures that point to them.
    for (auto& check : m_checks)
        check->terminate();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttonPainters[i]->terminate();
        m_buttons[i]->setPainter(nullptr);
    }
    for (ButtonPicture* picture : m_pictures)
        picture->setPainter(nullptr);
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmPrintCompany::createControls()
{
    m_shape = new QWidget(this);
    m_shape->setObjectName(QStringLiteral("Shape1"));
    m_shape->setGeometry(24, 6, WindowWidth - 48, WindowHeight - PanelHeight - 12);
    // Before the buttons, which take the panel under them as their background.
    DrawRoundedPanel(*this, *m_shape);
    auto* label = new QLabel(QStringLiteral("Check the form(s) you want printed"), this);
    label->setObjectName(QStringLiteral("lblTitle"));
    label->setGeometry(ChoiceLeft, 12, WindowWidth - 2 * ChoiceLeft, 22);

    // In page order: the position is the page's index in m_selections, m_checks and m_pictures. A
    // new page needs its caption at the same position.
    const char* captions[] = {"Tressel (Front)", "Tressel (Back)", "Holdwick (Front)",
                              "Holdwick (Back)", "ROVA-A",         "ROVA-A Graph",
                              "ROVA-B"};
    for (int i = 0; i < Pages; ++i)
        createChoice(i, QString::fromLatin1(captions[i]), 2);
    createChoice(BlackChoice, QStringLiteral("Print forms using black"), 1);

    auto* copies = new QLabel(QStringLiteral("Copies:"), this);
    copies->setObjectName(QStringLiteral("lblCopies"));
    copies->setGeometry(ButtonLeft, ChoiceTop, ButtonWidth, ChoiceHeight);
    m_cboCopies = new QComboBox(this);
    m_cboCopies->setObjectName(QStringLiteral("cboCopies"));
    for (int n = 1; n <= MostCopies; ++n)
        m_cboCopies->addItem(QString::number(n));
    m_cboCopies->setGeometry(ButtonLeft, ChoiceTop + ChoiceStep, 60, 24);

    createButton(0, QStringLiteral("ASCII Report"));
    createButton(1, QStringLiteral("Printer Setup"));

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmPrintCompany::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmPrintCompany::createChoice(int index, const QString& caption, int scheme)
{
    auto* picture = new ButtonPicture(this);
    picture->setObjectName(QStringLiteral("picChoice%1").arg(index));
    // The black choice skips one row after the pages, which sets it apart from them. With seven
    // pages it stands on row 8, at 40 + 8 x 26 = 248.
    const int row = index == BlackChoice ? Pages + 1 : index;
    picture->setGeometry(ChoiceLeft, ChoiceTop + row * ChoiceStep, index == BlackChoice ? 260 : ChoiceWidth,
                         ChoiceHeight);
    auto* text = new QLabel(caption, picture);
    text->setObjectName(QStringLiteral("lblChoice%1").arg(index));
    text->setGeometry(0, 0, picture->width(), picture->height());
    connect(picture, &ButtonPicture::clicked, this, [this, index] { choiceClick(index); });
    auto check = std::make_unique<clsGrapicCtrls>();
    check->InitializeTypeAndScheme(clsCtrlBitmaps::CheckBox, scheme);
    if (index == BlackChoice)
        check->setNormalTextColor(draw::White);
    check->setCanvas(picture);
    picture->setPainter(check.get());
    // The picture belongs to the dialog through Qt and is kept here as a plain pointer; the
    // painter is owned by m_checks, and the picture just points to it.
    m_pictures[static_cast<std::size_t>(index)] = picture;
    m_checks[static_cast<std::size_t>(index)] = std::move(check);
}

void frmPrintCompany::createButton(int index, const QString& caption)
{
    auto* picture = new ButtonPicture(this);
    picture->setObjectName(QStringLiteral("picButton%1").arg(index));
    // Placed on the same row steps as the choices: button 0 at 40 + 4 x 26 = 144 and button 1 at
    // 40 + 6 x 26 = 196, both below the copies list.
    picture->setGeometry(ButtonLeft, ChoiceTop + (4 + 2 * index) * ChoiceStep, ButtonWidth, ButtonHeight);
    auto* text = new QLabel(caption, picture);
    text->setObjectName(QStringLiteral("lblButton%1").arg(index));
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(0, 0, ButtonWidth, ButtonHeight);
    auto painter = std::make_unique<cButtonRoundRect>();
    picture->setPainter(painter.get());
    painter->setCanvas(picture);
    painter->show();
    // Index 0 opens the way to the text reports; any other index is the printer setup.
    connect(picture, &ButtonPicture::clicked, this,
            index == 0 ? &frmPrintCompany::asciiReportClick : &frmPrintCompany::printerSetupClick);
    m_buttons[static_cast<std::size_t>(index)] = picture;
    m_buttonPainters[static_cast<std::size_t>(index)] = std::move(painter);
}

void frmPrintCompany::loadChoices()
{
    // False from the start, so every way out except okClick leaves it False.
    m_parms.item(QStringLiteral("result"), false);
    // Taken as the caller gave it; the loop below strikes out the pages that are not offered.
    m_selections = CompanyPrinting::ChosenPages(m_parms.item(QStringLiteral("Selections")));
    // The caller names the pages its study may show; without a list every view's page.
    const bool listed = !m_parms.keyIsMissing(QStringLiteral("Offered"));
    const std::array<bool, Pages> shown = CompanyPrinting::ChosenPages(m_parms.item(QStringLiteral("Offered")));
    for (int i = 0; i < Pages; ++i) {
        // The Holdwick and Rova pages come with their views.
        const bool offered = CompanyView::isOffered(i + 1) && (!listed || shown[static_cast<std::size_t>(i)]);
        if (!offered)
            m_selections[static_cast<std::size_t>(i)] = false;
        // Set after the page may have been struck out, so that the box and m_selections agree.
        m_checks[static_cast<std::size_t>(i)]->setValue(m_selections[static_cast<std::size_t>(i)]);
        m_checks[static_cast<std::size_t>(i)]->setEnabled(offered);
        m_pictures[static_cast<std::size_t>(i)]->setEnabled(offered);
    }
    const QString black = GetIniSetting(Section, Key);
    // "Empty" leaves the box as it was created. Of the other texts, just "True" checks it.
    if (black != QStringLiteral("Empty"))
        m_checks[BlackChoice]->setValue(black == QStringLiteral("True"));
    m_cboCopies->setCurrentIndex(0);
    // Must follow the loop, since it goes by the final m_selections; if nothing is left selected,
    // OK starts disabled.
    refreshOk();
}

bool frmPrintCompany::choiceValue(int index) const
{
    return m_checks.at(static_cast<std::size_t>(index))->Value();
}

void frmPrintCompany::choiceClick(int index)
{
    clsGrapicCtrls& check = *m_checks.at(static_cast<std::size_t>(index));
    // A page whose view is not offered ignores the click. The black choice lies outside the page
    // range and skips this test.
    if (index < Pages && !CompanyView::isOffered(index + 1))
        return;
    check.click();
    check.show();
    // The black choice has no slot in m_selections and does not affect OK.
    if (index < Pages) {
        m_selections[static_cast<std::size_t>(index)] = check.Value();
        refreshOk();
    }
}

void frmPrintCompany::refreshOk()
{
    bool any = false;
    for (bool selected : m_selections)
        any = any || selected;
    // One selected page is enough. With none, OK is off, so it cannot send an empty selection.
    m_panel->setOkEnabled(any);
}

void frmPrintCompany::okClick()
{
    const bool black = m_checks[BlackChoice]->Value();
    // Goes out as text, "1" to "10", and not as a number.
    m_parms.item(QStringLiteral("Copies"), m_cboCopies->currentText());
    m_parms.item(QStringLiteral("PrintBlack"), black);
    m_parms.item(QStringLiteral("selections"), CompanyPrinting::SelectionsValue(m_selections));
    m_parms.item(QStringLiteral("result"), true);
    // Kept in the settings for the next time loadChoices runs. Cancelling does not reach this, so
    // a changed black choice is then forgotten.
    PutIniSetting(Section, Key, black ? QStringLiteral("True") : QStringLiteral("False"));
    accept();
}

void frmPrintCompany::asciiReportClick()
{
    // Closes like Cancel, with "result" still False; the flag is what tells the two apart. It is
    // set before reject, so it is in place when the modal call returns.
    m_asciiReport = true;
    reject();
}

void frmPrintCompany::printerSetupClick()
{
    // The window stays open and its choices are untouched, so printing can go on from here.
    ShowPrinterDialog(64);
}

void frmPrintCompany::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    // Draws all the check boxes, the black one included, with the values that loadChoices gave
    // them before the window was shown.
    for (auto& check : m_checks)
        check->show();
}

