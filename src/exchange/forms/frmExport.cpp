#include "frmExport.h"

#include "frmOverwrite.h"

#include "frame/DialogProcedures.h"
#include "frame/PathProcedures.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "library/forms/ListGridEvents.h"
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
constexpr std::int32_t LibraryEntry = -1;
constexpr std::int32_t OpenStocksEntry = 0;
constexpr std::int32_t DestinationHelpTopic = 8630;

const QString Instruction = QStringLiteral(
    "Add to the list on the right by selecting companies from the left.  You may use the portolio drop-down "
    "menu to restrict the list on the left to companies within a portfolio.");

struct ButtonText {
    const char* tag;
    const char* caption;
};
constexpr std::array<ButtonText, 4> ButtonTexts{{
    {"SelectSome", "Add"},
    {"SelectAll", "Add All"},
    {"RemoveSome", "Remove"},
    {"RemoveAll", "Remove All"},
}};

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

frmExport::~frmExport()
{
    closeSteps();
    CheckOpenWindows();
}

void frmExport::createControls()
{
    // White over a black copy shifted by one pixel.
    for (const bool shadow : {true, false}) {
        auto* label = new QLabel(Instruction, this);
        label->setObjectName(shadow ? QStringLiteral("lblShadow") : QStringLiteral("lblInstruction"));
        label->setWordWrap(true);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->setStyleSheet(shadow ? QStringLiteral("color: black;") : QStringLiteral("color: white;"));
        label->setGeometry(shadow ? 13 : 12, shadow ? 7 : 6, DialogWidth - 24, 40);
    }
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
    createButtons();

    blackLabel(QStringLiteral("Export Format:"), this, QRect(16, 324, 100, 24));
    m_formats = new QComboBox(this);
    m_formats->setObjectName(QStringLiteral("cboExportFormat"));
    m_formats->setGeometry(118, 322, 204, 26);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setGeometry(DialogWidth / 3, DialogHeight - PanelHeight, DialogWidth * 2 / 3, PanelHeight);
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

void frmExport::createButtons()
{
    for (std::size_t i = 0; i < ButtonTexts.size(); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(ButtonTexts[i].caption), this);
        const QString tag = QString::fromLatin1(ButtonTexts[i].tag);
        b->setObjectName(QStringLiteral("picButtons%1").arg(i));
        b->setProperty("Tag", tag);
        b->setGeometry(328, 96 + static_cast<int>(i) * 44, 70, 30);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, tag] { buttonClicked(tag); });
        m_buttons[i] = b;
    }
}

void frmExport::setUpLists()
{
    m_availableGrid.setCols(4);
    m_available.RegisterGrid(&m_availableGrid);
    m_available.SetCol(0, 1, QStringLiteral("Id"));
    m_available.SetCol(1, 2550, QStringLiteral("Company"));
    m_available.SetCol(2, 850, QStringLiteral("Ticker"));
    m_available.SetCol(3, 800, QStringLiteral("Exchange"));
    m_available.setMultiSelect(true);
    m_selectedGrid.setCols(3);
    m_chosen.RegisterGrid(&m_selectedGrid);
    m_chosen.SetCol(0, 1, QStringLiteral("id"));
    m_chosen.SetCol(1, 2550, QStringLiteral("Company"));
    m_chosen.SetCol(2, 850, QStringLiteral("Ticker"));
    m_chosen.SetSort(false);
    m_chosen.setMultiSelect(true);
    m_availableView->setGrid(&m_availableGrid);
    m_selectedView->setGrid(&m_selectedGrid);
    ForwardListGridEvents(*m_availableView, m_available);
    ForwardListGridEvents(*m_selectedView, m_chosen);
    m_copier.Register(&m_available, &m_chosen, 3);
    for (int column = 0; column < 3; ++column)
        m_copier.RegisterCol(column, column);
    m_copier.SetKeyColumns(0, 0);
    m_copier.SetSortColumns(1, 1);
    connect(m_availableView, &grid::GridView::mouseUp, this,
            [this] { m_buttons[SelectSome]->setEnabled(!m_available.GridIsEmpty()); });
    connect(m_selectedView, &grid::GridView::mouseUp, this,
            [this] { m_buttons[RemoveSome]->setEnabled(!m_chosen.GridIsEmpty()); });
    connect(m_availableView, &grid::GridView::dblClick, this,
            [this] { buttonClicked(QStringLiteral("SelectSome")); });
    connect(m_selectedView, &grid::GridView::dblClick, this,
            [this] { buttonClicked(QStringLiteral("RemoveSome")); });
}

