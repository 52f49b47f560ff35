/*
 * Lets the user pick companies by moving rows from a left-hand grid to a right-hand one. Clicks
 * and double-clicks meet in buttonClicked, which works out a row range for copySelected or
 * removeSelected; both end in updateButtons, which announces the result through chosenChanged.
 * Call attach before showPortfolio or buttonClicked, since the button pointers are null until then
 * and updateButtons dereferences them.
 */
#include "CompanyTransfer.h"

#include "frame/PortfolioService.h"
#include "library/forms/ListGridEvents.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>

namespace {

struct ButtonText {
    const char* tag;
    const char* caption;
};
// The order must match the Button enum, because attach keeps the array as it comes and m_buttons
// is indexed with those enum values.
constexpr std::array<ButtonText, 4> ButtonTexts{{
    {"SelectSome", "Add"},
    {"SelectAll", "Add All"},
    {"RemoveSome", "Remove"},
    {"RemoveAll", "Remove All"},
}};

} // namespace

std::array<QPushButton*, 4> CompanyTransfer::createButtons(QWidget& parent, const std::array<QString, 4>& tips)
{
    std::array<QPushButton*, 4> buttons{};
    for (std::size_t i = 0; i < ButtonTexts.size(); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(ButtonTexts[i].caption), &parent);
        b->setObjectName(QStringLiteral("picButtons%1").arg(i));
        b->setProperty("Tag", QString::fromLatin1(ButtonTexts[i].tag));
        b->setToolTip(tips[i]);
        b->setGeometry(328, 96 + static_cast<int>(i) * 44, 70, 30);
        b->setEnabled(false);
        buttons[i] = b;
    }
    return buttons;
}

int CompanyTransfer::fillPortfolioChoice(QComboBox& choice, std::int16_t flags)
{
    choice.clear();
    std::vector<PortfolioService::PortfolioEntry> entries;
    // Without a portfolio service an empty list goes in, so the call still runs and supplies the
    // index to return.
    PortfolioService* portfolios = portfolioService();
    const int openStocks = PortfolioService::FlaggedPortList(
        entries, flags, portfolios ? portfolios->PortList() : std::vector<PortfolioService::PortfolioEntry>{});
    for (const PortfolioService::PortfolioEntry& entry : entries)
        choice.addItem(entry.name, entry.id);
    return openStocks;
}

void CompanyTransfer::attach(grid::FlexGridView& availableView, grid::FlexGridView& chosenView,
                             const std::array<QPushButton*, 4>& buttons)
{
    m_buttons = buttons;
    for (QPushButton* b : m_buttons) {
        const QString tag = b->property("Tag").toString();
        // The tag is captured by value, so changing the button's property later does not redirect
        // its click.
        connect(b, &QPushButton::clicked, this, [this, tag] { buttonClicked(tag); });
    }
    m_availableGrid.setCols(4);
    m_available.RegisterGrid(&m_availableGrid);
    m_available.SetCol(0, 1, QStringLiteral("Id"));
    m_available.SetCol(1, 2550, QStringLiteral("Company"));
    m_available.SetCol(2, 850, QStringLiteral("Ticker"));
    // 800 twips cut the heading "Exchange" in the fonts here; the column is a little wider.
    m_available.SetCol(3, 1020, QStringLiteral("Exchange"));
    m_available.setMultiSelect(true);
    m_chosenGrid.setCols(3);
    m_chosen.RegisterGrid(&m_chosenGrid);
    m_chosen.SetCol(0, 1, QStringLiteral("id"));
    m_chosen.SetCol(1, 2550, QStringLiteral("Company"));
    m_chosen.SetCol(2, 850, QStringLiteral("Ticker"));
    m_chosen.SetSort(false);
    m_chosen.setMultiSelect(true);
    availableView.setGrid(&m_availableGrid);
    chosenView.setGrid(&m_chosenGrid);
    ForwardListGridEvents(availableView, m_available);
    ForwardListGridEvents(chosenView, m_chosen);
    // Columns 0 to 2 are each paired with their like; the Exchange column exists on the left alone
    // and is not mapped.
    m_copier.Register(&m_available, &m_chosen, 3);
    for (int column = 0; column < 3; ++column)
        m_copier.RegisterCol(column, column);
    m_copier.SetKeyColumns(0, 0);
    m_copier.SetSortColumns(1, 1);
    // A mouse release in a list that has rows enables its single-move button. The move disables it
    // again, so the next one needs a fresh click in the list.
    connect(&availableView, &grid::GridView::mouseUp, this,
            [this] { m_buttons[SelectSome]->setEnabled(!m_available.GridIsEmpty()); });
    connect(&chosenView, &grid::GridView::mouseUp, this,
            [this] { m_buttons[RemoveSome]->setEnabled(!m_chosen.GridIsEmpty()); });
    connect(&availableView, &grid::GridView::dblClick, this, [this] { buttonClicked(QStringLiteral("SelectSome")); });
    connect(&chosenView, &grid::GridView::dblClick, this, [this] { buttonClicked(QStringLiteral("RemoveSome")); });
}

