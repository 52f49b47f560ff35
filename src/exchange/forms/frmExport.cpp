/*
 * Lets the user gather companies in a second list and exports them in a chosen format. m_transfer
 * fills and moves rows between the two grids, and its chosenChanged signal switches OK on or off.
 * OkClicked asks for a destination, reads the ids and names out of the chosen grid and passes them
 * to a CompanyExportRun together with the overwrite question in m_ask. The controls must exist
 * before the transfer is attached, and the transfer must be attached before a portfolio is shown.
 */
#include "frmExport.h"

#include "frmOverwrite.h"

#include "frame/DialogProcedures.h"
#include "frame/PathProcedures.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/clsCompanies.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int DialogWidth = 660;
constexpr int DialogHeight = 440;
constexpr int PanelHeight = 79;
constexpr std::int32_t DestinationHelpTopic = 8630;

const QString Instruction = QStringLiteral(
    "Add to the list on the right by selecting companies from the left.  You may use the portolio drop-down "
    "menu to restrict the list on the left to companies within a portfolio.");

QLabel* blackLabel(const QString& text, QWidget* parent, const QRect& where)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: black;"));
    label->setGeometry(where);
    return label;
}

} // namespace

frmExport::frmExport(QWidget* parent) : QDialog(parent), m_ask(AskOverwrite)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Select Companies to Export"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    setUpLists();
    StyleLabels(*this);
    fillPortfolios();
    fillFormats();
}

// closeSteps lowers the open window count first, so CheckOpenWindows already runs with this window
// taken off.
frmExport::~frmExport()
{
    closeSteps();
    CheckOpenWindows();
}

void frmExport::createControls()
{
    // White over a black copy shifted by one pixel (15 twips).
    AddShadowedText(*this, Instruction, QRect(12, 6, DialogWidth - 24, 40), QStringLiteral("lblInstruction"),
                    QStringLiteral("lblShadow"));
    // Each panel is a frame that marks the painted area plus a plain widget laid over it. The
    // lists are children of that widget, so their positions count from its corner: the portfolio
    // box at (70, 6) in the left panel, which starts at (8, 50), lands at (78, 56) in the dialog.
    const auto panel = [this](const QRect& area, int index) {
        auto* marker = new QFrame(this);
        marker->setObjectName(QStringLiteral("Shape1_%1").arg(index));
        marker->setGeometry(area);
        DrawRoundedPanel(*this, *marker);
        auto* holder = new QWidget(this);
        holder->setGeometry(area);
        return holder;
    };
    QWidget* left = panel(QRect(8, 50, 314, 262), 0);
    QWidget* right = panel(QRect(404, 50, 248, 262), 1);
    createLists(*left, *right);
    m_buttons = CompanyTransfer::createButtons(*this);

    blackLabel(QStringLiteral("Export Format:"), this, QRect(16, 324, 100, 24));
    m_formats = new QComboBox(this);
    m_formats->setObjectName(QStringLiteral("cboExportFormat"));
    m_formats->setGeometry(118, 322, 204, 26);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    // The panel takes the right two thirds of the bottom: x is 660 / 3 = 220, the width 440 and
    // the top 440 - 79 = 361.
    m_panel->setGeometry(DialogWidth / 3, DialogHeight - PanelHeight, DialogWidth * 2 / 3, PanelHeight);
    // OK stays off until chosenChanged reports a chosen company.
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmExport::OkClicked);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmExport::CancelClicked);
}

void frmExport::createLists(QWidget& left, QWidget& right)
{
    blackLabel(QStringLiteral("Portfolio:"), &left, QRect(8, 8, 60, 22))->setObjectName(QStringLiteral("lblPortfolio"));
    m_portfolios = new QComboBox(&left);
    m_portfolios->setObjectName(QStringLiteral("cboPortList"));
    m_portfolios->setToolTip(QStringLiteral("Use this to change the list of companys to select from"));
    m_portfolios->setGeometry(70, 6, 236, 26);
    // activated is sent for a choice by the user, not for setCurrentIndex, which is why
    // fillPortfolios calls portfolioChosen itself.
    connect(m_portfolios, qOverload<int>(&QComboBox::activated), this, &frmExport::portfolioChosen);
    m_availableView = new grid::FlexGridView(&left);
    m_availableView->setObjectName(QStringLiteral("grdAvailable"));
    m_availableView->setToolTip(QStringLiteral("Choose companys from this list to move to the selected list"));
    m_availableView->setGeometry(8, 38, 298, 216);
    m_selectedView = new grid::FlexGridView(&right);
    m_selectedView->setObjectName(QStringLiteral("grdSelected"));
    m_selectedView->setToolTip(QStringLiteral("This is the list of companys you have selected so far"));
    m_selectedView->setGeometry(8, 8, 232, 246);
}