void frmExport::fillPortfolios()
{
    m_portfolios->clear();
    m_portfolios->addItem(QStringLiteral("*Stock Library*"), LibraryEntry);
    if (PortfolioService* portfolios = portfolioService()) {
        for (const PortfolioService::PortfolioEntry& entry : portfolios->PortList())
            m_portfolios->addItem(entry.name, entry.id);
    }
    m_portfolios->addItem(QStringLiteral("Open Stocks"), OpenStocksEntry);
    const bool anyOpen = Companies() && Companies()->Count() > 0;
    m_portfolios->setCurrentIndex(anyOpen ? m_portfolios->count() - 1 : 0);
    portfolioChosen();
}

void frmExport::fillFormats()
{
    for (const ExportKindEntry& kind : ExportKinds(ShowLibraryOptions))
        m_formats->addItem(kind.caption, kind.code);
    m_formats->setCurrentIndex(0);
}

void frmExport::portfolioChosen()
{
    try {
        m_available.SetSqlFromPortId(m_portfolios->currentData().toInt());
    } catch (const rt::Error&) {
        // The list shows as empty.
    }
    updateButtons();
}

void frmExport::buttonClicked(const QString& tag)
{
    const QString key = tag.toUpper();
    if (key == QStringLiteral("SELECTSOME")) {
        if (!m_available.GridIsEmpty())
            copySelected(m_availableGrid.selStartRow(), m_availableGrid.selEndRow());
    } else if (key == QStringLiteral("SELECTALL")) {
        if (!m_available.GridIsEmpty())
            copySelected(1, m_availableGrid.Rows() - 1);
    } else if (key == QStringLiteral("REMOVESOME")) {
        if (!m_chosen.GridIsEmpty())
            removeSelected(m_selectedGrid.selStartRow(), m_selectedGrid.selEndRow());
    } else if (key == QStringLiteral("REMOVEALL")) {
        if (!m_chosen.GridIsEmpty())
            removeSelected(1, m_selectedGrid.Rows() - 1);
    }
}

void frmExport::copySelected(int fromRow, int toRow)
{
    // The heading row is no company.
    m_copier.Copy(std::max(fromRow, 1), std::max(toRow, 1));
    m_available.SelectNothing();
    m_buttons[SelectSome]->setEnabled(false);
    updateButtons();
}

void frmExport::removeSelected(int fromRow, int toRow)
{
    m_chosen.RemoveRows(std::max(fromRow, 1), std::max(toRow, 1));
    m_chosen.SelectNothing();
    m_buttons[RemoveSome]->setEnabled(false);
    updateButtons();
}

void frmExport::updateButtons()
{
    m_buttons[SelectAll]->setEnabled(!m_available.GridIsEmpty());
    const bool any = !m_chosen.GridIsEmpty();
    m_buttons[RemoveAll]->setEnabled(any);
    m_panel->setOkEnabled(any);
}

std::vector<ChosenCompany> frmExport::chosenCompanies() const
{
    std::vector<ChosenCompany> companies;
    if (m_chosen.GridIsEmpty())
        return companies;
    for (int row = 1; row < m_selectedGrid.Rows(); ++row) {
        bool ok = false;
        const std::int32_t id = m_selectedGrid.TextMatrix(row, 0).toInt(&ok);
        if (ok)
            companies.push_back({id, m_selectedGrid.TextMatrix(row, 2)});
    }
    return companies;
}

QString frmExport::askDestination(int kind)
{
    if (kind == exportkind::Library)
        return m_makeNewLibrary ? m_makeNewLibrary() : QString();
    return BrowseForFolder(GetIniSetting(QStringLiteral("Export"), QStringLiteral("DefaultLocation")),
                           QStringLiteral("Select Export Destination"), DestinationHelpTopic);
}

void frmExport::OkClicked()
{
    if (m_chosen.GridIsEmpty())
        return;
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
    accept();
}

void frmExport::CancelClicked()
{
    reject();
}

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
    window.setNewLibraryMaker(makeNewLibrary);
    window.exec();
}
