/*
 * Lets the user gather companies in a second list and, after one question, deletes them through
 * the company registry. A CompanyTransfer member runs both grids and the four buttons between
 * them; the dialog picks the portfolio, listens for whether anything is chosen and enables Delete
 * to match. On Delete the ids are read from the chosen grid into a vector, and the registry is
 * then called for each. The controls must exist before the transfer is attached, and the transfer
 * before the first portfolio is shown. The closing steps run from the destructor, whichever way
 * the dialog ends.
 */
#include "frmDelete.h"

#include "workspace/clsCompanies.h"

#include "frame/MessageService.h"
#include "frame/PortfolioService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

// 9105 by 6000 twips would clip the lists' columns in the fonts here: a little wider.
constexpr int DialogWidth = 660;
// 6000 twips are exactly 400 pixels, so only the width, 607 by the same measure, was enlarged.
constexpr int DialogHeight = 400;
constexpr int PanelHeight = 79;

const QString Instruction = QStringLiteral(
    "Add to the list on the right by selecting companies from the left.  You may use the portolio drop-down "
    "menu to restrict the list on the left to companies within a portfolio.");

// The registry may be absent, which counts as no window open.
bool anyCompanyWindowOpen()
{
    return Companies() && Companies()->Count() > 0;
}

} // namespace

frmDelete::frmDelete(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDelete"));
    setWindowTitle(QStringLiteral("Select Companies to DELETE"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    setUpLists();
    StyleLabels(*this);
    fillPortfolios();
}

// The count of open windows is lowered before CheckOpenWindows runs, so this dialog is no longer
// in it.
frmDelete::~frmDelete()
{
    closeSteps();
    CheckOpenWindows();
}

void frmDelete::createControls()
{
    // White over a black copy shifted by one pixel (15 twips).
    AddShadowedText(*this, Instruction, QRect(12, 6, DialogWidth - 24, 40), QStringLiteral("lblInstruction"),
                    QStringLiteral("lblShadow"));
    // The frame only marks the area for the rounded panel. The holder, made after it and so
    // stacked above, is the parent of the controls, whose positions are therefore relative to the
    // panel.
    const auto panel = [this](const QRect& area) {
        auto* marker = new QFrame(this);
        marker->setGeometry(area);
        DrawRoundedPanel(*this, *marker);
        auto* holder = new QWidget(this);
        holder->setGeometry(area);
        return holder;
    };
    QWidget* left = panel(QRect(8, 50, 314, 262));
    // The left panel ends at 8 + 314 = 322 and this one starts at 404, which leaves 82 pixels
    // between the lists for the transfer buttons.
    QWidget* right = panel(QRect(404, 50, 248, 262));
    auto* portfolioLabel = new QLabel(QStringLiteral("Portfolio:"), left);
    portfolioLabel->setObjectName(QStringLiteral("lblPortfolio"));
    portfolioLabel->setStyleSheet(QStringLiteral("color: black;"));
    portfolioLabel->setGeometry(8, 8, 60, 22);
    m_portfolios = new QComboBox(left);
    m_portfolios->setObjectName(QStringLiteral("cboPortList"));
    m_portfolios->setGeometry(70, 6, 236, 26);
    connect(m_portfolios, qOverload<int>(&QComboBox::activated), this, &frmDelete::portfolioChosen);
    m_availableView = new grid::FlexGridView(left);
    m_availableView->setObjectName(QStringLiteral("grdAvailable"));
    m_availableView->setGeometry(8, 38, 298, 216);
    auto* chosenLabel = new QLabel(QStringLiteral("Companies to Delete"), right);
    chosenLabel->setStyleSheet(QStringLiteral("color: black;"));
    chosenLabel->setGeometry(8, 8, 232, 22);
    m_selectedView = new grid::FlexGridView(right);
    m_selectedView->setObjectName(QStringLiteral("grdSelected"));
    m_selectedView->setGeometry(8, 38, 232, 216);

    // The texts are in the order of the Button enum, because button() uses its value as the index
    // into this array.
    m_buttons = CompanyTransfer::createButtons(
        *this, {QStringLiteral("Add the selected company to the list of companies to delete"),
                QStringLiteral("Add all the companies on the left to the list of companies to delete"),
                QStringLiteral("Remove selected company from the list of companies to delete"),
                QStringLiteral("Clear the list of companies to delete")});

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Delete"));
    // The right two thirds of the bottom: x = 220, 440 wide, from 321 down, below the lists'
    // panels that end at 312.
    m_panel->setGeometry(DialogWidth / 3, DialogHeight - PanelHeight, DialogWidth * 2 / 3, PanelHeight);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmDelete::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmDelete::cancelClick);
}

void frmDelete::setUpLists()
{
    m_transfer.attach(*m_availableView, *m_selectedView, m_buttons);
    // The only link between the chosen list and the Delete button, which createControls leaves
    // disabled because the list starts empty.
    connect(&m_transfer, &CompanyTransfer::chosenChanged, this, [this](bool any) { m_panel->setOkEnabled(any); });
}

void frmDelete::fillPortfolios()
{
    CompanyTransfer::fillPortfolioChoice(*m_portfolios, PortfolioService::WithLibrary);
    // The list has no entry for the open companies: with windows open the last one.
    m_portfolios->setCurrentIndex(anyCompanyWindowOpen() ? m_portfolios->count() - 1 : 0);
    // Setting the index from code does not send activated, so the first list has to be shown by
    // this call.
    portfolioChosen();
}

void frmDelete::portfolioChosen()
{
    m_transfer.showPortfolio(m_portfolios->currentData().toInt());
}

void frmDelete::buttonClicked(const QString& tag)
{
    m_transfer.buttonClicked(tag);
}

void frmDelete::okClick()
{
    // The method is public and can be called while the button is disabled, so the empty list is
    // tested here too.
    if (!m_transfer.anyChosen())
        return;
    if (ShowMessage(QStringLiteral("Are you certain that you want to delete the selected stocks!"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Delete Stocks")) != MessageAnswer::Yes)
        return;
    // Both buttons are off before the first deletion, so neither a second Delete nor a Cancel can
    // be pressed while it runs.
    m_panel->setOkEnabled(false);
    m_panel->setCancelEnabled(false);
    std::vector<std::int32_t> ids;
    // Row 0 is the heading. Column 0 holds the company id, and a row whose text there is not a
    // number is passed over.
    for (int row = 1; row < m_transfer.chosen().Rows(); ++row) {
        bool ok = false;
        const std::int32_t id = m_transfer.chosen().TextMatrix(row, 0).toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    if (clsCompanies* companies = Companies()) {
        // Works on the collected ids, not on the grid, so a change to the grid during a deletion
        // cannot upset the loop.
        for (const std::int32_t id : ids)
            companies->DeleteChosenCompany(id);
    }
    accept();
}

void frmDelete::cancelClick()
{
    reject();
}

void frmDelete::closeSteps()
{
    // The flag keeps the window count from being lowered twice if these steps are reached again.
    if (m_closed)
        return;
    m_closed = true;
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void ShowDeleteCompaniesWindow()
{
    frmDelete window;
    // Returns only when the dialog is accepted or rejected; the window is then destroyed at the
    // end of the function, which runs the closing steps.
    window.exec();
}