void CompanyTransfer::showPortfolio(int portfolioId)
{
    // The error stops here so that control still reaches updateButtons, which sets the buttons by
    // what the grids then hold.
    try {
        m_available.SetSqlFromPortId(portfolioId);
    } catch (const rt::Error&) {
        // The list shows as empty.
    }
    updateButtons();
}

void CompanyTransfer::buttonClicked(const QString& tag)
{
    const QString key = tag.toUpper();
    if (key == QStringLiteral("SELECTSOME")) {
        if (!m_available.GridIsEmpty())
            copySelected(m_availableGrid.selStartRow(), m_availableGrid.selEndRow());
    } else if (key == QStringLiteral("SELECTALL")) {
        // Row 0 is the heading, so a grid of 5 rows gives the range 1 to 4.
        if (!m_available.GridIsEmpty())
            copySelected(1, m_availableGrid.Rows() - 1);
    } else if (key == QStringLiteral("REMOVESOME")) {
        if (!m_chosen.GridIsEmpty())
            removeSelected(m_chosenGrid.selStartRow(), m_chosenGrid.selEndRow());
    } else if (key == QStringLiteral("REMOVEALL")) {
        if (!m_chosen.GridIsEmpty())
            removeSelected(1, m_chosenGrid.Rows() - 1);
    }
}

bool CompanyTransfer::anyChosen() const
{
    return !m_chosen.GridIsEmpty();
}

// Both ends are raised to at least 1, so a selection of rows 0 to 3 copies 1 to 3. An empty list
// would also come out as 1 to 1, which is why buttonClicked tests for rows first.
void CompanyTransfer::copySelected(int fromRow, int toRow)
{
    // The heading row is no company.
    m_copier.Copy(std::max(fromRow, 1), std::max(toRow, 1));
    m_available.SelectNothing();
    m_buttons[SelectSome]->setEnabled(false);
    updateButtons();
}

void CompanyTransfer::removeSelected(int fromRow, int toRow)
{
    m_chosen.RemoveRows(std::max(fromRow, 1), std::max(toRow, 1));
    m_chosen.SelectNothing();
    m_buttons[RemoveSome]->setEnabled(false);
    updateButtons();
}

// Sets just the two whole-list buttons; the single-move ones follow the mouse. The signal goes out
// on each call, so showPortfolio raises it too, even when the chosen list is unchanged.
void CompanyTransfer::updateButtons()
{
    m_buttons[SelectAll]->setEnabled(!m_available.GridIsEmpty());
    const bool any = !m_chosen.GridIsEmpty();
    m_buttons[RemoveAll]->setEnabled(any);
    Q_EMIT chosenChanged(any);
}
