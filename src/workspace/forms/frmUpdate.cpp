/*
 * Builds a modal dialog in which companies are picked from one grid into another and, on Update,
 * handed to UpdateCompanies under a progress display. The widgets come first, then m_transfer is
 * attached to both grids and the transfer buttons, and last the portfolio list is filled, which
 * loads the left grid; each step relies on the one before. From then on m_transfer carries out the
 * moves and reports through chosenChanged whether Update may be pressed. The kind of update is
 * kept in m_choice until okClick passes it on.
 */
#include "frmUpdate.h"

#include "workspace/CompanyDialogs.h"
#include "workspace/CompanyUpdates.h"

#include "frame/PortfolioService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

constexpr int DialogWidth = 660;
constexpr int DialogHeight = 430;
constexpr int PanelHeight = 79;

const QString Instruction = QStringLiteral(
    "Add to the list on the right by selecting companies from the left.  You may use the portolio drop-down "
    "menu to restrict the list on the left to companies within a portfolio.");

// Indexed by Choice, so the order must follow the enum: 0 is FullUpdate, 1 is ChangesOnly.
const std::array<QString, 2> ChoiceCaptions{QStringLiteral("Full update"), QStringLiteral("Changes only")};

} // namespace

frmUpdate::frmUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Select Companies to Update"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    setUpLists();
    StyleLabels(*this);
    fillPortfolios();
}

frmUpdate::~frmUpdate()
{
    // The controls in m_choices are members and are destroyed before the pictures, which are child
    // widgets deleted by the base class. Each picture drops its painter here, or it would be left
    // pointing at a destroyed control.
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        m_choices[i]->terminate();
        m_choicePictures[i]->setPainter(nullptr);
    }
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void frmUpdate::createControls()
{
    // White over a black copy shifted by one pixel (15 twips).
    AddShadowedText(*this, Instruction, QRect(12, 6, DialogWidth - 24, 40), QStringLiteral("Label1_0"),
                    QStringLiteral("Label1_1"));
    createLists();
    m_buttons = CompanyTransfer::createButtons(*this);
    createChoices();
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Update"));
    m_panel->setOkTipText(QStringLiteral("Ok"));
    m_panel->setCancelTipText(QStringLiteral("Cancel"));
    m_panel->setGeometry(DialogWidth / 3, DialogHeight - PanelHeight, DialogWidth * 2 / 3, PanelHeight);
    // Nothing is chosen yet; the chosenChanged handler in setUpLists switches the button on and
    // off from here.
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmUpdate::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
}

void frmUpdate::createLists()
{
    // Lays an empty holder widget over a marker frame of the same area. Children are placed
    // relative to the holder: the left grid at (8, 38), in a holder at (8, 50), lands at (16, 88)
    // in the dialog.
    const auto panel = [this](const QString& name, const QRect& area) {
        auto* marker = new QFrame(this);
        marker->setObjectName(name);
        marker->setGeometry(area);
        DrawRoundedPanel(*this, *marker);
        auto* holder = new QWidget(this);
        holder->setGeometry(area);
        return holder;
    };
    QWidget* left = panel(QStringLiteral("Shape1_0"), QRect(8, 50, 314, 262));
    QWidget* right = panel(QStringLiteral("Shape1_1"), QRect(404, 50, 248, 262));
    auto* portfolioLabel = new QLabel(QStringLiteral("Portfolio:"), left);
    portfolioLabel->setObjectName(QStringLiteral("lblPortfolio"));
    portfolioLabel->setStyleSheet(QStringLiteral("color: black;"));
    portfolioLabel->setGeometry(8, 8, 60, 22);
    m_portfolios = new QComboBox(left);
    m_portfolios->setObjectName(QStringLiteral("cboPortList"));
    m_portfolios->setToolTip(QStringLiteral("Use this to change the list of companys to select from"));
    m_portfolios->setGeometry(70, 6, 236, 26);
    // activated reports a pick by the user, not a call of setCurrentIndex, which is why
    // fillPortfolios calls portfolioChosen itself.
    connect(m_portfolios, qOverload<int>(&QComboBox::activated), this, &frmUpdate::portfolioChosen);
    m_availableView = new grid::FlexGridView(left);
    m_availableView->setObjectName(QStringLiteral("grdAvailable"));
    m_availableView->setToolTip(QStringLiteral("Choose companys from this list to move to the selected list"));
    m_availableView->setGeometry(8, 38, 298, 216);
    m_selectedView = new grid::FlexGridView(right);
    m_selectedView->setObjectName(QStringLiteral("grdSelected"));
    m_selectedView->setToolTip(QStringLiteral("This is the list of companys you have selected so far"));
    m_selectedView->setGeometry(8, 8, 232, 246);
}

