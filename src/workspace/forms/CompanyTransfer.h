#pragma once

#include "library/clsGridCopy.h"
#include "library/clsListHandler.h"

#include "platform/grid/FlexGrid.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class QComboBox;
class QPushButton;
class QWidget;
namespace grid {
class FlexGridView;
}

// The two company lists of the windows that choose several companies: the library's
// (or a portfolio's) companies on the left, the chosen ones on the right (id, name,
// ticker), and the four buttons that move them across.
class CompanyTransfer : public QObject {
    Q_OBJECT
public:
    enum Button { SelectSome = 0, SelectAll = 1, RemoveSome = 2, RemoveAll = 3 };

    // The four buttons between the lists ("Add", "Add All", "Remove", "Remove All"),
    // disabled, each with its tip (none where empty).
    static std::array<QPushButton*, 4> createButtons(QWidget& parent, const std::array<QString, 4>& tips = {});
    // Fills the portfolio drop-down from the portfolio list of those flags, each entry
    // carrying its id; answers the index of "Open Stocks" (0 when it was not added).
    static int fillPortfolioChoice(QComboBox& choice, std::int16_t flags);

    // Lays the columns out on the two views and wires them and the buttons (tags
    // "SelectSome", "SelectAll", "RemoveSome", "RemoveAll").
    void attach(grid::FlexGridView& availableView, grid::FlexGridView& chosenView,
                const std::array<QPushButton*, 4>& buttons);
    // Lists the portfolio's companies (-1 the library's) on the left; a list that cannot
    // be read shows as empty.
    void showPortfolio(int portfolioId);
    // The button of that tag (compared in upper case); nothing for any other.
    void buttonClicked(const QString& tag);

    bool anyChosen() const;
    grid::FlexGrid& available() { return m_availableGrid; }
    grid::FlexGrid& chosen() { return m_chosenGrid; }
    const grid::FlexGrid& chosen() const { return m_chosenGrid; }

Q_SIGNALS:
    // After every move: whether any company is chosen.
    void chosenChanged(bool any);

private:
    void copySelected(int fromRow, int toRow);
    void removeSelected(int fromRow, int toRow);
    void updateButtons();

    grid::FlexGrid m_availableGrid;
    grid::FlexGrid m_chosenGrid;
    clsListHandler m_available;
    clsListHandler m_chosen;
    clsGridCopy m_copier;
    std::array<QPushButton*, 4> m_buttons{};
};