void frmExport::setUpLists()
{
    m_transfer.attach(*m_availableView, *m_selectedView, m_buttons);
    connect(&m_transfer, &CompanyTransfer::chosenChanged, this, [this](bool any) { m_panel->setOkEnabled(any); });
}

// Starts on the open companies when there are any, otherwise on the first entry. The index to use
// for them is the value returned by fillPortfolioChoice.
void frmExport::fillPortfolios()
{
    const int openStocks = CompanyTransfer::fillPortfolioChoice(
        *m_portfolios, PortfolioService::WithLibrary | PortfolioService::WithOpenStocks);
    const bool anyOpen = Companies() && Companies()->Count() > 0;
    m_portfolios->setCurrentIndex(anyOpen ? openStocks : 0);
    portfolioChosen();
}

void frmExport::fillFormats()
{
    // The code travels as item data, and OkClicked reads it back as the export kind, so the order
    // of the entries doesn't matter there.
    for (const ExportKindEntry& kind : ExportKinds(ShowLibraryOptions))
        m_formats->addItem(kind.caption, kind.code);
    m_formats->setCurrentIndex(0);
}

void frmExport::portfolioChosen()
{
    m_transfer.showPortfolio(m_portfolios->currentData().toInt());
}

void frmExport::buttonClicked(const QString& tag)
{
    m_transfer.buttonClicked(tag);
}

// Reads the id from column 0 and the name from column 2. Row 0 is passed over: with Rows() at 4,
// rows 1 to 3 are read. A row whose first column isn't a whole number is left out.
std::vector<ChosenCompany> frmExport::chosenCompanies() const
{
    std::vector<ChosenCompany> companies;
    if (!m_transfer.anyChosen())
        return companies;
    for (int row = 1; row < m_transfer.chosen().Rows(); ++row) {
        bool ok = false;
        const std::int32_t id = m_transfer.chosen().TextMatrix(row, 0).toInt(&ok);
        if (ok)
            companies.push_back({id, m_transfer.chosen().TextMatrix(row, 2)});
    }
    return companies;
}

// An empty result means that there is no destination, either because the user gave none or because
// no library maker is set; OkClicked then leaves the window open.
QString frmExport::askDestination(int kind)
{
    if (kind == exportkind::Library)
        return m_makeNewLibrary ? m_makeNewLibrary() : QString();
    return BrowseForFolder(GetIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation")),
                           QStringLiteral("Select Export Destination"), DestinationHelpTopic);
}

void frmExport::OkClicked()
{
    if (!m_transfer.anyChosen())
        return;
    // Both buttons stay off while the destination is asked for and during the run, so a second
    // click can't start another export. Only an empty destination turns them on again.
    m_panel->setOkEnabled(false);
    m_panel->setCancelEnabled(false);
    const int kind = m_formats->currentData().toInt();
    const QString destination = askDestination(kind);
    if (destination.isEmpty()) {
        m_panel->setOkEnabled(true);
        m_panel->setCancelEnabled(true);
        return;
    }
    PutIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation"), destination);
    CompanyExportRun run(kind, destination, m_ask);
    run.run(chosenCompanies());
    // The window closes after the run has ended, since run is called directly and not queued.
    accept();
}

void frmExport::CancelClicked()
{
    reject();
}

// The flag ensures that the panel is terminated and the window count lowered just once.
void frmExport::closeSteps()
{
    if (m_closed)
        return;
    m_closed = true;
    m_panel->terminate();
    DecrementOpenWindowCount();
}

void ShowExportWindow(const NewLibraryMaker& makeNewLibrary)
{
    frmExport window;
    // Must come before exec, because OkClicked calls the maker while the modal loop is running.
    window.setNewLibraryMaker(makeNewLibrary);
    window.exec();
}