void frmUpdate::createChoices()
{
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        auto* picture = new ButtonPicture(this);
        picture->setObjectName(QStringLiteral("picChoice%1").arg(i));
        picture->setGeometry(24 + static_cast<int>(i) * 150, DialogHeight - PanelHeight - 8, 140, 24);
        auto* caption = new QLabel(ChoiceCaptions[i], picture);
        caption->setGeometry(0, 0, 140, 24);
        caption->hide();
        auto control = std::make_unique<clsGrapicCtrls>();
        control->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 1);
        control->setCanvas(picture);
        // The picture gets a plain pointer while m_choices owns the control; moving the unique_ptr
        // below does not change the control's address.
        picture->setPainter(control.get());
        const int index = static_cast<int>(i);
        connect(picture, &ButtonPicture::clicked, this, [this, index] { choose(index); });
        m_choicePictures[i] = picture;
        m_choices[i] = std::move(control);
    }
    // Has to wait for the end of the loop, since choose goes through both entries of m_choices and
    // they are null until filled.
    choose(FullUpdate);
}

void frmUpdate::setUpLists()
{
    m_transfer.attach(*m_availableView, *m_selectedView, m_buttons);
    connect(&m_transfer, &CompanyTransfer::chosenChanged, this, [this](bool any) { m_panel->setOkEnabled(any); });
}

void frmUpdate::fillPortfolios()
{
    CompanyTransfer::fillPortfolioChoice(*m_portfolios, PortfolioService::WithLibrary);
    m_portfolios->setCurrentIndex(0);
    portfolioChosen();
}

void frmUpdate::portfolioChosen()
{
    // toInt gives 0 when the current entry carries no number or there is no current entry.
    m_transfer.showPortfolio(m_portfolios->currentData().toInt());
}

void frmUpdate::buttonClicked(const QString& tag)
{
    m_transfer.buttonClicked(tag);
}

void frmUpdate::choose(int choice)
{
    // Any value but ChangesOnly becomes FullUpdate, so m_choice is 0 or 1 and exactly one button
    // is set: choose(1) sets false, true and choose(7) sets true, false.
    m_choice = choice == ChangesOnly ? ChangesOnly : FullUpdate;
    for (std::size_t i = 0; i < m_choices.size(); ++i)
        m_choices[i]->setValue(static_cast<int>(i) == m_choice);
    showChoices();
}

void frmUpdate::showChoices()
{
    for (const auto& choice : m_choices)
        choice->show();
}

void frmUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
    showChoices();
}

void frmUpdate::okClick()
{
    // okClick is public and can be called while the button is disabled, so the list is tested
    // again.
    if (!m_transfer.anyChosen())
        return;
    m_panel->setOkEnabled(false);
    m_panel->setCancelEnabled(false);
    std::vector<CompanyToUpdate> companies;
    // Row 0 is skipped: with Rows() at 4, rows 1 to 3 are read. A row whose first column is not an
    // integer is left out, and the progress total below counts the rows kept, not the rows listed.
    for (int row = 1; row < m_transfer.chosen().Rows(); ++row) {
        bool ok = false;
        const std::int32_t id = m_transfer.chosen().TextMatrix(row, 0).toInt(&ok);
        if (ok)
            companies.push_back({id, m_transfer.chosen().TextMatrix(row, 1)});
    }
    {
        // The inner block destroys the progress object before accept closes the dialog.
        std::unique_ptr<ImportProgress> progress = NewImportProgress(
            UpdateProgressCaption(), static_cast<std::int32_t>(companies.size()), UpdateProgressItems());
        hide();
        UpdateCompanies(companies, static_cast<std::int16_t>(m_choice), *progress);
    }
    accept();
}

void ShowUpdateCompaniesOnScreen()
{
    // With no active window the parent is null and the dialog opens as a window of its own.
    frmUpdate window(QApplication::activeWindow());
    window.exec();
}
